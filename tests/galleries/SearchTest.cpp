// The home gallery's search on a headless engine over a small catalogue: the
// keys and the field that open it, typing through the script player's text
// input, what the grid then holds, the notes, a tap on a result, and the
// back key.
#include "HomeRig.h"

#include "support/Files.h"

#include "content/GameConfig.h"
#include "engine/input/TextInput.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TileGrid.h"
#include "galleries/TypeImagesPanel.h"

#include <gtest/gtest.h>

namespace {

using namespace hometest;
using te::ScriptPlayer;
constexpr int kTall = 1280;

// English texts and a name table for the standard catalogue's pictures.
struct SearchRig
{
    SearchRig() { te::setLanguageOverride("en"); }
    ~SearchRig() { te::setLanguageOverride(""); }
    HomeRig rig{StandardCatalogue(), false, nullptr, kTall};
    bool named = [this] {
        testsupport::WriteFile(rig.root / "content" / "res" / "picture_names_en.csv",
                               "10901|cat face\n10902|dog face\n10903|Tête de chat\n20901|hot dog\n"
                               "20902|cake\n40901|tall tower\n");
        te::FileUtils::instance().clearPathCache();
        return true;
    }();

    ScriptPlayer& script() { return rig.session.script(); }
    void Run()
    {
        rig.session.runScript();
        rig.Frames(1);
    }
    TypeImagesPanel* Search() const
    {
        TypeImagesPanel* p = rig.panel->GetTypePanel();
        return p && p->IsSearch() ? p : nullptr;
    }
    std::vector<int> Found() const
    {
        std::vector<int> ids;
        for (const auto& item : Search()->GetItems())
            ids.push_back(int(item.record->imageId)); // a copy: the record is packed
        return ids;
    }
};

TEST(Search, TheFieldSlashAndCtrlFOpenItWithTheFieldFocused)
{
    const std::function<void(SearchRig&)> openers[] = {
        [](SearchRig& s) { s.script().tap("search_field"); },
        [](SearchRig& s) { s.script().key(te::KeyCode::Slash); },
        [](SearchRig& s) { s.script().key(te::letterKey('F'), te::KeyModCtrl); },
    };
    for (const auto& open : openers) {
        SearchRig s;
        ASSERT_EQ(s.Search(), nullptr);
        open(s);
        s.Run();
        TypeImagesPanel* p = s.Search();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->GetSearchField()->isFocused());
        EXPECT_TRUE(te::isTextInputActive());
        EXPECT_TRUE(p->GetItems().empty());
        EXPECT_TRUE(p->GetSearchNote()->isVisible());
        EXPECT_EQ(p->GetSearchNote()->getString(), GameConfig::GetInstance()->GetText(982));
    }
}

TEST(Search, ResultsFollowTheTyping)
{
    SearchRig s;
    s.script().key(te::KeyCode::Slash);
    s.Run();
    ASSERT_NE(s.Search(), nullptr);
    std::vector<int> food;
    for (int k = 1; k <= 20; ++k) food.push_back(20900 + k);
    struct Step
    {
        const char* what;
        std::function<void(ScriptPlayer&)> play;
        std::vector<int> ids;
        std::string note; // "" when results show
    };
    const auto type = [](const char* text) { return [text](ScriptPlayer& p) { p.text(text); }; };
    const auto erase = [](int n) {
        return [n](ScriptPlayer& p) {
            for (int i = 0; i < n; ++i) p.key(te::KeyCode::Backspace);
        };
    };
    const Step steps[] = {
        {"a prefix", type("do"), {10902, 20901}, ""},
        {"a word may match the type's title", type("g f"), {10902, 20901}, ""},
        {"every word must match", type("a"), {10902}, ""},
        {"erased to nothing", erase(6), {}, "Type what a picture shows, or its type."},
        {"accents", type("TETE"), {10903}, ""},
        {"nothing found", type("x"), {}, "No pictures found for “TETEx”."},
        {"a type's title",
         [&](ScriptPlayer& p) {
             erase(5)(p);
             p.text("Food");
         },
         food, ""},
        {"a composing word is not searched yet", [](ScriptPlayer& p) { p.compose("ca"); }, food, ""},
    };
    for (const Step& step : steps) {
        step.play(s.script());
        s.Run();
        TypeImagesPanel* p = s.Search();
        EXPECT_EQ(s.Found(), step.ids) << step.what;
        EXPECT_EQ(p->GetSearchNote()->isVisible(), !step.note.empty()) << step.what;
        if (!step.note.empty()) {
            EXPECT_EQ(p->GetSearchNote()->getString(), step.note) << step.what;
        }
        EXPECT_EQ(p->GetGrid()->itemCount(), int(step.ids.size())) << step.what;
    }
    // The category gallery's grid: the first screen at once.
    for (int i = 0; i < 8; ++i) EXPECT_NE(s.Search()->GetGrid()->tileOf(i), nullptr) << i;
}

TEST(Search, AResultOpensItsPictureAndBackLeavesInTwoSteps)
{
    SearchRig s;
    s.script().tap("search_field");
    s.script().text("cake");
    s.Run();
    TypeImagesPanel* p = s.Search();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(s.Found(), std::vector<int>{20902});
    s.rig.host.log.Clear();
    s.script().tap("search/tile_20902");
    s.Run();
    EXPECT_EQ(s.rig.host.log.Lines(), std::vector<std::string>{"ShowDrawPanel 20902 0"});
    // The tap outside the field ended typing; "/" brings it back.
    EXPECT_FALSE(p->GetSearchField()->isFocused());
    s.script().key(te::KeyCode::Slash);
    s.Run();
    EXPECT_TRUE(p->GetSearchField()->isFocused());
    s.script().keyBack();
    s.Run();
    EXPECT_FALSE(p->GetSearchField()->isFocused());
    EXPECT_EQ(s.rig.panel->GetTypePanel(), p);
    s.script().keyBack();
    s.Run();
    EXPECT_EQ(s.rig.panel->GetTypePanel(), nullptr);
    EXPECT_FALSE(te::isTextInputActive());
}

} // namespace
