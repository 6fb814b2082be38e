#include "photo/MakeMainPanel.h"

#include "content/GameConfig.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "photo/MakeTabFrame.h"
#include "photo/PhotoPanel.h"

namespace {

constexpr float kTitleSize = 35, kSmallestTitle = 26;
// From the card's top-left corner, in the art's points.
constexpr float kTitleLeft = 20, kTitleTop = 20;

// One entry of the header: its art with a title in the corner. titleWidth is
// the art's free space left of its picture: a title that is wider at the
// usual size is drawn smaller, and wraps only when even the smallest size
// does not fit one line.
void addEntry(te::Node* header, const char* image, const char* name, int tag, int textId, float titleWidth,
              te::Vec2 at)
{
    te::Sprite* entry = te::Sprite::create(image);
    if (!entry) return;
    entry->setName(name);
    entry->setTag(tag);
    entry->setPosition(at);
    te::Label* title =
        te::Label::createWithSystemFont(GameConfig::GetInstance()->GetText(textId), "", kTitleSize);
    if (title) {
        title->setName("title");
        for (float size = kTitleSize; title->getContentSize().width > titleWidth && size > kSmallestTitle;)
            title->setSystemFontSize(--size);
        if (title->getContentSize().width > titleWidth) title->setDimensions(titleWidth, 0);
        // White alone is too faint on the light end of the cards' gradients.
        title->enableShadow(te::Color4B(0, 0, 0, 130), te::Size(2, -2));
        title->setAnchorPoint(te::Vec2(0, 1));
        title->setPosition(kTitleLeft, entry->getContentSize().height - kTitleTop);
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
    const photo::MakeTabFrame frame = photo::PlaceMakeTab(te::Director::instance().getWinSize().width);
    // The free widths end a little before the cards' pictures: the heart's grid
    // starts 360 points in, the photo's square 420.
    addEntry(header, "draw/ui_make_2.png", "make_editor", PhotoPanel::kEditorEntryTag, 810, 324,
             frame.editorEntry);
    addEntry(header, "draw/ui_make_1.png", "make_photo", PhotoPanel::kCameraEntryTag, 811, 384,
             frame.cameraEntry);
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
