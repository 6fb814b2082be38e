// The code sizes and the clearing follow the decoders every browser has: a
// code grows a bit once the dictionary's last code needs it, and a full
// dictionary (4095) is cleared right after the code that filled it.
#include "picture/GifLzw.h"

#include <algorithm>

namespace picfile {

namespace {
constexpr int kMaxCode = 4095;
}

GifLzw::GifLzw(int minCodeSize, uint8_t runIndex)
    : minCodeSize_(minCodeSize), clear_(1 << minCodeSize), runIndex_(runIndex), keys_(kSlots), codes_(kSlots),
      stamps_(kSlots, 0), runCode_(kMaxCode + 2, 0), runLength_(kMaxCode + 2, 0)
{
    codeSize_ = minCodeSize_ + 1;
    Put(clear_, codeSize_);
    Reset();
}

void GifLzw::Reset()
{
    ++stamp_;
    codeSize_ = minCodeSize_ + 1;
    maxCode_ = clear_ + 1;
    std::fill(runLength_.begin(), runLength_.end(), 0);
    runLength_[runIndex_] = 1;
    runCode_[1] = runIndex_;
    longestRun_ = 1;
}

int GifLzw::Find(int prefix, uint8_t next) const
{
    const uint32_t key = uint32_t(prefix) << 8 | next;
    for (uint32_t slot = (key * 2654435761u) >> 18;; slot = (slot + 1) & (kSlots - 1)) {
        if (stamps_[slot] != stamp_) return -1;
        if (keys_[slot] == key) return codes_[slot];
    }
}

void GifLzw::Add(int prefix, uint8_t next)
{
    const int code = ++maxCode_;
    const uint32_t key = uint32_t(prefix) << 8 | next;
    uint32_t slot = (key * 2654435761u) >> 18;
    while (stamps_[slot] == stamp_) slot = (slot + 1) & (kSlots - 1);
    stamps_[slot] = stamp_;
    keys_[slot] = key;
    codes_[slot] = uint16_t(code);
    if (next == runIndex_ && runLength_[size_t(prefix)] > 0) {
        const int k = runLength_[size_t(prefix)] + 1;
        runLength_[size_t(code)] = uint16_t(k);
        runCode_[size_t(k)] = uint16_t(code);
        longestRun_ = std::max(longestRun_, k);
    }
    if (maxCode_ >= (1 << codeSize_) && codeSize_ < 12) ++codeSize_;
    if (maxCode_ == kMaxCode) {
        Put(clear_, codeSize_);
        Reset();
    }
}

void GifLzw::Put(int code, int bits)
{
    bits_ |= uint32_t(code) << bitCount_;
    bitCount_ += bits;
    while (bitCount_ >= 8) {
        out_.push_back(uint8_t(bits_));
        bits_ >>= 8;
        bitCount_ -= 8;
    }
}

void GifLzw::Step(uint8_t index)
{
    if (cur_ < 0) {
        cur_ = index;
        return;
    }
    const int code = Find(cur_, index);
    if (code >= 0) {
        cur_ = code;
        return;
    }
    Put(cur_, codeSize_);
    Add(cur_, index);
    cur_ = index;
}

void GifLzw::Run(uint8_t index, int count)
{
    while (count > 0) {
        // Within a string of run indexes, jump to the longest one held.
        if (index == runIndex_ && cur_ >= 0 && runLength_[size_t(cur_)] > 0) {
            const int k = runLength_[size_t(cur_)];
            const int m = std::min(k + count, longestRun_);
            if (m > k) {
                count -= m - k;
                cur_ = runCode_[size_t(m)];
                continue;
            }
        }
        Step(index);
        --count;
    }
}

const std::vector<uint8_t>& GifLzw::Finish()
{
    if (cur_ >= 0) Put(cur_, codeSize_);
    cur_ = -1;
    // A clear first puts both sides at the smallest code size for the end code.
    Put(clear_, codeSize_);
    Put(clear_ + 1, minCodeSize_ + 1);
    if (bitCount_ > 0) out_.push_back(uint8_t(bits_));
    bits_ = 0;
    bitCount_ = 0;
    return out_;
}

} // namespace picfile
