// Stat calls decide; only a work that drifted is read and written.
#include "picture/DriftHeal.h"

#include "content/GameDB.h"
#include "content/PlayerFiles.h"
#include "picture/PictureFile.h"
#include "picture/PicturePaths.h"
#include "picture/WorksImage.h"

#include "engine/core/Check.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace picfile {

namespace {

// What one stat call tells about a file. For a path that is missing or not a regular file, exists
// stays false and the rest zero.
struct Stamp
{
    bool exists = false;
    struct timespec modified = {};
    off_t size = 0;
};

Stamp StampOf(const std::string& path)
{
    struct stat st = {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {true, st.st_mtim, st.st_size};
}

// Strict to the nanosecond: files with equal times count as in step, so neither is older.
bool Older(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// dir must end in a slash, since names are appended to it as they are. A directory that cannot be
// opened is skipped silently.
void RemoveStaleTemporaries(const std::string& dir, std::time_t startedAt)
{
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        // The suffix is five characters long, so a file named just ".temp" is left alone.
        if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".temp") != 0) continue;
        const std::string path = dir + name;
        // lstat looks at the entry itself, so a symbolic link is skipped whatever it points to.
        // Times compare in whole seconds, and a file from the very second of the start is kept.
        struct stat st = {};
        // A temporary of this run is a save in progress.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_mtime >= startedAt) continue;
        if (::unlink(path.c_str()) == 0)
            te::logLine("removed %s, left by a save that never finished", path.c_str());
    }
    ::closedir(d);
}

} // namespace

DriftHeal::DriftHeal(std::string writable, std::time_t startedAt)
    : writable_(std::move(writable)), startedAt_(startedAt)
{
}

void DriftHeal::List(GameDB& db)
{
    for (const std::string& dir :
         {writable_, WorksDataDir(writable_), WorksImageDir(writable_), PhotoImagesDir(writable_),
          PhotoWorksDir(writable_), writable_ + "download/data/", writable_ + "download/thumbnail/"})
        RemoveStaleTemporaries(dir, startedAt_);
    // Both databases are stamped once, before the loops, and every work is measured against the
    // same two times.
    const Stamp gameData = StampOf(db.Directory() + "game.dat");
    const Stamp photoData = StampOf(db.Directory() + "photos.data");
    auto drifted = [&](int id, bool photo) {
        const Stamp data = StampOf(WorksDataPath(id, photo, writable_));
        // Without a works data file there is nothing to rebuild an image or a count from.
        if (!data.exists) return false;
        const Stamp image = StampOf(WorksImagePath(id, photo, writable_));
        // For example, with data written at 100, an image at 105 and a database at 90, the work is
        // listed for its record; with the database at 100 it is not.
        const Stamp& record = photo ? photoData : gameData;
        // The record is written after the works files: a works file newer
        // than the database holds fills the record may not know.
        return !image.exists || Older(image.modified, data.modified) || !record.exists ||
               Older(record.modified, data.modified);
    };
    for (const Works_s& w : db.GetWorksList())
        if (drifted(w.imageId, false)) todo_.push_back({w.imageId, false});
    for (const Photo_s& p : db.LoadPhotoDB())
        if (drifted(p.photoId, true)) todo_.push_back({p.photoId, true});
}

// Recounts progress from the works data file, then brings the image and the record in line with
// it. The data file itself is only read. True means something was changed; false covers both a
// work that already agreed and one that could not be read or whose image could not be saved.
bool DriftHeal::Heal(GameDB& db, const Candidate& c)
{
    PictureData picture;
    if (!LoadPictureFile(PictureDataName(c.imageId, c.photo, writable_),
                         c.photo ? Envelope::Photo : Envelope::Catalogue, picture))
        return false;
    const std::string dataPath = WorksDataPath(c.imageId, c.photo, writable_);
    std::vector<uint8_t> fills;
    // A works file of another length is the board's to set aside when it opens it.
    if (zbFiles::ReadBounded(dataPath, picture.cells.size(), fills) != zbFiles::ReadResult::Read ||
        fills.size() != picture.cells.size())
        return false;
    TE_CHECK(fills.size() == picture.cells.size());
    int total = 0, filled = 0;
    for (size_t i = 0; i < fills.size(); ++i) {
        if (picture.cells[i] == 0 || fills[i] > picture.colorCount()) {
            fills[i] = 0;
            continue;
        }
        ++total;
        // Only a matching colour counts as progress: a cell numbered 3 but filled with 2 adds
        // nothing.
        filled += fills[i] == picture.cells[i];
    }
    const std::string imagePath = WorksImagePath(c.imageId, c.photo, writable_);
    const Stamp data = StampOf(dataPath), image = StampOf(imagePath);
    bool changed = false;
    // Tested again here because a work may have been listed for its record alone, and its files
    // may have changed since the listing slice.
    if (!image.exists || Older(image.modified, data.modified)) {
        // A failed image save leaves before the record is touched.
        if (!SaveWorksImage(imagePath, picture, fills)) return false;
        changed = true;
    }
    if (c.photo) {
        for (const Photo_s& p : db.LoadPhotoDB())
            if (p.photoId == c.imageId && p.filledGrids != filled) {
                db.ChangePhoto(c.imageId, filled);
                photosChanged_ = changed = true;
                // Leaving at once means the list is not walked any further after the change.
                break;
            }
        return changed;
    }
    for (const Works_s& w : db.GetWorksList())
        if (w.imageId == c.imageId && (w.filledGrids != filled || w.totalGrids != total)) {
            db.ChangeImage(c.imageId, total, filled);
            worksChanged_ = changed = true;
            break;
        }
    return changed;
}

bool DriftHeal::Step(GameDB& db, int budget, std::vector<HealedWork>& healed)
{
    if (!listed_) {
        listed_ = true;
        List(db);
        return true;
    }
    // The budget counts works tried, not works healed, and next_ moves on after a failure too, so
    // one unreadable work cannot hold up the rest. A budget below 1 makes no progress while works
    // remain.
    for (int n = 0; n < budget && next_ < todo_.size(); ++n, ++next_) {
        const Candidate& c = todo_[next_];
        if (Heal(db, c)) {
            te::logLine("healed picture %d: its image or record lagged its works file", c.imageId);
            healed.push_back({c.imageId, c.photo});
        }
    }
    if (next_ < todo_.size()) return true;
    // Saved even when every record stood, so the database is newer than the
    // works files again and the next start lists nothing.
    bool works = worksChanged_, photos = photosChanged_;
    // Each kind is saved only if it had a candidate: a list of two photos and no catalogue work
    // saves the photo database alone.
    for (const Candidate& c : todo_) (c.photo ? photos : works) = true;
    if (works) db.Save();
    if (photos) db.SavePhotoDB();
    worksChanged_ = photosChanged_ = false;
    return false;
}

} // namespace picfile
