// Creation, the top bar, the listeners and the per-frame step of the colouring board.
#include "board/DrawPanel.h"

#include "board/BoardCanvas.h"
#include "engine/render/Renderer.h"

#include "content/GameConfig.h"
#include "content/zbUtil.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"

namespace {
// "This photo picture's file is damaged and cannot be opened."
constexpr int kDamagedPhotoTextId = 852;
} // namespace

DrawPanel::DrawPanel()
    : gestures_(*this), keys_(gestures_, *this),
      touches_([this](const te::Vec2& world) { return TouchStartsOnControls(world); })
{
}

DrawPanel::~DrawPanel() = default;

DrawPanel* DrawPanel::create(int imageId, BoardHost* game, bool isPhoto)
{
    DrawPanel* panel = new DrawPanel();
    panel->isPhoto = isPhoto;
    panel->imageId = imageId;
    panel->game = game;
    te::Director& director = te::Director::instance();
    const te::Size visible = director.getVisibleSize();
    panel->winSize = te::Vec2(visible.width, visible.height);
    panel->setContentSize(visible);
    // Tests and scripts reach the board's widgets by name ("@board/tools/tip").
    panel->setName("board");
    panel->addChild(te::ColorLayer::create(te::Color4B(255, 255, 255, 255), visible.width, visible.height));
    BoardCanvas* canvas = BoardCanvas::create();
    // The tool bar and the palette under it are drawn over the board.
    canvas->SetShownArea([panel](const te::Renderer& r, SDL_Rect& area) {
        SDL_Rect tools, palette;
        if (!OpaqueBox(panel->tools_.Background(), r, tools) ||
            !OpaqueBox(panel->palette_.Background(), r, palette))
            return false;
        const int w = r.outputWidth(), h = r.outputHeight();
        if (tools.x > 0 || tools.x + tools.w < w || palette.x > 0 || palette.x + palette.w < w) return false;
        if (palette.y + palette.h < h || palette.y > tools.y + tools.h) return false;
        area = SDL_Rect{0, 0, w, std::max(0, std::min(tools.y, palette.y))};
        return true;
    });
    panel->boardNode = canvas;
    panel->boardNode->setName("canvas");
    panel->addChild(panel->boardNode);

    auto* touch = te::TouchListenerAllAtOnce::create();
    touch->onTouchesBegan = [panel](const std::vector<te::Touch*>& t, te::Event* e) {
        panel->onTouchesBegan(t, e);
    };
    touch->onTouchesMoved = [panel](const std::vector<te::Touch*>& t, te::Event* e) {
        panel->onTouchesMoved(t, e);
    };
    touch->onTouchesEnded = [panel](const std::vector<te::Touch*>& t, te::Event* e) {
        panel->onTouchesEnded(t, e);
    };
    touch->onTouchesCancelled = [panel](const std::vector<te::Touch*>& t, te::Event* e) {
        panel->onTouchesEnded(t, e);
    };
    te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(touch, panel);
    panel->scheduleUpdate();
    auto* keys = te::KeyListener::create();
    keys->onKeyPressed = [panel](te::KeyCode code, te::Event* e) { panel->OnKeyPressed(code, e); };
    keys->onKeyReleased = [panel](te::KeyCode code, te::Event*) { panel->keys_.OnKeyUp(code); };
    te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, panel);

    panel->InitUI();
    panel->InitWithImageID(imageId);
    panel->autorelease();
    return panel;
}

void DrawPanel::OnKeyPressed(te::KeyCode code, te::Event* e)
{
    // The key help belongs to the game scene, over the board as over the galleries.
    if (code == te::KeyCode::Question || code == te::KeyCode::F1) return;
    // A board that is closing or never loaded leaves the key to no one else.
    e->stopPropagation();
    if (closing_ || failPending_) return;
    if (code != te::KeyCode::Back) {
        if (loaded_) keys_.OnKey(code, static_cast<te::EventKeyboard*>(e)->getModifiers());
        return;
    }
    // Zoomed in, the top bar with its back button has faded away: the key
    // first brings back the whole picture and the bar, so it is never a dead end.
    if (loaded_ && IsZoomedIn()) {
        ScaleToMin();
        return;
    }
    OnBtnBack();
}

bool DrawPanel::IsZoomedIn() const
{
    const float s = boardNode->getScale();
    return s > frame_.minScale && !SameFloat(s, frame_.minScale);
}

void DrawPanel::InitUI()
{
    topBar = te::Node::create();
    topBar->setName("top");
    topBar->setCascadeOpacityEnabled(true);
    topBar->setPosition(winSize.x * 0.5f, winSize.y - TopBarInset(winSize.x, winSize.y));
    addChild(topBar);

    backButton = te::ui::Button::create("res/ui2_btn_back.png");
    if (backButton) {
        backButton->setName("back");
        backButton->setPosition(te::Vec2(100 - winSize.x * 0.5f, 0));
        backButton->addClickEventListener([this](te::Ref*) { OnBtnBack(); });
        topBar->addChild(backButton);
    }
    shareButton = te::ui::Button::create("res/ui2_btn_share1.png");
    if (shareButton) {
        shareButton->setName("share");
        shareButton->setPosition(te::Vec2(winSize.x * 0.5f - 100, 0));
        shareButton->addClickEventListener([this](te::Ref*) { OnBtnShare(); });
        topBar->addChild(shareButton);
    }
    progress_.Build(topBar);
    // Under a picture that fills a phone's width the tools sit to the right, under the thumb;
    // under one bound by a wide window's height, in the middle beneath it.
    const bool centred = WideWindow(winSize.x, winSize.y);
    tools_.Build(this, winSize.x, PaletteBar::kHeight, centred, [this](BoardTool tool) {
        if (closing_ || !loaded_) return;
        OnTool(tool);
    });
}

void DrawPanel::update(float dt)
{
    if (failPending_) {
        // The picture could not be read: the board leaves at once, writing nothing.
        failPending_ = false;
        closing_ = true;
        if (game) game->CloseDrawPanel(imageId, false, false);
        return;
    }
    if (closing_ || !loaded_) return;
    gestures_.Update(dt);
    keys_.Update();
    ReportProgress();
}

void DrawPanel::FailLoad()
{
    loaded_ = false;
    failPending_ = true;
    te::logLine("board: picture %d could not be opened", imageId);
    // A photo picture is the player's own file, never a download still on its way.
    zbUtil::MessageBox(GameConfig::GetInstance()->GetText(isPhoto ? kDamagedPhotoTextId : 302));
}

void DrawPanel::ReportProgress()
{
    const int p = ProgressPercent(model_, isHalf);
    if (progress_.TakeReport(p) && game) game->OnBoardProgress(imageId, p);
}

void DrawPanel::refresh_complete()
{
    if (!isHalf || !loaded_) return;
    progress_.Show(model_.HalfProgressPercent());
}
