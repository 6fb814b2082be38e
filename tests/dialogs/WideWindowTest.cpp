// The menu, the settings tab, the board, the make tab and the camera at windows from a small phone to a
// landscape desktop: on a wide window nothing bunches in a phone-wide strip
// down the middle, and nothing lies where another part covers it.
#include "GameStage.h"

#include "content/GameDB.h"
#include "dialogs/DialogIds.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "photo/TakePhotoUI.h"
#include "photo/core/PhotoFiles.h"
#include "shell/Game.h"

#include <algorithm>
#include <string>
#include <vector>

using gamestage::GameStage;

namespace {

struct Window
{
    int width, height;
};

class WideWindow : public GameStage, public ::testing::WithParamInterface<Window>
{
protected:
    int windowWidth() const override { return GetParam().width; }
    int windowHeight() const override { return GetParam().height; }

    static te::Size Win() { return te::Director::instance().getWinSize(); }
    static bool Wide() { return Win().width > Win().height; }

    // The node's box in world space; a container of no size has the box of
    // its visible children.
    static te::Rect Box(const te::Node& n)
    {
        const te::Size s = n.getContentSize();
        if (s.width > 0 && s.height > 0)
            return n.getNodeToWorldTransform().apply(te::Rect(0, 0, s.width, s.height));
        te::Rect box;
        bool any = false;
        for (const te::Node* child : n.getChildren()) {
            if (!child->isVisible()) continue;
            const te::Rect c = Box(*child);
            box = any ? box.unionWithRect(c) : c;
            any = true;
        }
        return box;
    }

    te::Rect Need(const std::string& path)
    {
        te::Node* node = find(path);
        EXPECT_NE(node, nullptr) << path;
        return node ? Box(*node) : te::Rect();
    }

    void OpenBoard()
    {
        game->ShowDrawPanel(60001, false);
        seconds(0.8f);
    }

    // What the board leaves clear at rest: no cell under the tool bar or the
    // palette, and at the fit none under the top bar's buttons.
    void ExpectCanvasClear(const char* when, bool atFit)
    {
        SCOPED_TRACE(when);
        const te::Rect canvas = Need("board/canvas");
        EXPECT_GE(canvas.getMinY(), Need("board/tools/bg").getMaxY()) << "a row lies under the tool bar";
        EXPECT_GE(canvas.getMinY(), Need("board/palette").getMaxY()) << "a row lies under the palette";
        if (!atFit) return;
        for (const char* button : {"board/top/back", "board/top/share"}) {
            EXPECT_FALSE(canvas.intersectsRect(Need(button))) << button << " covers a cell";
        }
    }
};

TEST_P(WideWindow, TheMenuItemsSpanTheBar)
{
    const float w = Win().width;
    float last = -1;
    for (const char* item : {"menu/album", "menu/myworks", "menu/camera", "menu/setting"}) {
        const te::Rect box = Need(item);
        EXPECT_GT(box.getMidX(), last) << item << " keeps its order";
        EXPECT_GE(box.getMinX(), 0) << item;
        EXPECT_LE(box.getMaxX(), w) << item;
        last = box.getMidX();
    }
    // As on a phone, the outer items stand in the outer quarters of the bar.
    EXPECT_LE(Need("menu/album").getMidX(), w * 0.25f);
    EXPECT_GE(Need("menu/setting").getMidX(), w * 0.75f);
}

TEST_P(WideWindow, TheSettingsRowsReadAsAPage)
{
    tap("menu/setting");
    frames(2);
    const float w = Win().width;
    int rows = 0;
    for (const char* row :
         {"switch1", "switch2", "switch3", "switch4", "guide", "facebook", "praise", "backup"}) {
        SCOPED_TRACE(row);
        const std::string base = std::string(row) + "/";
        if (!find(base + "btn")) continue;
        ++rows;
        const te::Rect box = Need(base + "btn");
        EXPECT_NEAR(box.getMidX(), w / 2, 1) << "centred";
        EXPECT_GE(box.getMinX(), 24) << "inside the window";
        if (Wide()) {
            EXPECT_GE(box.size.width, 0.55f * w) << "a narrow column on a wide window";
        }
        // What lies on the row moved with its edges.
        for (const char* part : {"icon", "text", "switch", "arrow"}) {
            te::Node* node = find(base + part);
            if (!node) continue;
            const te::Rect p = Box(*node);
            EXPECT_GE(p.getMinX(), box.getMinX()) << part;
            EXPECT_LE(p.getMaxX(), box.getMaxX()) << part;
            const bool rightHand = std::string(part) == "switch" || std::string(part) == "arrow";
            if (rightHand) {
                EXPECT_GE(p.getMinX(), box.getMaxX() - 140) << part << " at the row's right end";
            } else {
                EXPECT_LE(p.getMinX(), box.getMinX() + 140) << part << " at the row's left end";
            }
        }
    }
    EXPECT_GE(rows, 6);
}

TEST_P(WideWindow, TheBoardsPictureAndToolsAtRestAndPanned)
{
    OpenBoard();
    ExpectCanvasClear("at the fit", true);
    const te::Rect canvas = Need("board/canvas");
    if (Wide()) {
        // The picture is bound by the height: the tools stand under it, and
        // no broad white band lies above the buttons.
        const te::Rect tools = Need("board/tools/zoom").unionWithRect(Need("board/tools/tip"));
        EXPECT_NEAR(tools.getMidX(), canvas.getMidX(), 2) << "the tools stand off centre";
        const te::Rect back = Need("board/top/back");
        EXPECT_LE(Win().height - back.getMaxY(), back.size.height) << "white above the buttons";
    }
    // Zoomed in and pushed up as far as it goes, the bottom row still rests
    // clear of the bars.
    tap("board/palette/color2");
    seconds(1.5f);
    const float x = GetParam().width * 0.5f, h = float(GetParam().height);
    for (int i = 0; i < 4; ++i) {
        session->script().drag(te::Vec2(x, h * 0.6f), te::Vec2(x, h * 0.1f), 0.3f);
        session->runScript();
    }
    seconds(1.0f);
    ExpectCanvasClear("pushed up", false);
}

TEST_P(WideWindow, TheCameraDialogFillsTheWindow)
{
    game->ShowUI(UI_TAKE_PHOTO, 0);
    frames(2);
    auto* camera = dynamic_cast<TakePhotoUI*>(find("take_photo"));
    ASSERT_NE(camera, nullptr);
    const std::vector<uint8_t> frame(80 * 80 * 4, 0x80);
    camera->OnCaptureCameraData(frame.data(), 80, 80);
    frames(2);
    const te::Size win = Win();
    const te::Rect window(0, 0, win.width, win.height);
    const te::Rect bar = Need("take_photo/top_bar"), close = Need("take_photo/btn_close");
    EXPECT_NEAR(bar.getMaxY(), win.height, 1) << "the top bar leaves a band above it";
    EXPECT_LE(bar.getMinX(), 0);
    EXPECT_GE(bar.getMaxX(), win.width);
    EXPECT_LE(close.getMinX(), 60) << "close stands away from the window's corner";
    EXPECT_GE(close.getMinY(), bar.getMinY());
    const te::Rect preview = Need("take_photo/preview");
    EXPECT_TRUE(window.containsPoint(preview.origin)) << "the preview runs out of the window";
    EXPECT_LE(preview.getMaxY(), bar.getMinY() + 12) << "the preview runs under the top bar";
    for (const char* control : {"slider", "grid_size", "btn_album", "btn_shutter", "btn_switch"}) {
        SCOPED_TRACE(control);
        const te::Rect box = Need(std::string("take_photo/") + control);
        EXPECT_GE(box.getMinX(), 0);
        EXPECT_LE(box.getMaxX(), win.width);
        EXPECT_GE(box.getMinY(), 0);
        EXPECT_FALSE(box.intersectsRect(preview)) << "covers the preview";
        // A wide window holds the preview and the controls side by side.
        if (Wide()) {
            EXPECT_GE(box.getMinX(), preview.getMaxX());
        }
    }
}

TEST_P(WideWindow, TheMakeTabsPhotosLineUpUnderItsCards)
{
    GameDB* db = GameDB::GetInstance();
    const int id = db->NewPhotoUID();
    std::vector<uint8_t> square(40 * 40 * 4, 0xff);
    for (size_t i = 0; i < square.size(); i += 8) square[i] = 0x20;
    photo::MadePhotoPicture made;
    ASSERT_TRUE(photo::MakePhotoPictureFiles(te::FileUtils::instance().writablePath(), id, square.data(), 40,
                                             20, &made));
    db->AddPhoto(id, made.totalGrids);
    game->AddPhoto(id);
    tap("menu/camera");
    seconds(0.5f);
    const te::Size win = Win();
    const te::Rect editor = Need("make_editor"), camera = Need("make_photo");
    const te::Rect photo = Need("photo_" + std::to_string(id));
    EXPECT_FALSE(editor.intersectsRect(camera));
    for (const te::Rect& card : {editor, camera}) {
        EXPECT_GE(card.getMinX(), 0);
        EXPECT_LE(card.getMaxX(), win.width);
    }
    const float left = std::min(editor.getMinX(), camera.getMinX());
    EXPECT_GE(photo.getMinX(), left - 1) << "the photos start left of the cards";
    EXPECT_LE(photo.getMinX(), left + 40) << "the photos start away from the cards' edge";
    EXPECT_LE(photo.getMaxY(), std::min(editor.getMinY(), camera.getMinY()));
    if (Wide()) {
        EXPECT_NEAR(editor.getMidY(), camera.getMidY(), 1) << "a wide window stacks the cards";
    }
}

TEST_P(WideWindow, TheRatingSheetClosesFromItsCorner)
{
    game->ShowUI(UI_PRAISE, 0);
    seconds(0.6f);
    const te::Rect sheet = Need("praise_ui/bg"), close = Need("praise_ui/btn_close");
    EXPECT_LE(sheet.getMinX(), 0);
    EXPECT_GE(sheet.getMaxX(), Win().width);
    EXPECT_LE(close.getMaxX(), Win().width);
    EXPECT_GE(close.getMaxX(), Win().width - 60) << "close stands away from the sheet's corner";
}

INSTANTIATE_TEST_SUITE_P(Windows, WideWindow,
                         ::testing::Values(Window{720, 1280}, Window{480, 800}, Window{1080, 2340},
                                           Window{1280, 800}, Window{1280, 720}, Window{1024, 768},
                                           Window{800, 600}),
                         [](const ::testing::TestParamInfo<Window>& p) {
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

} // namespace
