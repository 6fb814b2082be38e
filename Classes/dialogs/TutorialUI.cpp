#include "dialogs/TutorialUI.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/WindowBox.h"
#include "engine/platform/Log.h"
#include "engine/platform/Pointer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LayoutLookup.h"
#include "engine/ui/PageView.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kOkTextId = 600;
constexpr int kFirstTitleId = 601; // page k: title 601 + 2k, description 602 + 2k
constexpr int kZoomPage = 1;
// On a computer the zoom page speaks of the wheel, not of a pinch.
constexpr int kZoomWithMouseTextId = 941;
// Without the nodes to place them by, the dots sit this far above the centre.
constexpr float kDotsAboveCentre = 430.f;

std::string guideFile(int index)
{
    return "res/guide" + std::to_string(index + 1) + ".csb";
}

// A player can press it: enabled, taking touches, and shown with every
// ancestor up to the page's root.
bool pressable(const te::ui::Button* button, const te::Node* root)
{
    if (!button->isEnabled() || !button->isTouchEnabled()) return false;
    for (const te::Node* n = button; n; n = n == root ? nullptr : n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

} // namespace

TutorialUI* TutorialUI::create()
{
    return te::createAutoreleased<TutorialUI>();
}

TutorialUI::~TutorialUI()
{
    for (te::ui::Timeline* t : timelines_)
        if (t) t->release();
    for (te::Node* n : roots_)
        if (n) n->release();
}

bool TutorialUI::init()
{
    DialogDef def;
    def.backdrop = DialogDef::Backdrop::Dark;
    def.alpha = DialogDef::kDarkAlpha;
    def.backKey = DialogDef::BackKey::Nothing;
    if (!DialogBase::init(def)) return false;
    setName("tutorial");

    const WindowBox box = VisibleWindow();
    pageView_ = te::ui::PageView::create();
    if (!pageView_) return false;
    pageView_->setName("pages");
    pageView_->setPosition(box.origin);
    pageView_->setContentSize(box.size);
    pageView_->setIndicatorEnabled(true);
    pageView_->setIndicatorIndexNodesTexture("res/page_index_tag.png");
    // On the white card: the page shown in the titles' ink, the others pale.
    pageView_->setIndicatorSelectedIndexColor(te::Color3B(88, 42, 6));
    pageView_->setIndicatorIndexNodesColor(te::Color3B(210, 210, 210));
    pageView_->addEventListener(
        [this](te::Ref*, te::ui::PageView::EventType) { OnShowPage(pageView_->getCurrentPageIndex()); });
    addChild(pageView_);

    bool okUsable = false;
    for (int i = 0; i < kPageCount; ++i) okUsable = addPage(i);
    pageView_->setIndicatorPosition(
        te::Vec2(box.size.width * 0.5f, box.size.height * 0.5f + DotsAboveCentre()));
    // The last page's OK is the first-run player's only way out.
    if (!okUsable) ShowCloseButton();
    OnShowPage(0);
    return true;
}

bool TutorialUI::addPage(int index)
{
    const WindowBox box = VisibleWindow();
    auto* page = te::ui::Layout::create();
    page->setName("page" + std::to_string(index + 1));
    page->setContentSize(box.size);
    pageView_->addPage(page);

    te::ui::LayoutDocument doc;
    te::Node* root = nullptr;
    te::ui::Timeline* timeline = nullptr;
    if (te::ui::loadLayoutDocument(guideFile(index), doc) && doc.root) {
        root = doc.root.get();
        if (!doc.timelines.empty()) timeline = doc.timelines.front().get();
    }
    // A page that did not load stays empty, and its slot keeps the indices in step.
    if (!root) {
        roots_.push_back(nullptr);
        timelines_.push_back(nullptr);
        return false;
    }
    root->retain();
    roots_.push_back(root);
    if (!timeline) {
        te::logLine("%s: no timeline", guideFile(index).c_str());
        timeline = te::ui::Timeline::create("", 60, 0, {});
        timeline->setRoot(root);
    }
    timeline->retain();
    timelines_.push_back(timeline);
    timeline->gotoFrameAndPause(0);

    root->setPosition(te::Vec2(box.size.width * 0.5f, box.size.height * 0.5f));
    page->addChild(root);

    DialogLayout layout(guideFile(index), root);
    // The guide picture is pixel art: nearest filtering for it and for every image its timeline swaps in.
    if (auto* image = dynamic_cast<te::Sprite*>(layout.need("phone/mask/image")))
        if (te::Texture* t = image->getTexture()) t->setAliasTexParameters();
    for (const te::ui::Timeline::Track& track : timeline->getTracks()) {
        if (track.property != te::ui::Timeline::Property::Image || track.node != "phone/mask/image") continue;
        for (const te::ui::Timeline::Key& key : track.keys)
            if (te::Texture* t = te::TextureCache::instance().addImage(key.image)) t->setAliasTexParameters();
    }
    GameConfig* config = GameConfig::GetInstance();
    layout.setText("title", config->GetText(kFirstTitleId + 2 * index));
    const bool wheel = index == kZoomPage && te::primaryPointer() == te::Pointer::Mouse;
    layout.setText("desc", config->GetText(wheel ? kZoomWithMouseTextId : kFirstTitleId + 1 + 2 * index));
    if (index != kPageCount - 1) return true;
    te::ui::Button* ok = layout.button("btn_ok");
    if (!ok) return false;
    ok->setTitleText(config->GetText(kOkTextId));
    BindClick(ok, [this] { OnBtnOk(); });
    if (pressable(ok, root)) return true;
    te::logLine("%s: node \"btn_ok\" cannot be pressed", guideFile(index).c_str());
    return false;
}

float TutorialUI::DotsAboveCentre() const
{
    // Inside the card, between its title and its picture: on the card they
    // are seen, and there they cover nothing of any page, whichever title
    // takes two lines.
    float titleBottom = 0, pictureTop = 0;
    bool found = false;
    for (te::Node* root : roots_) {
        te::Node* title = root ? te::ui::findNode(root, "title") : nullptr;
        te::Node* picture = root ? te::ui::findNode(root, "phone") : nullptr;
        if (!title || !picture) continue;
        const float t = title->getBoundingBox().getMinY(), p = picture->getBoundingBox().getMaxY();
        titleBottom = found ? std::min(titleBottom, t) : t;
        pictureTop = found ? std::max(pictureTop, p) : p;
        found = true;
    }
    return found && titleBottom > pictureTop ? (titleBottom + pictureTop) * 0.5f : kDotsAboveCentre;
}

te::ui::Timeline* TutorialUI::GetTimeline(int index) const
{
    return index >= 0 && index < int(timelines_.size()) ? timelines_[index] : nullptr;
}

void TutorialUI::OnShowPage(int index)
{
    if (index == playingPage_ || index < 0 || index >= kPageCount) return;
    if (te::ui::Timeline* old = GetTimeline(playingPage_)) {
        if (te::Node* oldRoot = roots_[playingPage_]) oldRoot->stopAction(old);
        old->gotoFrameAndPause(0);
    }
    playingPage_ = index;
    te::ui::Timeline* now = GetTimeline(index);
    te::Node* root = roots_[index];
    if (!now || !root) return;
    now->gotoFrameAndPlay(0, true);
    root->runAction(now);
}

void TutorialUI::OnBtnOk()
{
    GameDB* db = GameDB::GetInstance();
    if (db->tutorialShown == 0) {
        db->tutorialShown = 1;
        db->Save();
    }
    Close();
}

void TutorialUI::ShowCloseButton()
{
    SetBackKey(DialogDef::BackKey::Close);
    if (closeButtonShown_) return;
    closeButtonShown_ = true;
    auto* close = te::ui::Button::create("res/ui2_btn_close.png");
    if (!close) return;
    close->setName("btn_close");
    const WindowBox box = VisibleWindow();
    const te::Vec2 c = box.centre();
    close->setPosition(te::Vec2(c.x - 280, c.y + 520));
    BindClick(close, [this] { Close(); });
    addChild(close, 1);
}
