#include "shell/Game.h"

#include "board/DrawPanel.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "platform/MainThread.h"

#include <string>

namespace {

// A back pressed while the opening slide still runs would let that slide's
// hide fire after the return slide: an empty screen. The slides share a tag,
// and each new one stops the one before, so the last call wins.
void runSlide(te::Node* node, te::Action* action)
{
    node->stopAllActionsByTag(Game::kSlideActionTag);
    action->setTag(Game::kSlideActionTag);
    node->runAction(action);
}

te::Action* slideOutLeft()
{
    return te::Sequence::create(
        {te::MoveBy::create(Game::kSlideSeconds, te::Vec2(-150, 0)), te::Hide::create()});
}

} // namespace

void Game::DoShowDrawPanel(int imageId, bool isPhoto)
{
    TINTABEL_ASSERT_MAIN_THREAD();
    if (board_) return;
    if (!SlideBoardIn(imageId, isPhoto)) return;
    if (te::Node* panel = GetCurrentPanelNode()) runSlide(panel, slideOutLeft());
    if (menu_) runSlide(menu_, slideOutLeft());
}

bool Game::SlideBoardIn(int imageId, bool isPhoto)
{
    const float w = te::Director::instance().getWinSize().width;
    DrawPanel* board = DrawPanel::create(imageId, this, isPhoto);
    if (!board) return false;
    board_ = board;
    boardIsPhoto_ = isPhoto;
    board->setPosition(w, 0);
    addChild(board, 10);
    runSlide(board, te::EaseOut::create(te::MoveTo::create(kSlideSeconds, te::Vec2(0, 0)), 3.0f));
    return true;
}

std::string Game::WindowTitle(int percent)
{
    if (percent < 0) return "Tintabel";
    return "Tintabel — " + std::to_string(percent) + " %";
}

void Game::DoOnBoardProgress(int, int percent)
{
    if (board_) te::Director::instance().setWindowTitle(WindowTitle(percent));
}

void Game::DoCloseDrawPanel(int imageId, bool refresh, bool)
{
    TINTABEL_ASSERT_MAIN_THREAD();
    if (!board_) return;
    const float w = te::Director::instance().getWinSize().width;
    LeaveBoard(imageId, refresh, te::Vec2(w, 0));
    SlidePanelBack();
}

void Game::DoOpenNextPicture(int imageId, bool refresh, bool, int nextId, bool nextIsPhoto)
{
    TINTABEL_ASSERT_MAIN_THREAD();
    if (!board_) return;
    // The finished board goes out to the left as the next one comes in from
    // the right; the galleries stay away.
    const float w = te::Director::instance().getWinSize().width;
    LeaveBoard(imageId, refresh, te::Vec2(-w, 0));
    if (!SlideBoardIn(nextId, nextIsPhoto)) SlidePanelBack();
}

void Game::LeaveBoard(int imageId, bool refresh, te::Vec2 away)
{
    te::Director::instance().setWindowTitle(WindowTitle(-1));
    DrawPanel* board = board_;
    board_ = nullptr;
    runSlide(board, te::Sequence::create({te::EaseOut::create(te::MoveTo::create(kSlideSeconds, away), 3.0f),
                                          te::RemoveSelf::create()}));
    // Once the board is gone, the textures only it showed (its preview, the
    // art of a picture never opened again) leave the cache with it.
    runAction(te::Sequence::create(
        {te::DelayTime::create(kSlideSeconds + kSweepDelaySeconds),
         te::CallFunc::create([] { te::TextureCache::instance().removeUnusedTextures(); })}));
    if (refresh) {
        if (boardIsPhoto_)
            RefreshPhoto(imageId);
        else
            RefreshImage(imageId, false);
    }
}

void Game::SlidePanelBack()
{
    // Eased as the board's slide is: the board's left edge then never runs
    // ahead of the panel's right edge, so no gap opens between them.
    auto slideBack = te::EaseOut::create(te::MoveTo::create(kSlideSeconds, te::Vec2(0, 0)), 3.0f);
    if (te::Node* panel = GetCurrentPanelNode()) {
        panel->setVisible(true);
        runSlide(panel, slideBack->clone());
    }
    if (menu_) {
        menu_->setVisible(true);
        runSlide(menu_, slideBack->clone());
    }
}

void Game::SaveOpenBoard(bool appEnding)
{
    if (board_) board_->SaveWithoutClosing(appEnding);
}
