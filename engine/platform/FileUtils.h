// File utilities: the writable directory, search paths, full-path resolution
// with its cache, whole-file reads, existence, directories and removal.
//
// A FileSource plugs in ahead of the search paths (the game's resource pack):
// names it holds resolve to themselves and are read from it, so callers open
// assets by their relative names wherever the bytes live.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace te {

class FileSource
{
public:
    virtual ~FileSource() = default;
    // True when the source holds exactly this name (no normalisation).
    virtual bool contains(const std::string& name) const = 0;
    // The served bytes of the name; empty when the source does not hold it.
    virtual std::vector<uint8_t> read(const std::string& name) const = 0;
};

class FileUtils
{
public:
    static FileUtils& instance();

    // Always ends with '/'. Set by the host before anything is saved.
    const std::string& writablePath() const;
    void setWritablePath(const std::string& dir);

    // Search paths end with '/'; relative names are tried against each in turn.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& searchPaths() const;

    // Empty name → "", absolute path → itself, a name the file source holds →
    // the name itself, else the cached answer, else the first search path
    // (the writable directory is not searched unless added) holding the file;
    // "" when nothing holds it.
    std::string fullPathForFilename(const std::string& name);
    // Drops a name from the cache of resolved paths so the next resolution searches again.
    void removeCachedPath(const std::string& name);
    void clearPathCache();

    bool isFileExist(const std::string& name);
    bool isAbsolutePath(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    // Creates every missing directory of the path.
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    bool removeDirectory(const std::string& path) const;

    // Whole-file read: the file source first (name exactly as given), then disk.
    // Empty on failure.
    std::vector<uint8_t> getDataFromFile(const std::string& name);
    std::string getStringFromFile(const std::string& name);

    // The resource pack plugs in here; null removes it. Not owned.
    void setFileSource(const FileSource* source);
    const FileSource* fileSource() const;

private:
    FileUtils() = default;
    mutable std::string writable_; // filled lazily with the working directory
    std::vector<std::string> searchPaths_;
    mutable std::unordered_map<std::string, std::string> cache_;
    const FileSource* source_ = nullptr;
    mutable std::mutex mutex_;
};

} // namespace te
