// Saving the work, the progress figure, back, share and the finishing text.
#include "board/DrawPanel.h"
#include "board/WorkSave.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "content/SaveNotice.h"
#include "picture/ChangeHash.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/text/Label.h"

#include <string>

namespace {

constexpr int kFinishTextId = 814;

} // namespace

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

void DrawPanel::refresh_complete()
{
    if (!isHalf || !loaded_) return;
    const int p = model_.HalfProgressPercent();
    if (p == percentShown_) return;
    percentShown_ = p;
    percentText_ = std::to_string(p) + "%";
    if (percentLabel) percentLabel->setString(percentText_);
    if (progressFill) {
        const float h = float(int(float(p * 60) * 0.01f));
        progressFill->setTextureRect(te::Rect(0, 60 - h, 60, h));
    }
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

void DrawPanel::PlayFinishText()
{
    const float bw = frame_.boardW, bh = frame_.boardH;
    te::Label* label =
        te::Label::createWithSystemFont(GameConfig::GetInstance()->GetText(kFinishTextId), "", 100);
    label->setTextColor(te::Color4B(0, 0, 0, 255));
    label->setPosition(te::Vec2(-2 * bw, bh));
    boardNode->addChild(label);
    label->runAction(
        te::Sequence::create({te::DelayTime::create(0.4f), te::MoveTo::create(0.5f, te::Vec2(bw * 0.5f, bh)),
                              te::DelayTime::create(2.0f), te::MoveTo::create(0.5f, te::Vec2(2 * bw, bh)),
                              te::RemoveSelf::create()}));
}
