// One listing of a folder, one picture read per file found; runs only after
// a damage, so its cost never meets a normal start.
#include "picture/RecordsRebuild.h"

#include "content/GameDB.h"
#include "content/PlayerFiles.h"
#include "picture/PictureFile.h"
#include "picture/PicturePaths.h"

#include "engine/core/Check.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <map>
#include <sys/stat.h>
#include <vector>

namespace picfile {

namespace {

struct FileOnDisk
{
    int id = 0;
    struct timespec modified = {};
};

bool Newer(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
}

// "<id><suffix>" regular files of dir with a decimal id that fits, newest first.
std::vector<FileOnDisk> FilesNamedById(const std::string& dir, const std::string& suffix)
{
    std::vector<FileOnDisk> found;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return found;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() <= suffix.size() || name.size() > suffix.size() + 9 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string digits = name.substr(0, name.size() - suffix.size());
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        struct stat st = {};
        if (::stat((dir + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        found.push_back({int(std::strtol(digits.c_str(), nullptr, 10)), st.st_mtim});
    }
    ::closedir(d);
    std::stable_sort(found.begin(), found.end(), [](const FileOnDisk& a, const FileOnDisk& b) {
        return Newer(a.modified, b.modified) || (!Newer(b.modified, a.modified) && a.id < b.id);
    });
    return found;
}

struct Counts
{
    int total = 0;
    int filled = 0;
};

// The picture's cells to fill and, from a works file of exactly its length,
// the cells filled right; false when the works file is not of that length.
bool CountWork(const PictureData& picture, const std::string& worksPath, Counts& counts)
{
    std::vector<uint8_t> fills;
    const size_t cells = picture.cells.size();
    if (zbFiles::ReadBounded(worksPath, cells, fills) != zbFiles::ReadResult::Read || fills.size() != cells)
        return false;
    TE_CHECK(fills.size() == picture.cells.size());
    counts = {};
    for (size_t i = 0; i < cells; ++i) {
        if (picture.cells[i] == 0) continue;
        ++counts.total;
        counts.filled += fills[i] == picture.cells[i];
    }
    return true;
}

bool Recovered(const GameDB& db, const char* file)
{
    for (const GameDB::Recovery& r : db.Recoveries())
        if (r.file == file) return true;
    return false;
}

} // namespace

int RebuildWorksRecords(GameDB& db, const std::string& writable)
{
    std::vector<Works_s> rebuilt;
    std::map<int, Works_s> read;
    for (const Works_s& w : db.GetWorksList()) read.try_emplace(w.imageId, w);
    int given = 0;
    for (const FileOnDisk& f : FilesNamedById(WorksDataDir(writable), ".zb")) {
        PictureData picture;
        if (!LoadPictureFile(PictureDataName(f.id, false, writable), Envelope::Catalogue, picture)) continue;
        Counts counts;
        if (!CountWork(picture, WorksDataPath(f.id, false, writable), counts)) continue;
        Works_s w;
        auto it = read.find(f.id);
        if (it != read.end()) {
            w = it->second;
            read.erase(it);
        }
        const bool changed =
            w.imageId != f.id || w.totalGrids != counts.total || w.filledGrids != counts.filled;
        w.imageId = f.id;
        w.totalGrids = counts.total;
        w.filledGrids = counts.filled;
        if (w.filledGrids >= w.totalGrids && w.completeTimes == 0) {
            w.completeTimes = 1;
            ++db.completedCount;
        }
        given += changed;
        rebuilt.push_back(w);
    }
    // Records no works file speaks for (a reset, a file of another length) keep their order.
    for (const Works_s& w : db.GetWorksList())
        if (read.count(w.imageId)) rebuilt.push_back(w);
    db.SetRebuiltWorks(std::move(rebuilt), given);
    return given;
}

int RebuildPhotoRecords(GameDB& db, const std::string& writable)
{
    const std::string images = PhotoImagesDir(writable);
    std::map<int, Photo_s> read;
    for (const Photo_s& p : db.LoadPhotoDB()) read.try_emplace(p.photoId, p);
    std::map<int, FileOnDisk> newest;
    auto note = [&](const FileOnDisk& f) {
        if (f.id < GameDB::kFirstPhotoId || f.id > GameDB::kLastPhotoId) return;
        auto [it, added] = newest.try_emplace(f.id, f);
        if (!added && Newer(f.modified, it->second.modified)) it->second.modified = f.modified;
    };
    for (const FileOnDisk& f : FilesNamedById(images, ".zb")) note(f);
    for (const FileOnDisk& f : FilesNamedById(images, ".png")) note(f);
    for (const FileOnDisk& f : FilesNamedById(PhotoWorksDir(writable), ".zb"))
        if (newest.count(f.id)) note(f);

    std::vector<FileOnDisk> order;
    for (const auto& entry : newest) order.push_back(entry.second);
    std::stable_sort(order.begin(), order.end(),
                     [](const FileOnDisk& a, const FileOnDisk& b) { return Newer(a.modified, b.modified); });
    std::vector<Photo_s> rebuilt;
    int given = 0;
    for (const FileOnDisk& f : order) {
        auto it = read.find(f.id);
        const Photo_s* before = it == read.end() ? nullptr : &it->second;
        Photo_s p{f.id, 0, 0};
        struct stat st = {};
        const std::string data = PictureDataName(f.id, true, writable);
        // An editor drawing is its PNG alone: nothing to fill, nothing to count.
        if (::stat(data.c_str(), &st) == 0) {
            PictureData picture;
            if (!LoadPictureFile(data, Envelope::Photo, picture)) continue;
            Counts counts;
            if (!CountWork(picture, WorksDataPath(f.id, true, writable), counts)) {
                counts = {};
                for (uint8_t c : picture.cells) counts.total += c != 0;
                counts.filled = before ? std::min(before->filledGrids, counts.total) : 0;
            }
            p.totalGrids = counts.total;
            p.filledGrids = counts.filled;
        }
        given += !before || before->totalGrids != p.totalGrids || before->filledGrids != p.filledGrids;
        rebuilt.push_back(p);
    }
    db.SetRebuiltPhotos(std::move(rebuilt), given);
    return given;
}

// A record whose picture is in neither form on disk cannot be a save of
// ours: the files come first and the record after them.
void CheckPhotoRecords(GameDB& db, const std::string& writable)
{
    std::vector<Photo_s> kept;
    bool missing = false;
    for (const Photo_s& p : db.LoadPhotoDB()) {
        struct stat st = {};
        const std::string data = PictureDataName(p.photoId, true, writable);
        const std::string png = PreviewImageName(p.photoId, true, writable);
        if (::stat(data.c_str(), &st) == 0 || ::stat(png.c_str(), &st) == 0)
            kept.push_back(p);
        else
            missing = true;
    }
    if (missing) db.ReportPhotoDamage("names a picture that is not on disk", std::move(kept));
}

void RebuildDamagedRecords(GameDB& db, const std::string& writable)
{
    CheckPhotoRecords(db, writable);
    if (Recovered(db, "game.dat")) {
        const int n = RebuildWorksRecords(db, writable);
        te::logLine("game.dat: %d records rebuilt from %s", n, WorksDataDir(writable).c_str());
        if (!db.GetWorksList().empty()) db.tutorialShown = 1;
        db.Save();
    }
    if (Recovered(db, "photos.data")) {
        const int n = RebuildPhotoRecords(db, writable);
        te::logLine("photos.data: %d records rebuilt from %s", n, PhotoImagesDir(writable).c_str());
        db.SavePhotoDB();
    }
}

} // namespace picfile
