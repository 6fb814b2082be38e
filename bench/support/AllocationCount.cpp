#include "AllocationCount.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> allocations{0};
std::atomic<int64_t> liveBytes{0};
} // namespace

// The replacement pair below is what is measured; gcc's inliner cannot tell
// it from a mismatched pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t n)
{
    ++allocations;
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    liveBytes += int64_t(malloc_usable_size(p));
    return p;
}

void operator delete(void* p) noexcept
{
    if (!p) return;
    liveBytes -= int64_t(malloc_usable_size(p));
    std::free(p);
}

void operator delete(void* p, size_t) noexcept
{
    operator delete(p);
}

uint64_t AllocationCount()
{
    return allocations.load();
}

int64_t LiveHeapBytes()
{
    return liveBytes.load();
}
