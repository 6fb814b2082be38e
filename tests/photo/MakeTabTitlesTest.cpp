// The make tab's two cards in every language of the text table: each title
// lies on the card's plain background, clear of the picture drawn on it, and
// reads against it.
#include "photo/MakeMainPanel.h"
#include "support/FakeScreenHosts.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"

#include "engine/backend/Application.h"
#include "engine/backend/ScriptTarget.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/LayoutLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Where the art has an edge, a pixel differs sharply from its left neighbour;
// the cards' gradients change by a step or two a pixel.
bool EdgeAt(const te::Image& art, int x, int y)
{
    const uint8_t *p = art.pixel(x, y), *q = art.pixel(x - 1, y);
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30;
}

// Relative luminance, as contrast ratios are reckoned.
double Luminance(const uint8_t* p)
{
    auto linear = [](uint8_t c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

// The contrast between the lightest and the darkest pixel of a window box:
// the glyphs against what lies right beside them.
double Contrast(const te::Image& frame, const te::Rect& box)
{
    double lightest = 0, darkest = 1;
    for (int y = std::max(0, int(box.getMinY())); y < std::min(frame.height, int(box.getMaxY())); ++y)
        for (int x = std::max(0, int(box.getMinX())); x < std::min(frame.width, int(box.getMaxX())); ++x) {
            const double l = Luminance(frame.pixel(x, y));
            lightest = std::max(lightest, l), darkest = std::min(darkest, l);
        }
    return (lightest + 0.05) / (darkest + 0.05);
}

TEST(MakeTab, EveryCardTitleFitsBesideItsPictureInEveryLanguage)
{
    te::HeadlessSession session;
    const std::string stage = TINTABEL_STAGE_PACK;
    te::FileUtils& files = te::FileUtils::instance();
    files.setFileSource(nullptr);
    files.setWritablePath((std::filesystem::temp_directory_path() / "make_tab_titles/").string());
    files.setSearchPaths({stage});
    files.clearPathCache();
    te::Director& director = te::Director::instance();
    director.setDesignResolutionSize(720, 1280, te::ResolutionPolicy::NoBorder);
    te::Scene* scene = te::Scene::create();
    director.runWithScene(scene);
    session.step(1);
    FakeScreenHosts host;

    const char* languages[] = {"zh_CN", "zh_TW", "en", "fr", "de", "es", "pt", "ru", "ja", "ko"};
    const struct
    {
        const char* entry;
        const char* art;
    } cards[] = {{"make_editor", "draw/ui_make_2.png"}, {"make_photo", "draw/ui_make_1.png"}};
    for (const char* language : languages) {
        te::setLanguageOverride(language);
        GameConfig::DestroyInstance();
        MakeMainPanel* tab = MakeMainPanel::create(&host.navigator);
        ASSERT_NE(tab, nullptr);
        scene->addChild(tab);
        session.step(1);
        for (const auto& card : cards) {
            SCOPED_TRACE(std::string(language) + " " + card.entry);
            auto* entry = dynamic_cast<te::Sprite*>(te::ui::findNode(tab, card.entry));
            ASSERT_NE(entry, nullptr);
            auto* title = dynamic_cast<te::Label*>(entry->getChildByName("title"));
            ASSERT_NE(title, nullptr);
            EXPECT_NE(title->getString(), "null");
            te::Image art;
            ASSERT_TRUE(te::loadPngFile(stage + card.art, art));
            ASSERT_EQ(float(art.height), entry->getContentSize().height);
            // The title's box in the art's pixels, rows from the top.
            const te::Vec2 at = title->getPosition();
            const te::Size size = title->getContentSize();
            const int left = int(at.x), right = int(at.x + size.width);
            const int top = int(float(art.height) - at.y),
                      bottom = int(float(art.height) - at.y + size.height);
            ASSERT_GT(left, 0);
            ASSERT_LT(right, art.width);
            ASSERT_LT(bottom, art.height);
            int edges = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x) edges += EdgeAt(art, x, y);
            EXPECT_EQ(edges, 0) << "\"" << title->getString() << "\" (" << size.width << " × " << size.height
                                << ") runs into the card's picture";
        }
        // Text of its size wants 3:1 at the least against its ground.
        te::Image frame;
        ASSERT_TRUE(session.readPixels(frame));
        for (const auto& card : cards) {
            SCOPED_TRACE(std::string(language) + " " + card.entry);
            te::Node* title = te::ui::findNode(tab, card.entry)->getChildByName("title");
            EXPECT_GE(Contrast(frame, te::windowBoxOf(*title)), 3.0);
        }
        tab->removeFromParent();
    }
    te::setLanguageOverride("");
    GameConfig::DestroyInstance();
    GameDB::DestroyInstance();
    director.reset();
}

} // namespace
