#include "platform/MainThread.h"

#include <atomic>
#include <thread>

namespace {
std::atomic<bool> noted{false};
std::thread::id mainId;
} // namespace

void NoteMainThread()
{
    mainId = std::this_thread::get_id();
    noted.store(true, std::memory_order_release);
}

bool OnMainThread()
{
    return !noted.load(std::memory_order_acquire) || std::this_thread::get_id() == mainId;
}
