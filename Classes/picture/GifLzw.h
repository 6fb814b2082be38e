// The LZW coder of GIF image data, fed in runs of one palette index. A run of
// the index named as the run index (a frame's transparent one) is coded in
// steps of the longest string of it the dictionary already holds, so a frame
// that is mostly unchanged costs its changes, not its pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace picfile {

class GifLzw
{
public:
    // minCodeSize: the bits of the colour table (2 to 8); runIndex < 2^minCodeSize.
    GifLzw(int minCodeSize, uint8_t runIndex);

    void Run(uint8_t index, int count);
    // Ends the stream; the coded bytes, not yet cut into sub-blocks.
    const std::vector<uint8_t>& Finish();

private:
    int Find(int prefix, uint8_t next) const;
    void Add(int prefix, uint8_t next);
    void Put(int code, int bits);
    void Reset();
    void Step(uint8_t index);

    int minCodeSize_, clear_, codeSize_ = 0, maxCode_ = 0, cur_ = -1;
    uint8_t runIndex_;
    // Open addressing over (prefix << 8 | next); a slot is live when its
    // stamp is the current one, so a reset clears nothing.
    static constexpr int kSlots = 1 << 14;
    std::vector<uint32_t> keys_;
    std::vector<uint16_t> codes_;
    std::vector<uint32_t> stamps_;
    uint32_t stamp_ = 1;
    // runCode_[k]: the code of k run indexes in a row; held for k <= longestRun_.
    std::vector<uint16_t> runCode_;
    std::vector<uint16_t> runLength_; // by code: k when it is k run indexes, else 0
    int longestRun_ = 1;
    uint32_t bits_ = 0;
    int bitCount_ = 0;
    std::vector<uint8_t> out_;
};

} // namespace picfile
