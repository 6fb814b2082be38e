// One-shot inflate of a zlib stream (RFC 1950) whose inflated length is known.
#pragma once

#include <cstdint>
#include <memory>

// Inflates the zlib stream of sourceLength bytes at source into a new buffer of
// exactly length bytes. Null when the stream is corrupt, memory runs out, the
// buffer is too small, or the stream inflates to fewer than length bytes (the
// caller would otherwise read bytes nobody wrote). Negative lengths are null.
std::unique_ptr<uint8_t[]> UnZip(const uint8_t* source, int sourceLength, int length);
