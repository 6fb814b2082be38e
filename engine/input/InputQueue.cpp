#include "engine/input/InputQueue.h"

namespace te {

void InputQueue::push(const RawInput& input)
{
    queue_.push_back(input);
}

void InputQueue::take(std::vector<RawInput>& out)
{
    out.clear();
    out.swap(queue_);
}

} // namespace te
