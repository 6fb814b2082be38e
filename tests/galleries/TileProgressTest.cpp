// Progress on picture tiles: the ring's percentage against the player
// database's counts in every gallery, and the works tab's filter.
#include "HomeRig.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "dialogs/ProgressBadge.h"
#include "engine/platform/Language.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TileGrid.h"
#include "galleries/MyWorksPanel.h"
#include "galleries/TypeImagesPanel.h"
#include "photo/PhotoPanel.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace hometest;
constexpr int kTall = 1280;

// The figure a tile's ring shows ("" for no ring), and whether it has the completed mark.
std::string Ring(te::Node* tile)
{
    te::Node* ring = tile ? tile->getChildByName("progress") : nullptr;
    return ring ? std::to_string(ring->getTag()) + "%" : "";
}
bool Completed(te::Node* tile)
{
    return tile && tile->getChildByName("completed");
}

struct Work
{
    int id, total, filled;
    const char* ring; // "" for none
    bool completed;
};

// Home strip 2 and its category gallery list 20901..20920 at items 0..19.
const Work kWorks[] = {
    {20901, 100, 50, "50%", false},
    {20902, 1000, 1, "1%", false},                 // begun: never 0 %
    {20903, 1000, 999, "99%", false},              // rounded down: 100 % only when finished
    {20904, 100, 100, "", true},                   // finished: the mark, no ring
    {20905, 100, 0, "", false},                    // restarted: nothing begun to show
    {20906, 0, 0, "", true},                       // a record without cells reads as finished
    {20907, 2000000000, 1999999999, "99%", false}, // counts near the int range
    {20908, 100, 120, "", true},                   // more filled than cells: finished
};

TEST(TileProgress, TheRingShowsTheDatabasesPercentageInEveryGallery)
{
    HomeRig rig(StandardCatalogue(), false, nullptr, kTall);
    GameDB* db = GameDB::GetInstance();
    for (const Work& w : kWorks) db->ChangeImage(w.id, w.total, w.filled);
    for (const Work& w : kWorks) rig.panel->OnChangedImage(w.id);

    // Its first screen, items 0..7, is built at once.
    rig.panel->ShowAllImagesWithType(2);
    rig.Frames(1);
    TypeImagesPanel* category = rig.panel->GetTypePanel();
    ASSERT_NE(category, nullptr);
    auto* works = MyWorksPanel::create(&rig.host.navigator, &rig.fetch);
    te::Director::instance().getRunningScene()->addChild(works, 5);
    rig.Frames(1);

    for (const Work& w : kWorks) {
        SCOPED_TRACE(w.id);
        const int item = w.id - 20901;
        // Home: strip 2, one row, scrolled to the column; the picture in at once.
        rig.panel->GetStrip(2)->setInnerContainerPosition(te::Vec2(-float(item) * 280, 0));
        rig.panel->GetGrid(2)->refreshItem(item);
        te::Node* home = rig.Tile(2, item);
        ASSERT_NE(home, nullptr);
        te::Node* tiles[] = {home, category->GetGrid()->tileOf(item), works->GetTile(w.id)};
        for (te::Node* tile : tiles) {
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(Ring(tile), w.ring) << tile->getName();
            EXPECT_EQ(Completed(tile), w.completed) << tile->getName();
        }
    }

    // Progress made: the ring follows at the refresh; finishing swaps it for the mark.
    db->ChangeImage(20901, 100, 73);
    rig.panel->OnChangedImage(20901);
    works->OnChangedImage(20901);
    rig.panel->GetStrip(2)->setInnerContainerPosition(te::Vec2(0, 0));
    rig.panel->GetGrid(2)->refreshItem(0);
    for (te::Node* tile : {rig.Tile(2, 0), category->GetGrid()->tileOf(0), works->GetTile(20901)})
        EXPECT_EQ(Ring(tile), "73%");
    db->ChangeImage(20901, 100, 100);
    rig.panel->OnChangedImage(20901);
    works->OnChangedImage(20901);
    for (te::Node* tile : {rig.Tile(2, 0), category->GetGrid()->tileOf(0), works->GetTile(20901)}) {
        EXPECT_EQ(Ring(tile), "");
        EXPECT_TRUE(Completed(tile));
    }
}

TEST(TileProgress, PhotoTilesWearTheRingOfTheirRecord)
{
    HomeRig rig(StandardCatalogue(), false, nullptr, kTall);
    GameDB* db = GameDB::GetInstance();
    struct Photo
    {
        int id, total, filled;
        const char* ring;
        bool completed;
    };
    const Photo photos[] = {
        {2000, 400, 0, "", false}, {2001, 400, 100, "25%", false}, {2002, 400, 400, "", true}};
    for (const Photo& p : photos) {
        db->AddPhoto(p.id, p.total);
        db->ChangePhoto(p.id, p.filled);
    }
    PhotoPanel* panel = PhotoPanel::create(&rig.host.navigator);
    ASSERT_NE(panel, nullptr);
    for (const Photo& p : photos) {
        te::RefPtr<te::Node> tile(panel->CreateItem(p.id));
        EXPECT_EQ(Ring(tile.get()), p.ring) << p.id;
        EXPECT_EQ(Completed(tile.get()), p.completed) << p.id;
    }
}

TEST(WorksFilter, NarrowsTheListAndSaysWhenNothingIsLeft)
{
    HomeRig rig(StandardCatalogue(), false, nullptr, kTall);
    GameDB* db = GameDB::GetInstance();
    // Oldest first: the list is newest first.
    db->ChangeImage(20901, 100, 100);
    db->ChangeImage(20902, 100, 30);
    db->ChangeImage(20903, 100, 0);
    db->ChangeImage(20904, 50, 50);
    auto* works = MyWorksPanel::create(&rig.host.navigator, &rig.fetch);
    te::Director::instance().getRunningScene()->addChild(works, 5);
    rig.Frames(1);

    struct Case
    {
        const char* segment;
        WorksFilter filter;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"filter_progress", WorksFilter::InProgress, {20903, 20902}},
        {"filter_finished", WorksFilter::Finished, {20904, 20901}},
        {"filter_all", WorksFilter::All, {20904, 20903, 20902, 20901}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        rig.session.script().tap(std::string("works_filter/") + c.segment);
        rig.session.runScript();
        EXPECT_EQ(works->GetFilter(), c.filter);
        EXPECT_EQ(works->GetFilterBar()->Get(), c.filter);
        EXPECT_EQ(works->GetIds(), c.ids);
        EXPECT_EQ(works->GetGrid()->liveTileCount(), c.ids.size());
        for (int id : c.ids) EXPECT_NE(works->GetTile(id), nullptr) << id;
        EXPECT_EQ(works->GetEmptyIcon(), nullptr);
    }

    // A work finished while the in-progress filter is on leaves the list; the
    // last one leaving shows the filter's own empty words.
    works->SetFilter(WorksFilter::InProgress);
    db->ChangeImage(20902, 100, 100);
    works->OnChangedImage(20902);
    EXPECT_EQ(works->GetIds(), std::vector<int>{20903});
    db->ChangeImage(20903, 100, 100);
    works->OnChangedImage(20903);
    EXPECT_TRUE(works->GetIds().empty());
    ASSERT_NE(works->GetEmptyText(), nullptr);
    auto* words = dynamic_cast<te::Label*>(works->GetEmptyText());
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->getString(), GameConfig::GetInstance()->GetText(923));
    EXPECT_NE(words->getString(), GameConfig::GetInstance()->GetText(28)) << "not the no-works words";
    works->SetFilter(WorksFilter::All);
    EXPECT_EQ(works->GetEmptyIcon(), nullptr);
    EXPECT_EQ(works->GetIds().size(), 4u);
}

TEST(WorksFilter, EverySegmentFitsOnOneLineInEveryLanguageInOneSize)
{
    HomeRig rig(StandardCatalogue(), false, nullptr, kTall);
    const char* languages[] = {"zh_CN", "zh_TW", "en", "fr", "de", "es", "pt", "ru", "ja", "ko"};
    for (const char* language : languages) {
        te::setLanguageOverride(language);
        GameConfig::DestroyInstance();
        te::RefPtr<WorksFilterBar> bar(WorksFilterBar::create(720, nullptr));
        float right = 0;
        std::set<float> sizes;
        for (const char* name : {"filter_all", "filter_progress", "filter_finished"}) {
            SCOPED_TRACE(std::string(language) + " " + name);
            auto* segment = dynamic_cast<te::ui::Text*>(bar->getChildByName(name));
            ASSERT_NE(segment, nullptr);
            te::Label* words = segment->getVirtualRenderer();
            sizes.insert(words->getSystemFontSize());
            EXPECT_NE(words->getString(), "null");
            EXPECT_EQ(words->getLineCount(), 1);
            // Within its segment, clear of the next one's words.
            const float width =
                te::Label::createWithSystemFont(words->getString(), "", words->getSystemFontSize())
                    ->getContentSize()
                    .width;
            const float left = segment->getPositionX() - width * 0.5f;
            EXPECT_GT(left, right);
            right = segment->getPositionX() + width * 0.5f;
        }
        EXPECT_EQ(sizes.size(), 1u) << language << ": the three in one size";
    }
    te::setLanguageOverride("");
    GameConfig::DestroyInstance();
}

} // namespace
