// How many times operator new has run in this process, and how many heap bytes
// its blocks hold now: benchmarks that must not allocate per frame, or that
// report memory, read them before and after their work. Linking this library
// replaces the global operator new and delete for the whole program.
#pragma once

#include <cstdint>

uint64_t AllocationCount();
int64_t LiveHeapBytes();
