// The picture-table writer of the catalogue tests, following the stored
// layout independently of the reader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>
#include <zlib.h>

namespace configtest {

namespace fs = std::filesystem;

struct Rec
{
    int type;
    int id;
    int sub;
};

inline void Put(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// "images_1_cnf.csv": U, then zlib of {R, records padded to R bytes}.
inline std::vector<uint8_t> PictureTable(const std::vector<Rec>& recs, int R = 6, size_t trailing = 0)
{
    std::vector<uint8_t> raw;
    Put(raw, uint32_t(R));
    for (const Rec& r : recs) {
        raw.push_back(uint8_t(r.type));
        Put(raw, uint32_t(r.id));
        raw.push_back(uint8_t(r.sub));
        for (int pad = 6; pad < R; ++pad) raw.push_back(0xEE);
    }
    raw.insert(raw.end(), trailing, 0x77);
    uLongf bound = compressBound(uLong(raw.size()));
    std::vector<uint8_t> z(bound);
    compress(z.data(), &bound, raw.data(), uLong(raw.size()));
    std::vector<uint8_t> out;
    Put(out, uint32_t(raw.size()));
    out.insert(out.end(), z.begin(), z.begin() + long(bound));
    return out;
}

} // namespace configtest
