// A fresh folder for one test, removed with everything in it when it goes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

class TempDir
{
public:
    // TAG names the folder ("tintabel-TAG-XXXXXX") so a leftover says whose it was.
    explicit TempDir(std::string_view tag = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends with '/', as the engine's writable folder does.
    const std::string& path() const { return path_; }
    // The same folder without the final '/'.
    std::filesystem::path dir() const { return std::filesystem::path(path_).parent_path(); }
    std::string operator/(std::string_view name) const { return path_ + std::string(name); }

    // Leaves the folder behind when this goes: what a failed test wrote is its evidence.
    void keep() { kept_ = true; }

private:
    std::string path_;
    bool kept_ = false;
};

} // namespace testsupport
