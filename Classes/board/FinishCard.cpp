#include "board/FinishCard.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scale9Sprite.h"

#include <algorithm>
#include <vector>

namespace {

// The card in points at scale 1, centred on the window; a window too small
// for it shrinks it whole.
constexpr float kCardW = 640, kCardH = 980;
constexpr float kPraiseW = 580, kPraiseSize = 42, kSmallestPraise = 32;
constexpr float kReplaySide = 460, kReplayY = 110, kMatSide = kReplaySide + 24;
// The praise stands on the mat, a long one wrapping upwards.
constexpr float kPraiseBottom = kReplayY + kMatSide * 0.5f + 18;
constexpr float kButtonW = 440, kButtonH = 84;
// A title keeps this much air at each end, beside the button's rounded caps;
// a long one is drawn smaller rather than crowding them.
constexpr float kTitleAir = 60, kTitleSize = 36, kSmallestTitle = 26;
constexpr uint8_t kBackdropAlpha = 180;
const te::Color4B kBrown(88, 42, 6, 255);

float CardScale(te::Size window)
{
    return std::min({1.0f, (window.height - 40) / kCardH, (window.width - 20) / kCardW});
}

} // namespace

FinishCard* FinishCard::create(const FinishCardDef& def, const picfile::PictureData& picture,
                               const picfile::LapsePlan& plan)
{
    if (picture.width <= 0 || picture.height <= 0 || plan.first.size() != picture.cells.size())
        return nullptr;
    FinishCard* card = new FinishCard();
    card->picture_ = picture;
    card->frames_ = std::make_unique<picfile::LapseFrames>(card->picture_, plan);
    if (!card->init(def)) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

FinishCard::~FinishCard() = default;

te::Rect FinishCard::ReplayBox(te::Size window, int cols, int rows)
{
    const float s = CardScale(window);
    const float cell = kReplaySide / float(std::max({cols, rows, 1}));
    const float w = float(cols) * cell * s, h = float(rows) * cell * s;
    const float cx = window.width * 0.5f, cy = window.height * 0.5f + kReplayY * s;
    return te::Rect(cx - w * 0.5f, cy - h * 0.5f, w, h);
}

bool FinishCard::init(const FinishCardDef& def)
{
    if (!te::Node::init()) return false;
    def_ = def;
    setName(kName);
    const te::Size win = def.window;
    setContentSize(win);

    texture_ = te::Texture::createFromRGBA(frames_->Rgba().data(), frames_->Width(), frames_->Height());
    if (!texture_) return false;
    texture_->setAliasTexParameters();

    te::ColorLayer* backdrop =
        te::ColorLayer::create(te::Color4B(0, 0, 0, kBackdropAlpha), win.width, win.height);
    backdrop->setOpacity(0);
    backdrop->runAction(te::FadeTo::create(kRiseSeconds, kBackdropAlpha));
    addChild(backdrop);

    content_ = te::Node::create();
    content_->setName("card");
    content_->setScale(CardScale(win));
    const te::Vec2 home(win.width * 0.5f, win.height * 0.5f);
    content_->setPosition(home - te::Vec2(0, win.height));
    content_->runAction(te::EaseOut::create(te::MoveTo::create(kRiseSeconds, home), 3.0f));
    addChild(content_);

    if (auto* panel = te::ui::Scale9Sprite::create()) {
        panel->setImage("res/ui_dialog_bg.png");
        panel->setScale9Enabled(true);
        panel->setCapInsets(te::Rect(40, 40, 40, 40));
        panel->setPreferredSize(te::Size(kCardW, kCardH));
        panel->setName("panel");
        content_->addChild(panel);
    }
    if (te::Label* praise = te::Label::createWithSystemFont(def.praise, "", kPraiseSize)) {
        // A line a little smaller reads better than two that crowd the card's top.
        for (float size = kPraiseSize; praise->getContentSize().width > kPraiseW && size > kSmallestPraise;)
            praise->setSystemFontSize(--size);
        praise->setDimensions(kPraiseW, 0);
        praise->setHorizontalAlignment(te::TextHAlignment::Center);
        praise->setName("praise");
        praise->setTextColor(kBrown);
        praise->setAnchorPoint(te::Vec2(0.5f, 0));
        praise->setPosition(te::Vec2(0, kPraiseBottom));
        content_->addChild(praise);
    }
    const float cell = kReplaySide / float(std::max(frames_->Width(), frames_->Height()));
    te::ColorLayer* mat =
        te::ColorLayer::create(te::Color4B(236, 249, 255, 255), kReplaySide + 24, kReplaySide + 24);
    mat->setPosition(te::Vec2(-(kReplaySide + 24) * 0.5f, kReplayY - (kReplaySide + 24) * 0.5f));
    content_->addChild(mat);
    te::Sprite* replay = te::Sprite::createWithTexture(texture_.get());
    if (!replay) return false;
    replay->setName("replay");
    replay->setScale(cell);
    replay->setPosition(te::Vec2(0, kReplayY));
    content_->addChild(replay);

    const float top = def.offerNext ? -220.0f : -260.0f, gap = def.offerNext ? 100.0f : 120.0f;
    float y = top;
    std::vector<te::ui::Button*> buttons;
    if (def.offerNext) {
        buttons.push_back(AddButton("next", "res/ui2_btn_yellow.png", def.nextText, y, def.onNext));
        y -= gap;
    }
    buttons.push_back(AddButton("share", "res/ui2_btn_yellow.png", def.shareText, y, def.onShare));
    y -= gap;
    buttons.push_back(AddButton("close", "res/ui2_btn_white.png", def.closeText, y, [this] { Close(); }));
    // One size for the titles: the one the longest needs to keep its air.
    float titleSize = kTitleSize;
    for (te::ui::Button* button : buttons)
        if (te::Label* title = button ? button->getTitleRenderer() : nullptr)
            while (title->getContentSize().width > kButtonW - 2 * kTitleAir && titleSize > kSmallestTitle)
                button->setTitleFontSize(--titleSize);
    for (te::ui::Button* button : buttons)
        if (button) button->setTitleFontSize(titleSize);

    // Modal over the board: every touch stops here, the back key closes it.
    auto* touch = touch_ = te::TouchListenerOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [](te::Touch*, te::Event*) { return true; };
    te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(touch, this);
    auto* keys = keys_ = te::KeyListener::create();
    keys->onKeyPressed = [this](te::KeyCode code, te::Event* e) {
        // The key help belongs to the game scene, over the card as over the board.
        if (code == te::KeyCode::Question || code == te::KeyCode::F1) return;
        e->stopPropagation();
        if (code == te::KeyCode::Back) Close();
    };
    te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, this);
    scheduleUpdate();
    return true;
}

te::ui::Button* FinishCard::AddButton(const char* name, const char* image, const std::string& text, float y,
                                      std::function<void()> onClick)
{
    te::ui::Button* button = te::ui::Button::create(image);
    if (!button) return nullptr;
    button->setName(name);
    button->setScale9Enabled(true);
    button->setCapInsets(te::Rect(42, 0, 2, 80));
    button->setContentSize(te::Size(kButtonW, kButtonH));
    button->setPosition(te::Vec2(0, y));
    button->setTitleText(text);
    button->setTitleFontSize(kTitleSize);
    button->setTitleColor(te::Color3B(kBrown.r, kBrown.g, kBrown.b));
    button->addClickEventListener([this, onClick](te::Ref*) {
        if (!closing_ && onClick) onClick();
    });
    content_->addChild(button);
    return button;
}

void FinishCard::update(float dt)
{
    if (closing_) return;
    clock_ += dt;
    const picfile::CellBox changed =
        frames_->AdvanceTo(frames_->StepAt(double(clock_ - kRiseSeconds), kReplaySeconds));
    if (!changed.empty()) {
        // Whole rows of the changed box: the texture takes a block of its own width.
        const int w = frames_->Width();
        const uint8_t* rows = frames_->Rgba().data() + size_t(changed.y0) * size_t(w) * 4;
        texture_->updateWithData(rows, 0, changed.y0, w, changed.y1 - changed.y0 + 1);
    }
}

void FinishCard::Close()
{
    if (closing_) return;
    closing_ = true;
    // Gone for the player at once; the node itself goes on the next frame.
    setVisible(false);
    touch_->setEnabled(false);
    keys_->setEnabled(false);
    if (def_.onClose) def_.onClose();
    runAction(te::RemoveSelf::create());
}
