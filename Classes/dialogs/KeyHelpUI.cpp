#include "dialogs/KeyHelpUI.h"

#include "content/GameConfig.h"
#include "dialogs/WindowBox.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

#include <algorithm>

namespace {

constexpr float kCardWidth = 660;
constexpr float kMargin = 30;
constexpr float kKeysWidth = 230;
constexpr float kRowGap = 14;
constexpr float kTitleSize = 40;
constexpr float kRowSize = 26;
const te::Color4B kInk(88, 42, 6, 255);
const te::Color4B kKeyInk(40, 40, 40, 255);

} // namespace

const std::vector<KeyHelpUI::Row>& KeyHelpUI::Rows()
{
    // One group a line.
    static const std::vector<Row> rows = {
        {"1 … 9, 0", 821},      {"[ ]", 822},         {"B H Z", 823},          {"+ − Home", 824},
        {"← ↑ → ↓ Space", 825}, {"Ctrl+S, Esc", 826}, {"F11, Alt+Enter", 827}, {"PgUp PgDn Enter", 828},
        {"? F1", 829},          {"/ Ctrl+F", 980},
    };
    return rows;
}

KeyHelpUI* KeyHelpUI::create()
{
    return te::createAutoreleased<KeyHelpUI>();
}

bool KeyHelpUI::init()
{
    DialogDef def;
    def.backdrop = DialogDef::Backdrop::Dark;
    def.alpha = DialogDef::kDimAlpha;
    def.backKey = DialogDef::BackKey::Close;
    if (!DialogBase::init(def)) return false;
    setName("key_help_ui");
    setPosition(VisibleWindow().centre());
    GameConfig* config = GameConfig::GetInstance();

    // Rows first, top down from 0, to learn the card's height.
    auto* rows = te::Node::create();
    float y = 0;
    auto* title =
        te::Label::createWithSystemFont(config->GetText(kTitleTextId), "", kTitleSize,
                                        te::Size(kCardWidth - 2 * kMargin, 0), te::TextHAlignment::Center);
    title->setName("title");
    title->setTextColor(kInk);
    title->setAnchorPoint(te::Vec2(0, 1));
    title->setPosition(te::Vec2(kMargin, y));
    rows->addChild(title);
    y -= title->getContentSize().height + 2 * kRowGap;
    int index = 0;
    for (const Row& row : Rows()) {
        auto* keys = te::Label::createWithSystemFont(row.keys, "", kRowSize, te::Size(kKeysWidth, 0));
        keys->setTextColor(kKeyInk);
        keys->setAnchorPoint(te::Vec2(0, 1));
        keys->setPosition(te::Vec2(kMargin, y));
        keys->setName("keys" + std::to_string(index));
        rows->addChild(keys);
        const float textWidth = kCardWidth - 3 * kMargin - kKeysWidth;
        auto* what = te::Label::createWithSystemFont(config->GetText(row.textId), "", kRowSize,
                                                     te::Size(textWidth, 0));
        what->setTextColor(kInk);
        what->setAnchorPoint(te::Vec2(0, 1));
        what->setPosition(te::Vec2(2 * kMargin + kKeysWidth, y));
        what->setName("text" + std::to_string(index));
        rows->addChild(what);
        y -= std::max(keys->getContentSize().height, what->getContentSize().height) + kRowGap;
        ++index;
    }
    const float height = -y + kMargin * 2 - kRowGap;
    auto* card = te::ColorLayer::create(te::Color4B(255, 255, 255, 255), kCardWidth, height);
    card->setName("card");
    card->setPosition(te::Vec2(-kCardWidth * 0.5f, -height * 0.5f));
    addChild(card);
    rows->setPosition(te::Vec2(0, height - kMargin));
    card->addChild(rows);

    // A tap anywhere, or the keys that opened it, put it away.
    auto* touch = te::TouchListenerOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](te::Touch*, te::Event*) { return !IsClosing(); };
    touch->onTouchEnded = [this](te::Touch*, te::Event*) { Close(); };
    te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(touch, this);
    auto* keys = te::KeyListener::create();
    keys->onKeyPressed = [this](te::KeyCode code, te::Event* event) {
        if (IsClosing() || (code != te::KeyCode::Question && code != te::KeyCode::F1)) return;
        event->stopPropagation();
        Close();
    };
    te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}
