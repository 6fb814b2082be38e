#include "photo/MakeMainPanel.h"

#include "content/GameConfig.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "photo/PhotoPanel.h"

namespace {

// One entry of the header: its art with a title in the corner.
void addEntry(te::Node* header, const char* image, const char* name, int tag, int textId, float x, float y)
{
    te::Sprite* entry = te::Sprite::create(image);
    if (!entry) return;
    entry->setName(name);
    entry->setTag(tag);
    entry->setPosition(x, y);
    te::Label* title = te::Label::createWithSystemFont(GameConfig::GetInstance()->GetText(textId), "", 35);
    if (title) {
        title->setAnchorPoint(te::Vec2(0, 1));
        title->setPosition(20, 280);
        entry->addChild(title);
    }
    header->addChild(entry);
}

} // namespace

MakeMainPanel* MakeMainPanel::create(ScreenNavigator* navigator)
{
    auto* panel = new MakeMainPanel();
    panel->navigator_ = navigator;
    return te::initAutoreleased(panel);
}

bool MakeMainPanel::init()
{
    if (!te::Node::init()) return false;
    setName("make_tab");
    if (auto* page = te::ColorLayer::create(te::Color4B(255, 255, 255, 255))) addChild(page);
    photoPanel = PhotoPanel::create(navigator_);
    if (!photoPanel) return false;
    addChild(photoPanel);
    // The header's entries hang from its top edge.
    te::Node* header = photoPanel->GetHeader();
    const float w = te::Director::instance().getWinSize().width;
    const float top = header->getContentSize().height;
    addEntry(header, "draw/ui_make_2.png", "make_editor", PhotoPanel::kEditorEntryTag, 810, w / 2, top - 190);
    addEntry(header, "draw/ui_make_1.png", "make_photo", PhotoPanel::kCameraEntryTag, 811, w / 2, top - 530);
    return true;
}

void MakeMainPanel::open()
{
    TabPanel::open();
    if (photoPanel) photoPanel->setVisible(true);
}

void MakeMainPanel::close()
{
    TabPanel::close();
    if (photoPanel) photoPanel->setVisible(false);
}

void MakeMainPanel::OnAddPhoto(int photoId)
{
    if (photoPanel) photoPanel->AddPhoto(photoId);
}

void MakeMainPanel::OnChangePhoto(int photoId)
{
    if (photoPanel) photoPanel->OnChangePhoto(photoId);
}

void MakeMainPanel::OnRemovePhoto(int photoId)
{
    if (photoPanel) photoPanel->RemovePhoto(photoId);
}
