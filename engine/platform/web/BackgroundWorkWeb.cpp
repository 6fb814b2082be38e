#include "engine/platform/BackgroundWork.h"

#include <emscripten.h>

namespace te {

namespace {

void runOnce(void* arg)
{
    auto* work = static_cast<std::function<void()>*>(arg);
    (*work)();
    delete work;
}

} // namespace

// The page has one thread: the work runs after the current frame, and the
// page waits for it as long as it takes.
void runInBackground(std::function<void()> work)
{
    emscripten_async_call(runOnce, new std::function<void()>(std::move(work)), 0);
}

} // namespace te
