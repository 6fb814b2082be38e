// Work that must not hold up the frame loop (encoding a time-lapse GIF): on a
// thread of its own where there are threads; in a browser page, which has
// only the one, between two frames. The work posts its result to the main
// thread itself (performInMainThread), so the caller sees it the same way.
#pragma once

#include <functional>

namespace te {

void runInBackground(std::function<void()> work);

} // namespace te
