// The toast over the screens it is shown on, at windows from a small phone to
// a landscape desktop: its band hides none of the screen's controls.
#include "GameStage.h"

#include "content/GameConfig.h"
#include "content/zbUtil.h"
#include "dialogs/Toast.h"
#include "engine/scene/Node.h"
#include "shell/Game.h"

#include <string>
#include <vector>

using gamestage::GameStage;

namespace {

struct Window
{
    int width, height;
};

class ToastPlace : public GameStage, public ::testing::WithParamInterface<Window>
{
protected:
    int windowWidth() const override { return GetParam().width; }
    int windowHeight() const override { return GetParam().height; }

    static te::Rect Box(const te::Node& n)
    {
        const te::Size s = n.getContentSize();
        return n.getNodeToWorldTransform().apply(te::Rect(0, 0, s.width, s.height));
    }

    // The longest toast the game says, shown over what is on the screen now;
    // then every named control that shows must lie clear of it.
    void ExpectClearOf(const std::vector<std::string>& controls, int atLeast)
    {
        std::string longest;
        for (int id : {900, 901, 902, 903, 908, 909, 940}) {
            const std::string text =
                zbUtil::FillIn(GameConfig::GetInstance()->GetText(id), "place", "Pictures \u203a Tintabel");
            if (text.size() > longest.size()) longest = text;
        }
        ShowToast(longest);
        frames(2);
        ExpectToastClearOf(controls, atLeast);
    }

    // The toast showing now lies clear of every named control that shows, with
    // a gap so the band does not sit flush against it.
    void ExpectToastClearOf(const std::vector<std::string>& controls, int atLeast)
    {
        te::Node* toast = find("toast");
        ASSERT_NE(toast, nullptr);
        const te::Rect band = Box(*toast);
        int seen = 0;
        for (const std::string& name : controls) {
            te::Node* control = find(name);
            if (!control) continue;
            ++seen;
            const te::Rect box = Box(*control);
            const float gap = 8;
            const bool apart = band.getMaxY() + gap <= box.getMinY() ||
                               box.getMaxY() + gap <= band.getMinY() ||
                               band.getMaxX() + gap <= box.getMinX() || box.getMaxX() + gap <= band.getMinX();
            EXPECT_TRUE(apart) << name << " lies under the toast";
        }
        EXPECT_GE(seen, atLeast) << "the screen's controls are found by name";
    }
};

TEST_P(ToastPlace, OverTheSettingsItHidesNoRowAndNoMenuItem)
{
    tap("menu/setting");
    frames(2);
    ExpectClearOf({"switch1/btn", "switch2/btn", "guide/btn", "facebook/btn", "praise/btn", "switch3/btn",
                   "switch4/btn", "backup/btn", "menu/bar", "menu/album", "menu/myworks", "menu/camera",
                   "menu/setting"},
                  9);
}

TEST_P(ToastPlace, OverTheShareScreenItHidesNoButton)
{
    game->ShowDrawPanel(60001, false);
    seconds(0.6f);
    // A stroke across the middle, so there is a work to share.
    const float w = float(GetParam().width), h = float(GetParam().height);
    session->script().drag(te::Vec2(w * 0.42f, h * 0.4f), te::Vec2(w * 0.5f, h * 0.4f), 0.3f);
    session->runScript();
    tap("board/top/share");
    frames(2);
    // The time-lapse button shows only once a time-lapse was kept.
    ExpectClearOf({"share_ui/back", "share_ui/share", "share_ui/lapse"}, 2);
}

// The editor's "Saved" shows while the share screen covers the make tab; the
// player turns the offer down at once, and the toast is still up over the tab.
TEST_P(ToastPlace, AfterTheEditorSavesItHidesNoMenuItemOnceTheShareScreenCloses)
{
    tap("menu/camera");
    seconds(0.5f);
    tap("make_editor");
    seconds(0.5f);
    tap("make_png/palette/color2");
    tap("make_png/fill");
    tapAt(float(GetParam().width) * 0.5f, float(GetParam().height) * 0.4f);
    seconds(0.3f);
    tap("make_png/watch");
    seconds(0.3f);
    tap("make_png/preview/ok");
    seconds(0.3f);
    ASSERT_NE(find("share_ui"), nullptr);
    ExpectToastClearOf({"share_ui/back", "share_ui/share"}, 2);
    backKey();
    seconds(0.3f);
    ASSERT_EQ(find("share_ui"), nullptr);
    ExpectToastClearOf({"menu/bar", "menu/album", "menu/myworks", "menu/camera", "menu/setting"}, 5);
}

INSTANTIATE_TEST_SUITE_P(Windows, ToastPlace,
                         ::testing::Values(Window{480, 800}, Window{720, 1280}, Window{1080, 2340},
                                           Window{1280, 800}, Window{800, 600}),
                         [](const ::testing::TestParamInfo<Window>& p) {
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

} // namespace
