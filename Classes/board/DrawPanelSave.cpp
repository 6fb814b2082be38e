// Saving the work, back and share, and the rating offer on leaving.
#include "board/DrawPanel.h"

#include "content/GameDB.h"
#include "picture/ChangeHash.h"
#include "picture/LapseFile.h"
#include "picture/PicturePaths.h"
#include "picture/WorksFile.h"
#include "picture/WorksImage.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <string>

namespace {

void EnsureParentDirectory(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return;
    const std::string dir = path.substr(0, slash + 1);
    te::FileUtils& fu = te::FileUtils::instance();
    if (!fu.isDirectoryExist(dir)) fu.createDirectory(dir);
}

} // namespace

bool DrawPanel::SaveWorksData()
{
    if (!canSave || !loaded_) return false;
    const std::vector<uint8_t>& fills = model_.fillColorNums();
    const uint32_t h = picfile::ChangeHash(fills);
    if (h == worksHash) return false;

    const std::string writable = te::FileUtils::instance().writablePath();
    const std::string dataPath = picfile::WorksDataPath(imageId, isPhoto, writable);
    const std::string imagePath = picfile::WorksImagePath(imageId, isPhoto, writable);
    EnsureParentDirectory(dataPath);
    EnsureParentDirectory(imagePath);
    // The hash and the database follow only a complete write, so a failed
    // save is tried again at the next back or share.
    if (!picfile::SaveWorksFile(dataPath, fills)) {
        te::logLine("board: could not write %s; the work stays unsaved", dataPath.c_str());
        return false;
    }
    // The time-lapse is a keepsake: losing it never costs the save.
    const std::string lapsePath = picfile::LapsePath(imageId, isPhoto, writable);
    if (!picfile::SaveLapseFile(lapsePath, lapse_.CellCount(), lapse_.Changes()))
        te::logLine("board: time-lapse %s not written; the work is saved without it", lapsePath.c_str());
    if (!picfile::SaveWorksImage(imagePath, picture_, fills)) {
        te::logLine("board: could not write %s; the work stays unsaved", imagePath.c_str());
        return false;
    }
    worksHash = h;

    const int total = model_.totalGrids();
    const int filled = total - GetRemainTotal();
    GameDB* db = GameDB::GetInstance();
    if (isPhoto) {
        // The list must be in memory first, or saving it would write it empty.
        db->LoadPhotoDB();
        db->ChangePhoto(imageId, filled);
        db->SavePhotoDB();
        return true;
    }
    const Works_s record = db->ChangeImage(imageId, total, filled);
    db->Save();
    if (filled >= total && record.completeTimes == 1) {
        firstCompleted = true;
        if (game) game->tjCompletedImage(imageId);
    }
    return true;
}

void DrawPanel::OnBtnBack()
{
    // A board that could not load closes itself on its first frame.
    if (closing_ || !loaded_) return;
    const bool changed = SaveWorksData();
    // No input after this: a fill during the slide-out would never be saved.
    closing_ = true;
    gestures_.ClearFingers();
    gestures_.ClearTapPending();
    if (game) game->CloseDrawPanel(imageId, changed || savedAtShare, firstCompleted);
}

void DrawPanel::OnBtnShare()
{
    if (closing_ || !loaded_) return;
    const bool saved = SaveWorksData();
    if (saved) savedAtShare = true;
    if (game) {
        game->ShareWork(imageId, saved, isPhoto);
        game->tjEvent("ui:share:draw");
    }
}

bool DrawPanel::SaveWithoutClosing(bool appEnding)
{
    if (appEnding) appEnding_ = true;
    const bool saved = SaveWorksData();
    if (saved) savedAtShare = true;
    return saved;
}

void DrawPanel::onExit()
{
    if (firstCompleted && !appEnding_ && game) {
        GameDB* db = GameDB::GetInstance();
        if (db->praiseDone == 0 && db->completedCount > 2) game->ShowRatingPrompt();
    }
    te::Node::onExit();
}
