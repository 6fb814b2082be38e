// Two stat calls and one scan of the fills: cheap enough for every opening.
#include "board/WorksMend.h"

#include "content/GameDB.h"

#include <algorithm>
#include <sys/stat.h>

namespace board {

namespace {

struct Stamp
{
    bool exists = false;
    struct timespec modified = {};
};

Stamp StampOf(const std::string& path)
{
    struct stat st = {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {true, st.st_mtim};
}

bool Older(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

} // namespace

bool WorkNeedsMending(GameDB& db, const WorkOnDisk& work, const std::vector<uint8_t>& cells,
                      const std::vector<uint8_t>& fills)
{
    int total = 0, right = 0;
    const size_t n = std::min(cells.size(), fills.size());
    for (size_t i = 0; i < n; ++i) {
        if (cells[i] == 0) continue;
        ++total;
        right += fills[i] == cells[i];
    }
    for (size_t i = n; i < cells.size(); ++i) total += cells[i] != 0;

    bool recorded = false;
    int recordedTotal = total, recordedFilled = 0;
    if (work.photo) {
        const auto& photos = db.LoadPhotoDB();
        auto it = std::find_if(photos.begin(), photos.end(),
                               [&](const Photo_s& p) { return p.photoId == work.imageId; });
        if (it == photos.end()) return false;
        recorded = true;
        recordedFilled = it->filledGrids;
    } else {
        const auto& works = db.GetWorksList();
        auto it = std::find_if(works.begin(), works.end(),
                               [&](const Works_s& w) { return w.imageId == work.imageId; });
        if (it != works.end()) {
            recorded = true;
            recordedTotal = it->totalGrids;
            recordedFilled = it->filledGrids;
        }
    }

    const Stamp data = StampOf(work.dataPath);
    if (!data.exists) return recorded && recordedFilled != 0;
    if (!recorded || recordedFilled != right || recordedTotal != total) return true;
    const Stamp image = StampOf(work.imagePath);
    return !image.exists || Older(image.modified, data.modified);
}

} // namespace board
