#include "shell/StartFailure.h"

#include "engine/platform/MessageBox.h"
#include "engine/scene/Director.h"

#include <atomic>
#include <cstdio>

namespace {
std::atomic<bool> failed{false};
}

void FailStart(const std::string& message)
{
    if (failed.exchange(true)) return;
    std::fprintf(stderr, "tintabel: %s\n", message.c_str());
    // The game stops here and draws nothing more: the system box says it.
    te::systemMessageBox(message, "Tintabel");
    te::Director::instance().end();
}

bool StartFailed()
{
    return failed.load();
}
