// The category gallery over the home gallery: which tiles it builds and
// when, what a touch opens, downloads of twins, refreshes and closing.
#include "HomeRig.h"

#include "content/GameDB.h"
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TileGrid.h"
#include "galleries/TypeImagesPanel.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace hometest;
constexpr int kTall = 1280;

TypeImagesPanel* Open(HomeRig& rig, int typeId)
{
    rig.panel->ShowAllImagesWithType(typeId);
    rig.Frames(1);
    return rig.panel->GetTypePanel();
}

// Window point (top-left origin) of an item's tile centre.
te::Vec2 TileWindow(TypeImagesPanel* p, int item)
{
    // Tile centres are given in the scroll view's inner container.
    te::Node* inner = p->GetGrid()->getParent();
    return te::Director::instance().worldToWindow(
        inner->convertToWorldSpace(p->GetGeometry().TileCentre(item)));
}

std::vector<int> Built(TypeImagesPanel* p)
{
    std::vector<int> out;
    for (size_t i = 0; i < p->GetItems().size(); ++i)
        if (p->GetItems()[i].state == TypeImagesPanel::ITEM_CREATED) out.push_back(int(i));
    return out;
}

void Tap(HomeRig& rig, te::Vec2 at)
{
    rig.session.script().tap(at);
    rig.session.runScript();
}

TEST(TypeImages, OpensWithItsFirstScreenOnceAndTheRowBelowAtThePace)
{
    HomeRig rig(StandardCatalogue(), false, nullptr, kTall);
    TypeImagesPanel* p = Open(rig, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetTitle()->getString(), "Food");
    ASSERT_EQ(p->GetItems().size(), 20u);
    // 720 × 1280: two columns, four rows on the first screen.
    EXPECT_EQ(Built(p), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // "more" again while it is open opens nothing more.
    rig.panel->ShowAllImagesWithType(2);
    rig.panel->ShowAllImagesWithType(1);
    EXPECT_EQ(rig.panel->GetTypePanel(), p);
    // The row below comes one tile every fifth frame.
    rig.Frames(4);
    EXPECT_EQ(Built(p).size(), 9u);
    rig.Frames(5);
    EXPECT_EQ(Built(p).size(), 10u);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(int(p->GetItems()[i].record->imageId), 20901 + int(i));
}

TEST(TypeImages, AFlingToTheEndLeavesNoEmptyCellInView)
{
    HomeRig rig(StandardCatalogue(), false, nullptr, kTall);
    TypeImagesPanel* p = Open(rig, 2);
    // One jump: a fling's frame that passes many rows at once.
    p->GetView()->jumpToBottom();
    rig.Frames(5 * 12);
    const te::ui::ItemRange seen = p->GetGrid()->visibleItems();
    EXPECT_EQ(seen.last, 20);
    for (int i = seen.first; i < seen.last; ++i) {
        EXPECT_EQ(p->GetItems()[size_t(i)].state, TypeImagesPanel::ITEM_CREATED) << i;
        EXPECT_NE(p->GetGrid()->tileOf(i)->getChildByName("image"), nullptr) << i;
    }
}

TEST(TypeImages, ATapOpensTheBoardTheWorkDialogOrSaysNotReady)
{
    Catalogue c = StandardCatalogue();
    c.withoutThumbnail.insert(20903);
    HomeRig rig(c, false, nullptr, kTall);
    GameDB::GetInstance()->ChangeImage(20902, 100, 3);
    rig.fetch.asks.clear(); // the home gallery's own asks
    TypeImagesPanel* p = Open(rig, 2);
    Tap(rig, TileWindow(p, 0));
    Tap(rig, TileWindow(p, 1));
    Tap(rig, TileWindow(p, 2));
    EXPECT_EQ(rig.host.log.Lines(), (std::vector<std::string>{"ShowDrawPanel 20901 0", "ShowUI 5 20902"}));
    // Still loading: the mark answers and the tap waits for the picture.
    EXPECT_TRUE(rig.messages.empty());
    EXPECT_EQ(p->GetAwaited(), 2);
    // Only the missing file is asked for.
    EXPECT_EQ(rig.fetch.asks, (std::vector<std::string>{"png 20903"}));
    // Given up: the tile says so with a retry mark, and a tap with the message and a new ask.
    rig.fetch.failed(20903);
    EXPECT_EQ(p->GetItems()[2].state, TypeImagesPanel::ITEM_FAILED);
    EXPECT_EQ(p->GetAwaited(), -1);
    Tap(rig, TileWindow(p, 2));
    EXPECT_EQ(rig.messages.size(), 1u);
    EXPECT_EQ(rig.fetch.asks, (std::vector<std::string>{"png 20903", "png 20903"}));
    EXPECT_EQ(p->GetItems()[2].state, TypeImagesPanel::ITEM_DOWNLOADING);
    // In at last, after a tap that waits: it opens by itself.
    Tap(rig, TileWindow(p, 2));
    rig.Deliver(20903);
    rig.fetch.ready(20903);
    rig.Frames(10);
    EXPECT_EQ(rig.host.log.Lines(),
              (std::vector<std::string>{"ShowDrawPanel 20901 0", "ShowUI 5 20902", "ShowDrawPanel 20903 0"}));
    // The title bar, even over a row scrolled under it, presses nothing; nor the margin.
    p->GetView()->setInnerContainerPosition(p->GetView()->getInnerContainerPosition() + te::Vec2(0, 200));
    rig.Frames(1);
    rig.host.log.Clear();
    Tap(rig, te::Vec2(200, 45));
    Tap(rig, te::Vec2(20, 600));
    EXPECT_TRUE(rig.host.log.calls.empty());
}

TEST(TypeImages, BothTwinsOfADownloadedPictureAreBuiltAndRefreshed)
{
    Catalogue c;
    c.types = {"3,503,Twins,1"};
    c.pictures[3] = {30901, 30902, 30901, 30903};
    c.withoutThumbnail = {30901};
    HomeRig rig(c, false, nullptr, kTall);
    TypeImagesPanel* p = Open(rig, 3);
    EXPECT_EQ(p->GetItems()[0].state, TypeImagesPanel::ITEM_DOWNLOADING);
    EXPECT_EQ(p->GetItems()[2].state, TypeImagesPanel::ITEM_DOWNLOADING);
    rig.Deliver(30901);
    rig.fetch.ready(30901);
    rig.Frames(10);
    for (int i : {0, 2}) {
        EXPECT_EQ(p->GetItems()[size_t(i)].state, TypeImagesPanel::ITEM_CREATED);
        EXPECT_NE(p->GetGrid()->tileOf(i)->getChildByName("image"), nullptr);
    }
    // Completed: the mark on both twins, at one place.
    GameDB::GetInstance()->ChangeImage(30901, 10, 10);
    rig.panel->OnChangedImage(30901);
    for (int i : {0, 2}) {
        te::Node* tile = p->GetGrid()->tileOf(i);
        te::Node* mark = tile->getChildByName("completed");
        ASSERT_NE(mark, nullptr);
        EXPECT_FLOAT_EQ(mark->getPosition().x, tile->getContentSize().width * 0.5f + 115);
        EXPECT_FLOAT_EQ(mark->getPosition().y, tile->getContentSize().height * 0.5f + 123);
    }
    GameDB::GetInstance()->ResetWorks(30901);
    rig.panel->OnChangedImage(30901);
    EXPECT_EQ(p->GetGrid()->tileOf(0)->getChildByName("completed"), nullptr);
}

TEST(TypeImages, AHalfPictureWaitsGreyUnderItsMarkUntilItsFilesAreInOnBothGalleries)
{
    // 980901 is in, 980902 must be fetched; the home strip shows both, as does the category gallery.
    Catalogue c;
    c.types = {"98,514,Mirror,1"};
    c.pictures[98] = {980901, 980902};
    c.withoutThumbnail = {980902};
    HomeRig rig(c, false, nullptr, kTall);
    TypeImagesPanel* p = Open(rig, 98);
    ASSERT_NE(p, nullptr);
    const std::function<te::Node*(int)> galleries[] = {
        [&](int item) { return rig.Tile(98, item); },
        [&](int item) { return p->GetGrid()->tileOf(item); },
    };
    auto halfArtShown = [](te::Node* tile) {
        te::Node* base = tile->getChildByName("half_base");
        return base && base->isVisible();
    };
    for (const auto& tileOf : galleries) {
        ASSERT_NE(tileOf(0), nullptr);
        ASSERT_NE(tileOf(1), nullptr);
        EXPECT_TRUE(halfArtShown(tileOf(0))) << "in hand, not begun: its half art";
        EXPECT_FALSE(halfArtShown(tileOf(1))) << "on its way: no art under the mark";
        EXPECT_NE(tileOf(1)->getChildByName("placeholder"), nullptr);
        EXPECT_NE(tileOf(1)->getChildByName("mark"), nullptr);
    }
    rig.fetch.failed(980902);
    for (const auto& tileOf : galleries) {
        EXPECT_FALSE(halfArtShown(tileOf(1))) << "given up: the retry mark on grey";
        EXPECT_NE(tileOf(1)->getChildByName("placeholder"), nullptr);
    }
    // Asked again from the category gallery, and in: its art at last.
    rig.session.script().tap(TileWindow(p, 1));
    rig.session.runScript();
    rig.Deliver(980902);
    rig.fetch.ready(980902);
    rig.Frames(20);
    EXPECT_TRUE(halfArtShown(p->GetGrid()->tileOf(1)));
    EXPECT_EQ(p->GetGrid()->tileOf(1)->getChildByName("mark"), nullptr);
}

TEST(TypeImages, TheBackKeyClosesItOnlyOnTheHomeTabAndMoreOpensAFreshOne)
{
    HomeRig rig(StandardCatalogue(), false, nullptr, kTall);
    TypeImagesPanel* p = Open(rig, 2);
    rig.panel->setVisible(false); // another tab is current
    rig.session.script().keyBack();
    rig.session.runScript();
    EXPECT_EQ(rig.panel->GetTypePanel(), p);
    rig.panel->setVisible(true);
    rig.session.script().keyBack();
    rig.session.runScript();
    EXPECT_EQ(rig.panel->GetTypePanel(), nullptr);
    // An unknown type: the placeholder title and the bar alone.
    TypeImagesPanel* q = Open(rig, 77);
    ASSERT_NE(q, nullptr);
    EXPECT_NE(q, p);
    EXPECT_EQ(q->GetTitle()->getString(), "Title");
    EXPECT_EQ(q->GetView(), nullptr);
}

TEST(TypeImages, APanelThatNeverEnteredTheSceneLeavesNoCallback)
{
    HomeRig rig(StandardCatalogue(), false, nullptr, kTall);
    const size_t before = rig.fetch.owners.size();
    {
        TypeImagesPanel* p = TypeImagesPanel::create(&rig.host.navigator, &rig.fetch);
        p->retain();
        EXPECT_EQ(rig.fetch.owners.size(), before + 1);
        p->release();
        te::AutoreleasePool::instance().drain();
    }
    EXPECT_EQ(rig.fetch.owners.size(), before);
}

} // namespace
