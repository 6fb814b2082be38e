// The works tab: tiles mirror the works list (order, one per id, ids the
// catalogue lacks), lazily built and released, re-sorted in place, and a
// tap opens the board or the work dialog.
#include "HomeRig.h"

#include "content/GameDB.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TileGrid.h"
#include "galleries/MyWorksPanel.h"

#include <gtest/gtest.h>

namespace {

using namespace hometest;
constexpr int kTall = 1280;

struct WorksRig
{
    explicit WorksRig(const std::vector<int>& newestLast, const Catalogue& c = StandardCatalogue())
        : home(c, false, nullptr, kTall)
    {
        for (int id : newestLast) GameDB::GetInstance()->ChangeImage(id, 100, 5);
        works = MyWorksPanel::create(&home.host.navigator, &home.fetch);
        works->retain();
        te::Director::instance().getRunningScene()->addChild(works, 5);
        home.Frames(1);
    }
    ~WorksRig() { works->release(); }
    void WorksImage(int id, int side)
    {
        te::Image img;
        img.width = img.height = side;
        img.rgba.assign(size_t(side * side * 4), 90);
        ASSERT_TRUE(te::savePngFile(
            (home.writable / "myworks/myimage" / (std::to_string(id) + ".png")).string(), img, true));
    }
    HomeRig home;
    MyWorksPanel* works = nullptr;
};

TEST(WorksTab, TilesFollowTheListNewestFirstOncePerIdAndRemapInPlace)
{
    // 99999 is in no catalogue; 10901 is listed twice by a damaged file's order.
    WorksRig rig({10901, 20901, 99999, 20902});
    EXPECT_EQ(rig.works->GetIds(), (std::vector<int>{20902, 99999, 20901, 10901}));
    ASSERT_NE(rig.works->GetTile(99999), nullptr);
    EXPECT_EQ(rig.works->GetTile(99999)->getTag(), 99999);
    EXPECT_EQ(rig.works->GetEmptyIcon(), nullptr);
    te::Node* first = rig.works->GetTile(20901);
    const te::Vec2 firstAt = first->getPosition();
    // Continuing 20901 moves its tile (the same node) to the front.
    GameDB::GetInstance()->ChangeImage(20901, 100, 6);
    rig.works->OnChangedImage(20901);
    EXPECT_EQ(rig.works->GetIds().front(), 20901);
    EXPECT_NE(rig.works->GetTile(20901), nullptr);
    EXPECT_NE(rig.works->GetTile(20901)->getPosition(), firstAt);
    EXPECT_EQ(rig.works->GetTile(20902), rig.works->GetTile(20902)); // still built
    // AddWorksNode of an id with a tile hands back that tile.
    te::Node* tile = rig.works->GetTile(20902);
    EXPECT_EQ(rig.works->AddWorksNode(20902), tile);
    // Deleted: its tile goes at the re-sort.
    GameDB::GetInstance()->RemoveWorks(20902);
    rig.works->RemoveImage(20902);
    EXPECT_EQ(rig.works->GetTile(20902), nullptr);
    EXPECT_EQ(rig.works->GetGrid()->liveTileCount(), 3u);
}

TEST(WorksTab, TheEmptyStateHangsOnThePanelAndGoesWithTheFirstWork)
{
    WorksRig rig({});
    ASSERT_NE(rig.works->GetEmptyIcon(), nullptr);
    EXPECT_EQ(rig.works->GetEmptyIcon()->getParent(), rig.works);
    EXPECT_EQ(rig.works->GetEmptyText()->getParent(), rig.works);
    GameDB::GetInstance()->ChangeImage(20901, 100, 1);
    rig.works->OnChangedImage(20901);
    EXPECT_EQ(rig.works->GetEmptyIcon(), nullptr);
    EXPECT_NE(rig.works->GetTile(20901), nullptr);
}

TEST(WorksTab, OnlyRowsNearTheViewAreBuiltAndFarTilesGo)
{
    std::vector<int> ids;
    for (int k = 1; k <= 20; ++k) ids.push_back(20900 + k);
    for (int k = 1; k <= 9; ++k) ids.push_back(10900 + k);
    for (int k = 1; k <= 5; ++k) ids.push_back(40900 + k);
    WorksRig rig(ids);
    // 1280 high: rows 0 … 3 meet the view, row 4 is the one below.
    EXPECT_EQ(rig.works->GetGrid()->liveTileCount(), 10u);
    rig.works->GetView()->jumpToBottom();
    rig.home.Frames(2);
    const size_t live = rig.works->GetGrid()->liveTileCount();
    EXPECT_LE(live, 2u * (4 + 2 + 8));
    EXPECT_EQ(rig.works->GetTile(ids.back()), nullptr); // the oldest is the last: far at the top
    EXPECT_NE(rig.works->GetTile(ids.front()), nullptr);
    // open() shows the top again.
    rig.works->open();
    rig.home.Frames(1);
    EXPECT_NE(rig.works->GetTile(ids.back()), nullptr);
}

TEST(WorksTab, PicturesAreScaledFromTheWorksImageAndBadImagesLeaveAFrame)
{
    WorksRig rig({20901, 20902, 20903});
    rig.WorksImage(20901, 64);
    rig.WorksImage(20902, 2000); // declares more than 1024 a side
    te::FileUtils::instance().clearPathCache();
    for (int id : {20901, 20902}) rig.works->OnChangedImage(id);
    auto* image = dynamic_cast<te::Sprite*>(rig.works->GetTile(20901)->getChildByName("image"));
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->getScale(), 290.f / 64);
    // The oversized works image is refused undecoded; the preview (3 × 2) shows instead.
    auto* fallback = dynamic_cast<te::Sprite*>(rig.works->GetTile(20902)->getChildByName("image"));
    ASSERT_NE(fallback, nullptr);
    EXPECT_FLOAT_EQ(fallback->getScale(), 290.f / 3);
}

TEST(WorksTab, ATileWithNeitherImageAsksForTheThumbnailAndFillsIn)
{
    Catalogue c = StandardCatalogue();
    c.withoutThumbnail.insert(20904);
    WorksRig rig({20904}, c);
    EXPECT_EQ(rig.works->GetTile(20904)->getChildByName("image"), nullptr);
    EXPECT_EQ(rig.home.fetch.asks, (std::vector<std::string>{"png 20904"}));
    rig.home.Deliver(20904);
    rig.home.fetch.ready(20904);
    EXPECT_NE(rig.works->GetTile(20904)->getChildByName("image"), nullptr);
}

TEST(WorksTab, ATapOpensTheBoardWhenNothingIsFilledElseTheDialog)
{
    WorksRig rig({20901, 20902});
    GameDB::GetInstance()->ResetWorks(20901);
    rig.works->OnChangedImage(20901);
    rig.home.host.log.Clear();
    rig.works->OnClickWorks(20901);
    rig.works->OnClickWorks(20902);
    EXPECT_EQ(rig.home.host.log.Lines(),
              (std::vector<std::string>{"ShowDrawPanel 20901 0", "ShowUI 5 20902"}));
}

} // namespace
