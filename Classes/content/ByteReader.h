// A forward reader over a byte buffer for the game's binary files: little-endian
// words, byte runs and skips, never past the end of the buffer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zbUtil {

// Readers check has(n) before a part whose size the file declares; a read that
// still runs short is answered safely (0, null, or what was left) and leaves
// the reader at the end, so no count or length in a file can move a read
// outside the buffer.
class ByteReader
{
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}

    size_t left() const { return size_ - at_; }
    bool has(size_t n) const { return n <= left(); }

    // The next 4 bytes as a little-endian int32; 0 when fewer are left.
    int32_t word();
    // The next n bytes in place, then skips them; null when fewer are left.
    const uint8_t* take(size_t n);
    // Copies min(n, capacity) of the next n bytes into dst and skips n bytes in
    // all (as many as are left when fewer).
    void copy(uint8_t* dst, size_t capacity, size_t n);

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

} // namespace zbUtil
