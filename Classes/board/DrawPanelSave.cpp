// Saving the work, back and share, and the rating offer on leaving.
#include "board/DrawPanel.h"
#include "board/WorkSave.h"

#include "content/GameDB.h"
#include "content/SaveNotice.h"
#include "picture/ChangeHash.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <string>

bool DrawPanel::SaveWorksData()
{
    if (!canSave || !loaded_) return false;
    // Every save first tries the works a full disk kept from before.
    board::UnsavedWorks& unsaved = board::UnsavedWorks::Instance();
    unsaved.Retry(imageId, isPhoto);
    const std::vector<uint8_t>& fills = model_.fillColorNums();
    const uint32_t h = picfile::ChangeHash(fills);
    if (h == worksHash) return false;

    board::WorkToSave work;
    work.imageId = imageId;
    work.photo = isPhoto;
    work.picture = picture_;
    work.fills = fills;
    work.lapseCells = lapse_.CellCount();
    work.lapse = lapse_.Changes();
    work.total = model_.totalGrids();
    work.filled = work.total - GetRemainTotal();
    const board::SaveResult result =
        board::WriteWork(*GameDB::GetInstance(), te::FileUtils::instance().writablePath(), work);
    // The hash follows only a complete save, so a failed one is tried again
    // at the next back or share, and the fills live on after the board.
    if (!result.saved) {
        unsaved.Keep(std::move(work));
        return false;
    }
    unsaved.Forget(imageId, isPhoto);
    if (unsaved.Count() == 0) zbUtil::NoteSaveSucceeded();
    worksHash = h;
    if (result.firstCompleted) {
        firstCompleted = true;
        if (game) game->tjCompletedImage(imageId);
    }
    return true;
}

// Saves first, then blocks input, then reports to the game. A failed save does not keep the board
// open.
void DrawPanel::OnBtnBack()
{
    // A board that could not load closes itself on its first frame.
    if (closing_ || !loaded_) return;
    const bool changed = SaveWorksData();
    // No input after this: a fill during the slide-out would never be saved.
    closing_ = true;
    gestures_.ClearFingers();
    gestures_.ClearTapPending();
    // A work saved by sharing is unchanged by now, so changed is false; savedAtShare still tells
    // the game that this visit stored something.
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

// Saves as share does but opens nothing. appEnding_ is only raised here, not lowered, so a later
// call with false does not bring the rating prompt back.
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
        // The prompt needs a first completion in this visit, more than two completed pictures in
        // the database and praiseDone still at 0.
        GameDB* db = GameDB::GetInstance();
        if (db->praiseDone == 0 && db->completedCount > 2) game->ShowRatingPrompt();
    }
    te::Node::onExit();
}
