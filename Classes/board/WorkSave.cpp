// The writes in the order that keeps a cut-short save readable: the works
// data file first (the truth of a work), then what follows from it.
#include "board/WorkSave.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "content/PlayerFiles.h"
#include "content/SaveNotice.h"
#include "content/zbUtil.h"
#include "picture/LapseFile.h"
#include "picture/PicturePaths.h"
#include "picture/WorksFile.h"
#include "picture/WorksImage.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace board {

namespace {

// "Your works list is full ..."
constexpr int kWorksFullTextId = 835;

void EnsureParentDirectory(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return;
    const std::string dir = path.substr(0, slash + 1);
    te::FileUtils& fu = te::FileUtils::instance();
    if (!fu.isDirectoryExist(dir)) fu.createDirectory(dir);
}

// Something that is not a file where a works file belongs (a directory made by
// hand or by damage) would make every save of the picture fail, and the
// player would hear that the disk is full; it is moved aside instead.
void ClearWayFor(const std::string& path)
{
    if (!te::FileUtils::instance().isDirectoryExist(path)) return;
    const std::string aside = zbFiles::SetAside(path);
    te::logLine("board: %s is a directory, not a file; moved to %s", path.c_str(),
                aside.empty() ? "(nowhere: it stays)" : aside.c_str());
}

} // namespace

SaveResult WriteWork(GameDB& db, const std::string& writable, const WorkToSave& work)
{
    const std::string dataPath = picfile::WorksDataPath(work.imageId, work.photo, writable);
    const std::string imagePath = picfile::WorksImagePath(work.imageId, work.photo, writable);
    EnsureParentDirectory(dataPath);
    EnsureParentDirectory(imagePath);
    const std::string lapsePath = picfile::LapsePath(work.imageId, work.photo, writable);
    for (const std::string* path : {&dataPath, &lapsePath, &imagePath}) ClearWayFor(*path);
    if (!picfile::SaveWorksFile(dataPath, work.fills)) {
        te::logLine("board: could not write %s; the work is kept unsaved", dataPath.c_str());
        return {};
    }
    // The time-lapse is a keepsake: losing it never costs the save.
    if (!picfile::SaveLapseFile(lapsePath, work.lapseCells, work.lapse))
        te::logLine("board: time-lapse %s not written; the work is saved without it", lapsePath.c_str());
    if (!picfile::SaveWorksImage(imagePath, work.picture, work.fills)) {
        te::logLine("board: could not write %s; the work is kept unsaved", imagePath.c_str());
        return {};
    }
    SaveResult result;
    if (work.photo) {
        // The list must be in memory first, or saving it would write it empty.
        db.LoadPhotoDB();
        db.ChangePhoto(work.imageId, work.filled);
        result.saved = db.SavePhotoDB();
    } else {
        // The work's own files are saved; only the list cannot take it.
        if (db.IsFullOfWorks() && !db.IsImageInMyWorks(work.imageId))
            zbUtil::MessageBox(GameConfig::GetInstance()->GetText(kWorksFullTextId));
        const Works_s record = db.ChangeImage(work.imageId, work.total, work.filled);
        result.saved = db.Save();
        result.firstCompleted = work.filled >= work.total && record.completeTimes == 1;
    }
    // The record is in memory and goes with the next save that succeeds; the
    // works files already hold the fills, so the start heals the record.
    if (!result.saved) te::logLine("board: the progress of picture %d could not be recorded", work.imageId);
    return result;
}

UnsavedWorks& UnsavedWorks::Instance()
{
    static UnsavedWorks works;
    return works;
}

void UnsavedWorks::Keep(WorkToSave work)
{
    Forget(work.imageId, work.photo);
    works_.push_back(std::move(work));
    zbUtil::TellSaveFailed();
}

const WorkToSave* UnsavedWorks::Find(int imageId, bool photo) const
{
    for (const WorkToSave& w : works_)
        if (w.imageId == imageId && w.photo == photo) return &w;
    return nullptr;
}

void UnsavedWorks::Forget(int imageId, bool photo)
{
    works_.erase(
        std::remove_if(works_.begin(), works_.end(),
                       [&](const WorkToSave& w) { return w.imageId == imageId && w.photo == photo; }),
        works_.end());
}

bool UnsavedWorks::Retry(int exceptId, bool exceptPhoto)
{
    if (works_.empty()) return true;
    GameDB* db = GameDB::GetInstance();
    const std::string writable = te::FileUtils::instance().writablePath();
    bool left = false;
    for (auto it = works_.begin(); it != works_.end();) {
        if (it->imageId == exceptId && it->photo == exceptPhoto) {
            ++it;
            continue;
        }
        if (WriteWork(*db, writable, *it).saved) {
            te::logLine("board: picture %d, kept unsaved, is saved now", it->imageId);
            it = works_.erase(it);
        } else {
            left = true;
            ++it;
        }
    }
    if (!left && works_.empty()) zbUtil::NoteSaveSucceeded();
    return !left;
}

} // namespace board
