#include "engine/platform/BackgroundWork.h"

#include <thread>

namespace te {

void runInBackground(std::function<void()> work)
{
    std::thread(std::move(work)).detach();
}

} // namespace te
