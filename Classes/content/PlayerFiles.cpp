// POSIX calls throughout: stat before open, link and rename, each one step.
#include "content/PlayerFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace zbFiles {

namespace {

const char* const kDamagedSuffix = ".damaged";

// The numbers N of "base.N.damaged" in the folder of path, ascending.
std::vector<long> DamagedNumbers(const std::string& path)
{
    std::vector<long> numbers;
    const size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return numbers;
    const std::string prefix = base + ".";
    const std::string suffix = kDamagedSuffix;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (digits.empty() || digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        numbers.push_back(std::strtol(digits.c_str(), nullptr, 10));
    }
    ::closedir(d);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::string DamagedName(const std::string& path, long n)
{
    return path + "." + std::to_string(n) + kDamagedSuffix;
}

} // namespace

ReadResult ReadBounded(const std::string& path, size_t limit, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    struct stat st = {};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    if (!S_ISREG(st.st_mode)) return ReadResult::NotAFile;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ReadResult::Failed;
    // The size may change between stat and read; the read never goes past limit + 1.
    const size_t want = std::min(size_t(st.st_size), limit) + 1;
    bytes.resize(want);
    size_t got = 0;
    while (got < want) {
        const ssize_t n = ::read(fd, bytes.data() + got, want - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            bytes.clear();
            return ReadResult::Failed;
        }
        if (n == 0) break;
        got += size_t(n);
    }
    ::close(fd);
    if (got > limit) {
        bytes.resize(limit);
        return ReadResult::TooLarge;
    }
    bytes.resize(got);
    return ReadResult::Read;
}

std::string SetAside(const std::string& path)
{
    std::vector<long> numbers = DamagedNumbers(path);
    const long next = numbers.empty() ? 1 : numbers.back() + 1;
    const std::string target = DamagedName(path, next);
    // A name that exists is never reused: link-free rename could replace it.
    struct stat st = {};
    if (::lstat(target.c_str(), &st) == 0) return "";
    if (::rename(path.c_str(), target.c_str()) != 0) return "";
    numbers.push_back(next);
    while (numbers.size() > size_t(kMaxDamagedCopies)) {
        std::error_code ec;
        std::filesystem::remove_all(DamagedName(path, numbers.front()), ec);
        numbers.erase(numbers.begin());
    }
    return target;
}

std::vector<std::string> DamagedCopies(const std::string& path)
{
    std::vector<std::string> names;
    for (long n : DamagedNumbers(path)) names.push_back(DamagedName(path, n));
    return names;
}

std::string PreviousOf(const std::string& path)
{
    return path + ".prev";
}

void KeepPrevious(const std::string& path)
{
    struct stat st = {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    const std::string prev = PreviousOf(path);
    const std::string temp = prev + ".temp";
    ::unlink(temp.c_str());
    // Link then rename: ".prev" is always either the old copy or the new one.
    if (::link(path.c_str(), temp.c_str()) == 0) {
        // When ".prev" already is this file (a save stopped after keeping it),
        // rename does nothing and the link would stay behind.
        ::rename(temp.c_str(), prev.c_str());
        ::unlink(temp.c_str());
        return;
    }
    // Without hard links the file itself moves; the loader reads ".prev" when
    // the file is missing, so a stop before the replace loses nothing.
    ::rename(path.c_str(), prev.c_str());
}

} // namespace zbFiles
