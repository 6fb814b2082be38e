#include "engine/platform/Pointer.h"

#include <atomic>

namespace te {

namespace {
std::atomic<Pointer> primary{Pointer::Finger};
} // namespace

void setPrimaryPointer(Pointer pointer)
{
    primary = pointer;
}

Pointer primaryPointer()
{
    return primary;
}

} // namespace te
