// A fresh directory per test, removed with everything in it afterwards.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class TempDir
{
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tintabel-files-XXXXXX").string();
        // mkdtemp replaces the six X in the string itself, so it needs a writable buffer. If it
        // fails, the path stays empty.
        if (mkdtemp(pattern.data())) path_ = pattern + "/";
    }
    ~TempDir()
    {
        std::error_code ec;
        // An empty path means nothing was created, so nothing is removed. The error_code overload
        // reports a failed removal without throwing from the destructor.
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // The object owns its directory, and a copy would remove it while the other was still in use.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends with '/'.
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// A file that cannot be opened gives an empty vector, the same as an empty file.
inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Creates the parent directories first and replaces an existing file.
inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Little-endian builder for hand-made files of another writer.
struct Bytes
{
    std::vector<uint8_t> data;
    // The cast to unsigned makes the shifts work on the bit pattern: 1 gives 01 00 00 00 and -1
    // gives four FF.
    Bytes& i32(int32_t v)
    {
        for (int i = 0; i < 4; ++i) data.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Bytes& u8(uint8_t v)
    {
        data.push_back(v);
        return *this;
    }
    Bytes& raw(const std::vector<uint8_t>& more)
    {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }
    Bytes& zeros(size_t n)
    {
        data.insert(data.end(), n, 0);
        return *this;
    }
};
