#include "galleries/SettingPanel.h"

#include "content/DesignFit.h"
#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "content/Preferences.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/HostServices.h"
#include "dialogs/TutorialUI.h"
#include "engine/platform/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

const char* const kLayout = "res/setting_ui_china.csb";
// "Restore from a backup"
constexpr int kRestoreTextId = 1060;
// On a window wider than a phone the rows take this share of its width, so the
// list reads as a page rather than a strip down the middle.
constexpr float kWideRowShare = 0.6f;

// One row of the tab. A switch row has isOn and setOn; a link row has onTap.
struct SettingRow
{
    const char* node; // the row's node in the layout: holds "btn", "text" and, for switches, "tag"
    bool required;    // a missing optional row is left out without a word
    int textId;       // 0: the layout's own text
    bool (*isOn)();
    void (*setOn)(bool on);
    void (*onTap)(SettingPanel& panel);
};

const SettingRow kRows[] = {
    {"switch1", true, 16, [] { return GameDB::GetInstance()->longPressShakeOff == 0; },
     [](bool on) { GameDB::GetInstance()->EnableLongPressShake(on); }, nullptr},
    {"switch2", true, 17, [] { return GameDB::GetInstance()->lightFillingOff == 0; },
     [](bool on) { GameDB::GetInstance()->EnableLightFillingGrid(on); }, nullptr},
    {"guide", true, 18, nullptr, nullptr, [](SettingPanel& p) { p.OpenTutorial(); }},
    {"facebook", false, 19, nullptr, nullptr,
     [](SettingPanel& p) {
         if (HostServices* s = p.Services()) s->ContactUs();
     }},
    {"praise", false, 15, nullptr, nullptr,
     [](SettingPanel& p) {
         if (HostServices* s = p.Services()) s->Praise();
     }},
    {"switch3", true, Preferences::kClearNumbersTextId,
     [] { return Preferences::GetInstance()->ClearNumbers(); },
     [](bool on) { Preferences::GetInstance()->SetClearNumbers(on); }, nullptr},
    {"switch4", true, Preferences::kSoundTextId, [] { return Preferences::GetInstance()->Sound(); },
     [](bool on) { Preferences::GetInstance()->SetSound(on); }, nullptr},
    {"backup", false, 831, nullptr, nullptr,
     [](SettingPanel& p) {
         if (HostServices* s = p.Services()) s->SaveBackup();
     }},
    {"restore", false, kRestoreTextId, nullptr, nullptr,
     [](SettingPanel& p) {
         if (HostServices* s = p.Services()) s->PickBackup();
     }},
};

void bindRow(SettingPanel& panel, const DialogLayout& layout, const SettingRow& row)
{
    te::Node* node = row.required ? layout.need(row.node) : layout.find(row.node);
    if (!node) return;
    DialogLayout rowLayout(layout.file(), node);
    if (row.textId) rowLayout.setText("text", GameConfig::GetInstance()->GetText(row.textId));
    auto* button = rowLayout.button("btn");
    if (!button) return;
    if (row.isOn) {
        // The mark shows the setting as read now; only the row's own button changes it later.
        te::Node* tag = rowLayout.need("tag");
        if (tag) tag->setVisible(row.isOn());
        button->addClickEventListener([row, tag](te::Ref*) {
            const bool on = !row.isOn();
            row.setOn(on);
            if (tag) tag->setVisible(row.isOn());
        });
    } else if (row.onTap) {
        button->addClickEventListener([&panel, row](te::Ref*) { row.onTap(panel); });
    }
}

// Widens a row of the layout (a node holding a "btn" and what lies on it) by
// grow points: the button stretches about the row's middle, what sits left of
// the middle follows the left edge, what sits right follows the right edge,
// and a wrapping text gets the room that opens.
void widenRow(te::Node* row, float grow)
{
    te::Node* btn = row->getChildByName("btn");
    if (!btn) return;
    const te::Size size = btn->getContentSize();
    btn->setContentSize(te::Size(size.width + grow, size.height));
    for (te::Node* child : row->getChildren()) {
        if (child == btn) continue;
        const float x = child->getPositionX();
        child->setPositionX(x < 0 ? x - grow / 2 : x + grow / 2);
        if (auto* text = dynamic_cast<te::ui::Text*>(child)) {
            const te::Size area = text->getVirtualRenderer()->getDimensions();
            if (area.width > 0) text->setTextAreaSize(te::Size(area.width + grow, area.height));
        }
    }
}

// Every row of the layout to width, never narrower than it was drawn.
void widenRows(te::Node* root, float width)
{
    for (te::Node* row : root->getChildren()) {
        te::Node* btn = row->getChildByName("btn");
        if (!btn) continue;
        const float grow = width - btn->getContentSize().width;
        if (grow > 0) widenRow(row, grow);
    }
}

} // namespace

SettingPanel* SettingPanel::create(HostServices* services)
{
    auto* panel = new SettingPanel();
    panel->services_ = services;
    return te::initAutoreleased(panel);
}

bool SettingPanel::init()
{
    if (!te::Node::init()) return false;
    setName("setting_panel");
    const te::Director& director = te::Director::instance();
    const te::Size win = director.getWinSize();
    setContentSize(win);
    addChild(te::ColorLayer::create(te::Color4B(241, 241, 241, 255), win.width, win.height));
    DialogLayout layout(kLayout);
    if (!layout.root()) return true; // the grey page; the log names the file
    root_ = layout.root();
    root_->setPosition(te::Vec2(win.width * 0.5f, win.height));
    addChild(root_);
    widenRows(root_, kWideRowShare * win.width);
    for (const SettingRow& row : kRows) bindRow(*this, layout, row);
    return true;
}

void SettingPanel::OpenTutorial()
{
    te::Scene* scene = getScene();
    if (!scene) return;
    TutorialUI* tutorial = TutorialUI::create();
    if (!tutorial) {
        te::logLine("settings: the tutorial could not be built");
        return;
    }
    tutorial->ShowCloseButton();
    // On the scene itself, after the game scene, so it lies above everything.
    scene->addChild(tutorial);
}
