// Two passes over the files: the first hashes them for the manifest, the
// second writes them and hashes again, so a file changed in between fails
// the export rather than making a backup that would be refused.
#include "backup/BackupExport.h"

#include "backup/BackupManifest.h"

#include <archive.h>
#include <archive_entry.h>
#include <xxhash.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace backup {

namespace {

namespace fs = std::filesystem;

std::string WithSlash(std::string dir)
{
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::vector<std::string> PlayerFiles(const std::string& dir)
{
    std::vector<std::string> paths;
    for (const char* top : {"game.dat", "photos.data", "setting.data", "preferences.json"}) {
        std::error_code ec;
        if (fs::is_regular_file(fs::symlink_status(dir + top, ec))) paths.push_back(top);
    }
    for (const char* folder : {"myworks", "photo"}) {
        std::error_code ec;
        if (!fs::is_directory(fs::symlink_status(dir + folder, ec))) continue;
        fs::recursive_directory_iterator it(dir + folder, fs::directory_options::skip_permission_denied, ec),
            end;
        for (; !ec && it != end; it.increment(ec)) {
            // Regular files only: a link could name anything outside the folder.
            if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
            paths.push_back(fs::relative(it->path(), dir, ec).generic_string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Reads a file in pieces, hashing it; sink (when given) takes every piece.
template <typename Sink>
bool HashFile(const std::string& path, uint64_t& size, uint64_t& hash, std::string& error, Sink&& sink)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return error = "cannot read " + path + ": " + std::strerror(errno), false;
    XXH64_state_t* state = XXH64_createState();
    XXH64_reset(state, 0);
    size = 0;
    static thread_local std::vector<char> buffer(1 << 16);
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + path + ": " + std::strerror(errno);
            ok = false;
            break;
        }
        if (n == 0) break;
        XXH64_update(state, buffer.data(), size_t(n));
        size += uint64_t(n);
        if (!sink(buffer.data(), size_t(n))) {
            ok = false;
            break;
        }
    }
    hash = XXH64_digest(state);
    XXH64_freeState(state);
    ::close(fd);
    return ok;
}

struct Archive
{
    archive* a = archive_write_new();
    ~Archive()
    {
        if (a) archive_write_free(a);
    }
    std::string error() const { return archive_error_string(a) ? archive_error_string(a) : "archive error"; }
};

bool WriteEntry(Archive& zip, const std::string& name, uint64_t size, std::string& error)
{
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name.c_str());
    archive_entry_set_size(entry, la_int64_t(size));
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_mtime(entry, std::time(nullptr), 0);
    const int r = archive_write_header(zip.a, entry);
    archive_entry_free(entry);
    if (r != ARCHIVE_OK) return error = name + ": " + zip.error(), false;
    return true;
}

} // namespace

bool ExportBackup(const std::string& dirIn, const std::string& out, BackupFigures& figures,
                  std::string& error)
{
    figures = {};
    const std::string dir = WithSlash(dirIn);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return error = dir + " is not a folder", false;

    Manifest manifest;
    manifest.created = UtcNow();
    uint64_t total = 0;
    for (const std::string& path : PlayerFiles(dir)) {
        ManifestFile f{path, 0, 0};
        if (!HashFile(dir + path, f.size, f.xxh64, error, [](const char*, size_t) { return true; }))
            return false;
        total += f.size;
        manifest.files.push_back(std::move(f));
    }
    if (manifest.files.size() > kMaxEntries) return error = dir + " holds more than 100000 files", false;
    if (total > kMaxTotalBytes) return error = dir + " holds more than 1 GiB", false;

    const std::string tmp = out + ".temp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return error = "cannot write " + tmp + ": " + std::strerror(errno), false;
    auto fail = [&](const std::string& why) {
        ::close(fd);
        ::unlink(tmp.c_str());
        error = why;
        return false;
    };
    {
        Archive zip;
        archive_write_set_format_zip(zip.a);
        archive_write_zip_set_compression_deflate(zip.a);
        if (archive_write_open_fd(zip.a, fd) != ARCHIVE_OK) return fail(tmp + ": " + zip.error());
        const std::string text = EncodeManifest(manifest);
        if (!WriteEntry(zip, kManifestName, text.size(), error) ||
            archive_write_data(zip.a, text.data(), text.size()) != la_ssize_t(text.size()))
            return fail(error.empty() ? tmp + ": " + zip.error() : error);
        for (const ManifestFile& f : manifest.files) {
            if (!WriteEntry(zip, f.path, f.size, error)) return fail(error);
            uint64_t size = 0, hash = 0;
            std::string writeError;
            const bool read = HashFile(dir + f.path, size, hash, error, [&](const char* data, size_t n) {
                if (archive_write_data(zip.a, data, n) == la_ssize_t(n)) return true;
                writeError = tmp + ": " + zip.error();
                return false;
            });
            if (!writeError.empty()) return fail(writeError);
            if (!read) return fail(error);
            if (size != f.size || hash != f.xxh64) return fail(f.path + " changed while it was backed up");
            ++figures.files;
            figures.bytes += size;
        }
        if (archive_write_close(zip.a) != ARCHIVE_OK) return fail(tmp + ": " + zip.error());
    }
    if (::fsync(fd) != 0) return fail("cannot write " + tmp + ": " + std::strerror(errno));
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return error = "cannot write " + tmp, false;
    }
    if (::rename(tmp.c_str(), out.c_str()) != 0) {
        error = "cannot write " + out + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

} // namespace backup
