// Sections: refusals, steps, the restore marker and inflation · settling a
// restore cut short · the restore.
// Reading: libarchive's ZIP reader, entry by entry, the manifest first, so
// every entry is bounded by its declared size while it inflates.
// Writing: plain files in the new folder, one syncfs before the swap.
#include "backup/BackupRestore.h"

#include "backup/BackupManifest.h"
#include "content/GameDB.h"
#include "content/WritableLock.h"
#include "engine/platform/PathExchange.h"

#include <archive.h>
#include <archive_entry.h>
#include <xxhash.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace backup {

namespace {

namespace fs = std::filesystem;

std::string WithoutSlash(std::string dir)
{
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

bool Refuse(Refusal& refusal, std::string entry, std::string reason)
{
    refusal = {std::move(entry), std::move(reason)};
    return false;
}

struct Reader
{
    archive* a = archive_read_new();
    ~Reader()
    {
        if (a) archive_read_free(a);
    }
    std::string error() const
    {
        return archive_error_string(a) ? archive_error_string(a) : "damaged archive";
    }
};

const char* const kScratchPrefix = ".tintabel-restore-";
// Inside a restore's folder from its first moment: the folder it is for and
// its own hidden name. After the swap it lies in the restored folder, which
// is how the next start knows the swap happened.
const char* const kMarkerName = ".tintabel-restore";

std::function<void(RestoreStep)> stepHook;

void Step(RestoreStep step)
{
    if (stepHook) stepHook(step);
}

struct Marker
{
    std::string target, scratch;
};

bool ReadMarker(const std::string& folder, Marker& marker)
{
    std::FILE* f = std::fopen((folder + "/" + kMarkerName).c_str(), "rb");
    if (!f) return false;
    char buffer[8192];
    const size_t n = std::fread(buffer, 1, sizeof buffer, f);
    std::fclose(f);
    const std::string text(buffer, n);
    const size_t nl = text.find('\n');
    if (nl == std::string::npos) return false;
    marker.target = text.substr(0, nl);
    marker.scratch = text.substr(nl + 1);
    while (!marker.scratch.empty() && marker.scratch.back() == '\n') marker.scratch.pop_back();
    return !marker.target.empty() && !marker.scratch.empty();
}

bool WriteMarker(const std::string& folder, const Marker& marker)
{
    const std::string text = marker.target + "\n" + marker.scratch + "\n";
    const int fd =
        ::open((folder + "/" + kMarkerName).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Removes a folder made here, whatever happens.
struct Scratch
{
    std::string path;
    bool keep = false;
    ~Scratch()
    {
        std::error_code ec;
        if (!keep && !path.empty()) fs::remove_all(path, ec);
    }
};

bool WriteAll(int fd, const char* data, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        n -= size_t(w);
    }
    return true;
}

// Reads the current entry's data into fd (or nowhere), at most limit bytes
// plus one to notice an overflow; false with the reason.
bool Inflate(Reader& zip, int fd, uint64_t limit, uint64_t& size, uint64_t& hash, std::string& why)
{
    XXH64_state_t* state = XXH64_createState();
    XXH64_reset(state, 0);
    size = 0;
    bool ok = true;
    static thread_local std::vector<char> buffer(1 << 16);
    for (;;) {
        const la_ssize_t n = archive_read_data(zip.a, buffer.data(), buffer.size());
        if (n == 0) break;
        if (n < 0) {
            why = zip.error();
            ok = false;
            break;
        }
        size += uint64_t(n);
        if (size > limit) {
            why = "inflates past its declared size";
            ok = false;
            break;
        }
        XXH64_update(state, buffer.data(), size_t(n));
        if (fd >= 0 && !WriteAll(fd, buffer.data(), size_t(n))) {
            why = std::string("cannot be written: ") + std::strerror(errno);
            ok = false;
            break;
        }
    }
    hash = XXH64_digest(state);
    XXH64_freeState(state);
    return ok;
}

std::string BeforeRestoreName(const std::string& parent)
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "tintabel-before-restore-%Y%m%d-%H%M%S", &tm);
    std::string name = parent + "/" + stamp;
    for (int n = 2; fs::exists(fs::symlink_status(name)); ++n)
        name = parent + "/" + stamp + "-" + std::to_string(n);
    return name;
}

// A folder with nothing of a player's in it: empty but for the lock a run
// takes (the folder a restore into a new place made just before).
bool HoldsNothing(const std::string& dir)
{
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
        if (e.path().filename() != ".lock") return false;
    return !ec;
}

// path is folder + a name of its own (no deeper folder) + ending.
bool NamedIn(const std::string& path, const std::string& folder, const std::string& ending)
{
    return path.size() > folder.size() + ending.size() && path.compare(0, folder.size(), folder) == 0 &&
           path.compare(path.size() - ending.size(), ending.size(), ending) == 0 &&
           path.find('/', folder.size()) == std::string::npos;
}

// The game's own readers must take the database files as they are.
bool DatabaseReads(const std::string& dir, Refusal& refusal)
{
    GameDB db(dir, GameDB::Access::ReadOnly);
    db.LoadPhotoDB();
    if (!db.Recoveries().empty())
        return Refuse(refusal, db.Recoveries().front().file, "the game's reader rejects it");
    struct stat st
    {
    };
    if (::stat((dir + "/setting.data").c_str(), &st) == 0 &&
        size_t(st.st_size) > GameDB::kMaxSettingReadBytes)
        return Refuse(refusal, "setting.data", "the game's reader rejects it");
    return true;
}

} // namespace

void SetRestoreStepHook(std::function<void(RestoreStep)> hook)
{
    stepHook = std::move(hook);
}

// ---- settling a restore cut short

std::vector<std::string> SettleInterruptedRestore(const std::string& dirIn)
{
    std::vector<std::string> settled;
    std::error_code ec;
    const std::string dir = WithoutSlash(fs::absolute(dirIn, ec).lexically_normal().string());
    const std::string parent = fs::path(dir).parent_path().string();

    // Swapped in already: the folder beside is the one it replaced.
    Marker marker;
    if (ReadMarker(dir, marker) && marker.target == dir) {
        if (fs::is_directory(marker.scratch, ec) && HoldsNothing(marker.scratch)) {
            fs::remove_all(marker.scratch, ec);
            settled.push_back("restore finished: the replaced folder held nothing and is removed");
        } else if (fs::is_directory(marker.scratch, ec)) {
            const std::string kept = BeforeRestoreName(parent);
            if (::rename(marker.scratch.c_str(), kept.c_str()) == 0)
                settled.push_back("restore finished: the replaced folder is " + kept);
        }
        ::unlink((dir + "/" + kMarkerName).c_str());
    }

    for (const fs::directory_entry& e : fs::directory_iterator(parent, ec)) {
        const std::string name = e.path().filename().string();
        if (name.compare(0, std::strlen(kScratchPrefix), kScratchPrefix) != 0 || !e.is_directory(ec))
            continue;
        const std::string path = e.path().string();
        Marker m;
        if (ReadMarker(path, m)) {
            // Another folder's restore is its own business.
            if (m.target != dir) continue;
            fs::remove_all(path, ec);
            settled.push_back("restore undone: removed " + path);
            continue;
        }
        // Without a marker: an empty folder is a restore that had only begun;
        // anything else may be a player's folder and stays, in plain sight.
        if (fs::is_empty(path, ec)) {
            fs::remove(path, ec);
            settled.push_back("restore undone: removed " + path);
            continue;
        }
        const int pid = std::atoi(name.c_str() + std::strlen(kScratchPrefix));
        if (pid > 0 && ::kill(pid, 0) == 0) continue; // its restore may still run
        const std::string kept = BeforeRestoreName(parent);
        if (::rename(path.c_str(), kept.c_str()) == 0)
            settled.push_back("restore settled: kept " + path + " as " + kept);
    }
    return settled;
}

// ---- the restore

bool RestoreBackup(const std::string& zipPath, const std::string& dirIn, WritableLock& lock,
                   RestoreResult& result, Refusal& refusal)
{
    result = {};
    refusal = {};
    const std::string dir = WithoutSlash(fs::absolute(dirIn).lexically_normal().string());
    const std::string parent = fs::path(dir).parent_path().string();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return Refuse(refusal, "", "cannot create " + dir + ": " + ec.message());
    if (!lock.held()) {
        std::string why;
        if (lock.acquire(dir, why) != WritableLock::Result::Locked) return Refuse(refusal, "", why);
    }
    SettleInterruptedRestore(dir);

    Reader zip;
    // The seekable reader takes each entry's type from the central directory,
    // where a link or a device says what it is.
    archive_read_support_format_zip_seekable(zip.a);
    if (archive_read_open_filename(zip.a, zipPath.c_str(), 1 << 16) != ARCHIVE_OK)
        return Refuse(refusal, "", zipPath + ": " + zip.error());

    // The manifest, first.
    archive_entry* entry = nullptr;
    int r = archive_read_next_header(zip.a, &entry);
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) return Refuse(refusal, "", zipPath + ": " + zip.error());
    if (std::string(archive_entry_pathname(entry) ? archive_entry_pathname(entry) : "") != kManifestName)
        return Refuse(refusal, kManifestName, "missing, or not the first entry");
    std::string text;
    {
        std::vector<char> buffer(1 << 16);
        for (;;) {
            const la_ssize_t n = archive_read_data(zip.a, buffer.data(), buffer.size());
            if (n < 0) return Refuse(refusal, kManifestName, zip.error());
            if (n == 0) break;
            text.append(buffer.data(), size_t(n));
            if (text.size() > kMaxManifestBytes)
                return Refuse(refusal, kManifestName, "larger than any backup's");
        }
    }
    Manifest manifest;
    std::string why;
    if (!ParseManifest(text, manifest, why)) return Refuse(refusal, kManifestName, why);
    std::map<std::string, const ManifestFile*> listed;
    for (const ManifestFile& f : manifest.files) listed.emplace(f.path, &f);

    Scratch scratch;
    {
        std::mt19937_64 random(std::random_device{}());
        char name[64];
        std::snprintf(name, sizeof name, "/%s%d-%08llx", kScratchPrefix, int(::getpid()),
                      static_cast<unsigned long long>(random() & 0xffffffffu));
        scratch.path = parent + name;
    }
    if (!fs::create_directory(scratch.path, ec)) return Refuse(refusal, "", "cannot create " + scratch.path);
    if (!WriteMarker(scratch.path, {dir, scratch.path}))
        return Refuse(refusal, "", "cannot write in " + scratch.path);
    Step(RestoreStep::FolderMade);

    std::map<std::string, bool> restored;
    size_t entries = 1;
    uint64_t total = 0;
    for (;;) {
        r = archive_read_next_header(zip.a, &entry);
        if (r == ARCHIVE_EOF) break;
        if (r != ARCHIVE_OK && r != ARCHIVE_WARN) return Refuse(refusal, "", zipPath + ": " + zip.error());
        if (++entries > kMaxEntries + 1) return Refuse(refusal, "", "more than 100000 entries");
        const char* raw = archive_entry_pathname(entry);
        const std::string path = raw ? raw : "";
        if (!BackupPathAllowed(path, &why)) return Refuse(refusal, path, why);
        const mode_t type = archive_entry_filetype(entry);
        if (type != AE_IFREG || archive_entry_hardlink(entry) || archive_entry_symlink(entry))
            return Refuse(refusal, path, type == AE_IFDIR ? "a folder entry" : "a link or device entry");
        auto it = listed.find(path);
        if (it == listed.end()) return Refuse(refusal, path, "not in the manifest");
        if (restored.count(path)) return Refuse(refusal, path, "in the archive twice");
        const ManifestFile& want = *it->second;

        const fs::path target = fs::path(scratch.path) / path;
        fs::create_directories(target.parent_path(), ec);
        if (ec) return Refuse(refusal, path, "cannot be written: " + ec.message());
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) return Refuse(refusal, path, std::string("cannot be written: ") + std::strerror(errno));
        uint64_t size = 0, hash = 0;
        const bool ok = Inflate(zip, fd, want.size, size, hash, why);
        ::close(fd);
        if (!ok) return Refuse(refusal, path, why);
        if (size != want.size) return Refuse(refusal, path, "its size does not match the manifest");
        if (hash != want.xxh64) return Refuse(refusal, path, "its hash does not match the manifest");
        total += size;
        if (total > kMaxTotalBytes) return Refuse(refusal, "", "more than 1 GiB in all");
        restored[path] = true;
        Step(RestoreStep::FileWritten);
    }
    for (const ManifestFile& f : manifest.files)
        if (!restored.count(f.path)) return Refuse(refusal, f.path, "listed in the manifest but missing");
    if (!DatabaseReads(scratch.path, refusal)) return false;

    // The new folder must be on disk before its name is.
    {
        const int fd = ::open(scratch.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::syncfs(fd);
            ::close(fd);
        }
    }
    WritableLock newLock;
    if (newLock.acquire(scratch.path, why) != WritableLock::Result::Locked) return Refuse(refusal, "", why);
    Step(RestoreStep::Checked);

    // A folder that held nothing is not worth keeping: a restore into a new place leaves no empty
    // "before" folder beside it.
    const bool replacesNothing = HoldsNothing(dir);
    // One exchange of the two names: there is never a moment without a whole folder at dir.
    if (!te::exchangePaths(scratch.path, dir))
        return Refuse(refusal, "",
                      std::string("cannot swap the restored folder in: ") + std::strerror(errno));
    scratch.keep = true;
    Step(RestoreStep::Swapped);
    if (replacesNothing) {
        fs::remove_all(scratch.path, ec);
        if (ec) result.keptAs = scratch.path;
    } else {
        result.keptAs = BeforeRestoreName(parent);
        if (::rename(scratch.path.c_str(), result.keptAs.c_str()) != 0) result.keptAs = scratch.path;
    }
    Step(RestoreStep::KeptAside);
    ::unlink((dir + "/" + kMarkerName).c_str());
    if (const int pfd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); pfd >= 0) {
        ::fsync(pfd);
        ::close(pfd);
    }
    lock.swap(newLock); // newLock now holds the replaced folder's lock and drops it
    result.figures.files = int(manifest.files.size());
    // A photo picture has its data file and its image there, a drawing its image only.
    std::set<std::string> pictures;
    for (const ManifestFile& f : manifest.files) {
        result.figures.bytes += f.size;
        if (NamedIn(f.path, "myworks/mydata/", ".zb")) ++result.works;
        for (const char* ending : {".zb", ".png"})
            if (NamedIn(f.path, "photo/images/", ending))
                pictures.insert(f.path.substr(0, f.path.size() - std::strlen(ending)));
    }
    result.pictures = int(pictures.size());
    return true;
}

} // namespace backup
