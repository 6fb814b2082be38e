#include "engine/platform/FileUtils.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace te {

namespace {

std::string withSeparator(std::string dir)
{
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

bool isRegularFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string currentDirectory()
{
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ec ? std::string("./") : withSeparator(cwd.string());
}

// Reads a regular file in one piece; a directory, a missing file or a read
// error all answer empty so callers have one failure to test.
std::vector<uint8_t> readDiskFile(const std::string& path)
{
    std::vector<uint8_t> data;
    if (!isRegularFile(path)) return data;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return data;
    uint8_t chunk[64 * 1024];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) data.insert(data.end(), chunk, chunk + got);
    if (std::ferror(f)) data.clear();
    std::fclose(f);
    return data;
}

} // namespace

FileUtils& FileUtils::instance()
{
    static FileUtils utils;
    return utils;
}

const std::string& FileUtils::writablePath() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Until the host chooses one, files land beside the program's working directory.
    if (writable_.empty()) writable_ = currentDirectory();
    return writable_;
}

void FileUtils::setWritablePath(const std::string& dir)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Kept absolute: callers join names onto it and hand the result to code that
    // resolves relative paths against this same directory, so a relative one
    // would be applied twice.
    if (dir.empty()) {
        writable_ = currentDirectory();
    } else {
        std::error_code ec;
        std::filesystem::path abs = std::filesystem::absolute(dir, ec);
        writable_ = withSeparator(ec ? dir : abs.lexically_normal().string());
    }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    for (const std::string& p : paths) {
        std::string dir = withSeparator(p);
        bool seen = false;
        for (const std::string& have : searchPaths_) seen = seen || have == dir;
        if (!seen) searchPaths_.push_back(dir);
    }
    cache_.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::string dir = withSeparator(path);
    for (auto it = searchPaths_.begin(); it != searchPaths_.end(); ++it) {
        if (*it != dir) continue;
        // Already present: only a request for the front changes the order.
        if (!front) return;
        searchPaths_.erase(it);
        break;
    }
    if (front)
        searchPaths_.insert(searchPaths_.begin(), dir);
    else
        searchPaths_.push_back(dir);
    // A path added in front can shadow answers cached from later paths.
    cache_.clear();
}

const std::vector<std::string>& FileUtils::searchPaths() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

std::string FileUtils::fullPathForFilename(const std::string& name)
{
    if (name.empty()) return "";
    if (isAbsolutePath(name)) return name;

    // The source is asked outside the lock: it may itself read through FileUtils.
    if (const FileSource* source = fileSource(); source && source->contains(name)) return name;
    std::lock_guard<std::mutex> lock(mutex_);
    auto hit = cache_.find(name);
    if (hit != cache_.end()) return hit->second;

    // With no search paths a relative name is taken against the working directory.
    static const std::vector<std::string> kWorkingDirectory{""};
    const std::vector<std::string>& dirs = searchPaths_.empty() ? kWorkingDirectory : searchPaths_;
    for (const std::string& dir : dirs) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) {
            // Only hits are cached: a missing file may be downloaded later.
            cache_.emplace(name, candidate);
            return candidate;
        }
    }
    return "";
}

void FileUtils::removeCachedPath(const std::string& name)
{
    std::lock_guard<std::mutex> lock(mutex_);
    cache_.erase(name);
}

void FileUtils::clearPathCache()
{
    std::lock_guard<std::mutex> lock(mutex_);
    cache_.clear();
}

bool FileUtils::isFileExist(const std::string& name)
{
    if (name.empty()) return false;
    if (isAbsolutePath(name)) return isRegularFile(name);
    if (const FileSource* source = fileSource(); source && source->contains(name)) return true;
    std::string full = fullPathForFilename(name);
    // A cached answer can outlive its file when something else deleted it.
    if (!full.empty() && !isRegularFile(full)) {
        removeCachedPath(name);
        full = fullPathForFilename(name);
    }
    return !full.empty();
}

bool FileUtils::isAbsolutePath(const std::string& path) const
{
    return !path.empty() && path[0] == '/';
}

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    if (path.empty()) return false;
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileUtils::createDirectory(const std::string& path) const
{
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool FileUtils::removeFile(const std::string& path) const
{
    std::error_code ec;
    if (path.empty() || fs::is_directory(path, ec)) return false;
    bool removed = fs::remove(path, ec) && !ec;
    if (removed) {
        // Forget every name that resolved to the removed file.
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = cache_.begin(); it != cache_.end();) it = it->second == path ? cache_.erase(it) : ++it;
    }
    return removed;
}

bool FileUtils::removeDirectory(const std::string& path) const
{
    if (!isDirectoryExist(path)) return false;
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) return false;
    std::string prefix = withSeparator(path);
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = cache_.begin(); it != cache_.end();)
        it = it->second.compare(0, prefix.size(), prefix) == 0 ? cache_.erase(it) : ++it;
    return true;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name)
{
    if (name.empty()) return {};
    if (const FileSource* source = fileSource(); source && source->contains(name)) return source->read(name);
    std::string full = fullPathForFilename(name);
    if (full.empty()) return {};
    std::vector<uint8_t> data = readDiskFile(full);
    if (data.empty() && !isAbsolutePath(name) && !isRegularFile(full)) {
        // The cached path went stale; search once more.
        removeCachedPath(name);
        full = fullPathForFilename(name);
        if (!full.empty()) data = readDiskFile(full);
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name)
{
    std::vector<uint8_t> data = getDataFromFile(name);
    return std::string(data.begin(), data.end());
}

void FileUtils::setFileSource(const FileSource* source)
{
    std::lock_guard<std::mutex> lock(mutex_);
    source_ = source;
}

const FileSource* FileUtils::fileSource() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return source_;
}

} // namespace te
