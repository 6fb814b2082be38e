#include "HomeRig.h"

#include "support/Files.h"
#include "support/SmallPicture.h"
#include "tests/content/ConfigFixture.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TileGrid.h"
#include "picture/PictureFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace hometest {

namespace {

int counter = 0;

void WriteThumbnail(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    te::Image img;
    img.width = 3;
    img.height = 2;
    img.rgba.assign(size_t(3 * 2 * 4), 200);
    ASSERT_TRUE(te::savePngFile(path.string(), img, true));
}

void WriteData(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(picfile::SavePictureFile(path.string(), SmallPicture(), picfile::Envelope::Catalogue));
}

} // namespace

Catalogue StandardCatalogue()
{
    Catalogue c;
    c.types = {"5,505,Empty,1", "1,501,Animals,2", "2,502,Food,1", "1,501,Again,1", "4,504,Tall,9"};
    for (int k = 1; k <= 9; ++k) c.pictures[1].push_back(10900 + k);
    for (int k = 1; k <= 20; ++k) c.pictures[2].push_back(20900 + k);
    for (int k = 1; k <= 5; ++k) c.pictures[4].push_back(40900 + k);
    return c;
}

HomeRig::HomeRig(const Catalogue& catalogue, bool featured, std::function<bool(int)> isPackaged,
                 int windowHeight)
    : session(kWidth, windowHeight)
{
    root = fs::temp_directory_path() /
           ("tintabel_home_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(root);
    writable = root / "writable";
    fs::create_directories(writable / "myworks" / "myimage");
    fs::create_directories(writable / "myworks" / "mydata");
    const fs::path content = root / "content";

    std::string types;
    for (const std::string& line : catalogue.types) types += line + "\n";
    testsupport::WriteFile(content / "res" / "type_cnf.csv", types);
    std::vector<configtest::Rec> recs;
    for (const auto& [type, ids] : catalogue.pictures)
        for (int id : ids) {
            recs.push_back({type, id, 1});
            if (!catalogue.withoutThumbnail.count(id))
                WriteThumbnail(content / "thumbnail" / (std::to_string(id) + ".png"));
            if (!catalogue.withoutData.count(id)) WriteData(content / "data" / (std::to_string(id) + ".zb"));
        }
    testsupport::WriteBytes(content / "res" / "images_1_cnf.csv", configtest::PictureTable(recs));
    testsupport::WriteFile(content / "res" / "ver1.json", R"({"images_ver":1,"images1_ver":1,"type_ver":1})");

    te::FileUtils& files = te::FileUtils::instance();
    files.setWritablePath(writable.string() + "/");
    files.setSearchPaths({(writable / "myworks").string() + "/", content.string() + "/",
                          std::string(TINTABEL_STAGE_DIR) + "/pack/"});
    files.clearPathCache();
    te::setMessageBoxHandler(
        [this](const std::string& text, const std::string&) { messages.push_back(text); });
    GameDB::DestroyInstance();
    GameConfig::DestroyInstance();
    // The first day is over: no showcase.
    GameDB::GetInstance()->newPlayerStamp = 33;

    host.services.showAdBanner = featured;
    te::Director& director = te::Director::instance();
    director.setDesignResolutionSize(kWidth, windowHeight, te::ResolutionPolicy::NoBorder);
    te::Scene* scene = te::Scene::create();
    director.runWithScene(scene);
    session.step(1);
    MainPanel::Sources sources;
    sources.fetch = &fetch;
    sources.isPackaged = isPackaged;
    panel = MainPanel::create(&host.navigator, &host.services, sources);
    EXPECT_NE(panel, nullptr);
    if (!panel) return;
    panel->retain();
    scene->addChild(panel);
    session.step(1);
}

HomeRig::~HomeRig()
{
    if (panel) panel->release();
    te::Director::instance().reset();
    te::TextureCache::instance().removeAllTextures();
    GameDB::DestroyInstance();
    GameConfig::DestroyInstance();
    te::setMessageBoxHandler(nullptr);
    te::FileUtils::instance().clearPathCache();
    fs::remove_all(root);
}

void HomeRig::Deliver(int id)
{
    const fs::path content = root / "content";
    WriteThumbnail(content / "thumbnail" / (std::to_string(id) + ".png"));
    WriteData(content / "data" / (std::to_string(id) + ".zb"));
    te::FileUtils::instance().clearPathCache();
}

te::Vec2 HomeRig::CellWindow(int typeId, int item) const
{
    te::ui::TileGrid* grid = panel->GetGrid(typeId);
    te::ui::TileRect c = grid->geometry().cell(item);
    const float top = grid->geometry().contentHeight();
    te::Vec2 world = grid->convertToWorldSpace(te::Vec2(c.x + c.width * 0.5f, top - c.y - c.height * 0.5f));
    return te::Director::instance().worldToWindow(world);
}

void HomeRig::JumpStrip(int typeId, float offset)
{
    te::ui::ScrollView* strip = panel->GetStrip(typeId);
    strip->setInnerContainerPosition(te::Vec2(-offset, strip->getInnerContainerPosition().y));
}

void HomeRig::JumpPage(float offsetFromTop)
{
    te::ui::ScrollView* page = panel->GetPage();
    const float top = page->getContentSize().height - page->getInnerContainerSize().height;
    page->setInnerContainerPosition(te::Vec2(0, top + offsetFromTop));
}

te::Node* HomeRig::Tile(int typeId, int item) const
{
    return panel->GetGrid(typeId)->tileOf(item);
}

int HomeRig::State(int typeId, int item) const
{
    return (*panel->GetItems(typeId))[size_t(item)].state;
}

} // namespace hometest
