// Small catalogue fixtures: a temporary resource folder and a picture-table
// writer that follows the stored layout (independent of the reader).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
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

inline void WriteBytes(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}
inline void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    WriteBytes(path, std::string(bytes.begin(), bytes.end()));
}

inline std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TempDir
{
    fs::path path;
    explicit TempDir(const std::string& tag)
        : path(fs::temp_directory_path() / ("tintabel_" + tag + "_" + std::to_string(getpid())))
    {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

} // namespace configtest
