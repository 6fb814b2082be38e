// Sections: modality of the five modals · the confirmation · the tip · the rating
// prompt · the first-run tutorial, with and without its OK · the settings tutorial.
// Modality and the back key over the five modals, the confirmation, the tip,
// the tutorial and the rating prompt, on the real game scene.
#include "GameStage.h"

#include "board/DrawPanel.h"
#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "dialogs/DialogIds.h"
#include "dialogs/NoticeUI.h"
#include "dialogs/PraiseUI.h"
#include "dialogs/ShareUI.h"
#include "dialogs/TutorialUI.h"
#include "dialogs/zbDialog1.h"
#include "engine/backend/ScriptTarget.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/Pointer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "shell/Game.h"

#include <cctype>
#include <functional>
#include <memory>

using gamestage::GameStage;

namespace {

constexpr int kPicture = 60001;

struct Modal
{
    const char* name;
    // Opens the modal and answers its node.
    std::function<te::Node*(GameStage&)> open;
    bool backCloses; // else the key leaves it open
};

te::Node* openConfirm(GameStage& s)
{
    // The work dialog that asks stands under it; the key closes that one.
    DialogDef def;
    DialogBase* parent = DialogBase::create(def);
    parent->setName("asking");
    s.game->addChild(parent, 20);
    zbDialog1* confirm = zbDialog1::create();
    confirm->SetParam(702, 7, 6, [] { ADD_FAILURE() << "the back key counted as yes"; });
    parent->addChild(confirm);
    return parent;
}

te::Node* openNotice(GameStage& s)
{
    te::messageBox("The picture could not be saved.", "");
    s.frames(1);
    return te::Director::instance().getRunningScene()->getChildByName(NoticeUI::kName);
}

const Modal kModals[] = {
    {"confirmation", openConfirm, true},
    {"notice", openNotice, true},
    {"tip",
     [](GameStage& s) {
         s.game->ShowUI(UI_TIP_TEXT, 813);
         return s.game->GetUI(UI_TIP_TEXT);
     },
     true},
    {"tutorial",
     [](GameStage& s) -> te::Node* {
         TutorialUI* t = TutorialUI::create();
         s.game->GetScene()->addChild(t);
         return t;
     },
     false},
    {"rating",
     [](GameStage& s) {
         s.game->ShowUI(UI_PRAISE, 0);
         return s.game->GetUI(UI_PRAISE);
     },
     false},
    {"share",
     [](GameStage& s) -> te::Node* {
         s.game->ShowDrawPanel(kPicture, false);
         s.seconds(0.5f);
         s.game->ShareWork(kPicture, false, false);
         return s.find("share_ui");
     },
     true},
};

class Modality : public GameStage
{
};

TEST_F(Modality, NothingBelowHearsATapADragOrAPinchAndTheBackKeyDoesWhatTheDialogSays)
{
    for (const Modal& m : kModals) {
        SCOPED_TRACE(m.name);
        te::RefPtr<te::Node> dialog(m.open(*this));
        ASSERT_NE(dialog.get(), nullptr);
        const bool boardOpen = game->GetDrawPanel() != nullptr;
        seconds(0.4f);
        probe.clear();
        session->script().tap(te::Vec2(40, 300));
        session->script().drag(te::Vec2(40, 300), te::Vec2(200, 500), 0.3f);
        session->script().pinch(te::Vec2(360, 420), 1.5f, 0.3f);
        ASSERT_TRUE(session->runScript());
        EXPECT_TRUE(probe.empty()) << probe.front();
        ASSERT_NE(dialog->getParent(), nullptr);

        backKey();
        seconds(0.4f);
        EXPECT_EQ(dialog->getParent() == nullptr, m.backCloses);
        EXPECT_EQ(bridge.count("ExitGame"), 0);
        // The board under a closed share screen or tip stays open.
        EXPECT_EQ(game->GetDrawPanel() != nullptr, boardOpen);

        // Clear the stage for the next one.
        if (dialog->getParent()) dialog->removeFromParent();
        game->CloseUI(UI_PRAISE);
        if (game->GetDrawPanel()) game->CloseDrawPanel(kPicture, false, false);
        seconds(0.5f);
    }
}

class Notice : public GameStage
{
};

int OpenNotices()
{
    int n = 0;
    for (te::Node* child : te::Director::instance().getRunningScene()->getChildren())
        if (auto* notice = dynamic_cast<NoticeUI*>(child); notice && !notice->IsClosing()) ++n;
    return n;
}

// The message box is drawn by the game: the frames go on while it shows, the
// same message is shown once however often it comes, and OK closes it.
TEST_F(Notice, OneAtATimeWhileTheFrameLoopRuns)
{
    // A system box would stop the frames until it is dismissed: none is asked for.
    int systemBoxes = 0;
    te::setMessageBoxHandler([&](const std::string&, const std::string&) { ++systemBoxes; });
    const std::string text = GameConfig::GetInstance()->GetText(302);
    te::messageBox(text, "");
    te::messageBox(text, "");
    frames(1);
    te::messageBox(text, "");
    frames(1);
    EXPECT_EQ(OpenNotices(), 1);
    auto* notice =
        dynamic_cast<NoticeUI*>(te::Director::instance().getRunningScene()->getChildByName(NoticeUI::kName));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Text(), text);

    const uint64_t before = te::Director::instance().getTotalFrames();
    seconds(1.0f);
    EXPECT_EQ(te::Director::instance().getTotalFrames() - before, 60u) << "the frame loop ran on";
    EXPECT_EQ(OpenNotices(), 1);

    // Another message waits its turn (once, however often it comes) and shows when the first is closed.
    te::messageBox("Another message", "");
    te::messageBox("Another message", "");
    frames(1);
    EXPECT_EQ(OpenNotices(), 1);
    EXPECT_EQ(notice->Text(), text);
    backKey();
    seconds(0.3f);
    EXPECT_EQ(OpenNotices(), 1);
    EXPECT_EQ(bridge.count("ExitGame"), 0);
    auto* next =
        dynamic_cast<NoticeUI*>(te::Director::instance().getRunningScene()->getChildByName(NoticeUI::kName));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Text(), "Another message");
    tap("notice_ui/btn_ok");
    seconds(0.3f);
    EXPECT_EQ(OpenNotices(), 0);
    EXPECT_EQ(te::Director::instance().getRunningScene()->getChildByName(NoticeUI::kName), nullptr);
    // Closed, the same message shows again.
    te::messageBox(text, "");
    frames(1);
    EXPECT_EQ(OpenNotices(), 1);
    EXPECT_EQ(systemBoxes, 0);
    te::setMessageBoxHandler(nullptr);
}

// The world box of a node's content.
te::Rect WorldBox(const te::Node* node)
{
    const te::Size& s = node->getContentSize();
    const te::Vec2 a = node->convertToWorldSpace(te::Vec2(0, 0));
    const te::Vec2 b = node->convertToWorldSpace(te::Vec2(s.width, s.height));
    return te::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

bool Contains(const te::Rect& outer, const te::Rect& inner)
{
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

// However long the message, its lines and the button stay inside the box, and the box inside the window.
TEST_F(Notice, TheBoxGrowsWithItsText)
{
    const te::Director& d = te::Director::instance();
    const te::Rect window(d.getVisibleOrigin().x, d.getVisibleOrigin().y, d.getVisibleSize().width,
                          d.getVisibleSize().height);
    std::vector<float> heights;
    for (int id : {7, 302, 835}) {
        const std::string text = GameConfig::GetInstance()->GetText(id);
        SCOPED_TRACE(text);
        te::RefPtr<NoticeUI> notice(NoticeUI::Show(d.getRunningScene(), text));
        ASSERT_TRUE(notice);
        frames(1);
        const te::Rect box = WorldBox(notice->getChildByName("bg"));
        EXPECT_TRUE(Contains(window, box));
        EXPECT_TRUE(Contains(box, WorldBox(notice->getChildByName("text"))));
        EXPECT_TRUE(Contains(box, WorldBox(notice->getChildByName("btn_ok"))));
        heights.push_back(box.size.height);
        notice->Close();
        frames(1);
    }
    EXPECT_GT(heights.back(), heights.front()) << "the longest message has the tallest box";
}

class Confirmation : public GameStage
{
};

TEST_F(Confirmation, ShowsItsTextsNoRunsNothingAndYesTwiceRunsOnce)
{
    for (const char* answer : {"btn_no", "btn_yes"}) {
        SCOPED_TRACE(answer);
        int yes = 0;
        te::RefPtr<zbDialog1> confirm(zbDialog1::create());
        confirm->SetParam(702, 7, 6, [&] { ++yes; });
        game->addChild(confirm.get(), 20);
        frames(2);
        GameConfig* texts = GameConfig::GetInstance();
        EXPECT_EQ(dynamic_cast<te::ui::Text*>(find("dialog1/title"))->getString(), texts->GetText(702));
        EXPECT_EQ(dynamic_cast<te::ui::Text*>(find("dialog1/yes"))->getString(), texts->GetText(7));
        EXPECT_EQ(dynamic_cast<te::ui::Text*>(find("dialog1/no"))->getString(), texts->GetText(6));
        session->script().tap(std::string("dialog1/") + answer);
        session->script().tap(std::string("dialog1/") + answer);
        session->runScript();
        frames(2);
        EXPECT_EQ(yes, std::string(answer) == "btn_yes" ? 1 : 0);
        EXPECT_EQ(confirm->getParent(), nullptr);
    }
}

TEST_F(Confirmation, WithoutACallbackYesDoesNothing)
{
    zbDialog1* confirm = zbDialog1::create();
    confirm->SetParam(702, 7, 6, {});
    game->addChild(confirm, 20);
    frames(2);
    tap("dialog1/btn_yes");
    frames(2);
    EXPECT_NE(confirm->getParent(), nullptr);
    tap("dialog1/btn_no");
    frames(2);
    EXPECT_EQ(find("dialog1"), nullptr);
}

class Tip : public GameStage
{
};

TEST_F(Tip, ShowsTheTextAndClosesOnceThroughTheRegistry)
{
    game->ShowUI(UI_TIP_TEXT, 813);
    frames(2);
    auto* text = dynamic_cast<te::ui::Text*>(find("tip_text_ui/tip_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), GameConfig::GetInstance()->GetText(813));
    // A second opening keeps the first tip.
    game->ShowUI(UI_TIP_TEXT, 7);
    EXPECT_EQ(text->getString(), GameConfig::GetInstance()->GetText(813));
    session->script().tap(std::string("tip_text_ui/btn_close"));
    session->script().tap(std::string("tip_text_ui/btn_close"));
    session->runScript();
    frames(2);
    EXPECT_EQ(game->GetUI(UI_TIP_TEXT), nullptr);
    EXPECT_EQ(find("tip_text_ui"), nullptr);
}

class Rating : public GameStage
{
protected:
    PraiseUI* open()
    {
        game->ShowRatingPrompt();
        seconds(0.4f);
        return dynamic_cast<PraiseUI*>(game->GetUI(UI_PRAISE));
    }
    int savedPraiseDone() const { return GameDB(writable.string() + "/").praiseDone; }
    int events() const
    {
        int n = 0;
        for (const std::string& c : bridge.calls) n += c.rfind("tjEvent stars:", 0) == 0;
        return n;
    }
};

TEST_F(Rating, AStarLightsTheStarsUpToItSendsItsNumberAndMarksThePromptDone)
{
    struct Case
    {
        int star;
        int praises;
    } cases[] = {{3, 0}, {5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        bridge.calls.clear();
        GameDB::GetInstance()->praiseDone = 0;
        PraiseUI* praise = open();
        ASSERT_NE(praise, nullptr);
        te::RefPtr<PraiseUI> keep(praise);
        const std::string star = "praise_ui/star" + std::to_string(c.star);
        session->script().tap(star);
        session->script().tap(star); // the second tap of a double tap
        session->runScript();
        EXPECT_EQ(bridge.count("tjEvent stars:" + std::to_string(c.star)), 1);
        EXPECT_EQ(events(), 1);
        EXPECT_EQ(bridge.count("Praise"), c.praises);
        EXPECT_EQ(savedPraiseDone(), 1);
        te::Texture* lit = te::TextureCache::instance().addImage("res/ui_star_1.png");
        for (int i = 1; i <= 5; ++i) {
            auto* s =
                dynamic_cast<te::Sprite*>(te::findNodeByNames(praise, "star" + std::to_string(i), true));
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->getTexture() == lit, i <= c.star) << i;
        }
        EXPECT_EQ(game->GetUI(UI_PRAISE), nullptr);
        seconds(0.3f);
        EXPECT_EQ(praise->getParent(), nullptr);
    }
}

TEST_F(Rating, BetweenTheStarsAndTheBackKeyChangeNothingAndNoThanksClosesWithoutAnEvent)
{
    PraiseUI* praise = open();
    ASSERT_NE(praise, nullptr);
    te::Vec2 a, b;
    std::string error;
    ASSERT_TRUE(te::resolveScriptTarget("praise_ui/star1", a, error)) << error;
    ASSERT_TRUE(te::resolveScriptTarget("praise_ui/star2", b, error)) << error;
    tapAt((a.x + b.x) / 2, a.y);
    tapAt(a.x, a.y - 150); // above the stars, on the sheet
    backKey();
    seconds(0.4f);
    EXPECT_EQ(game->GetUI(UI_PRAISE), praise);
    EXPECT_EQ(savedPraiseDone(), 0);

    tap("praise_ui/btn_close");
    seconds(0.4f);
    EXPECT_EQ(game->GetUI(UI_PRAISE), nullptr);
    EXPECT_EQ(find("praise_ui"), nullptr);
    EXPECT_EQ(savedPraiseDone(), 1);
    EXPECT_EQ(events(), 0);
    EXPECT_EQ(bridge.count("Praise"), 0);
}

class FirstRun : public GameStage
{
protected:
    bool tutorialShown() const override { return false; }
    TutorialUI* tutorial() const { return dynamic_cast<TutorialUI*>(find("tutorial")); }
    void swipeLeft()
    {
        session->script().drag(te::Vec2(600, 640), te::Vec2(100, 640), 0.3f);
        session->runScript();
        seconds(0.6f);
    }
};

TEST_F(FirstRun, TheTutorialIsOnTopAndOnlyItsOkLeavesIt)
{
    TutorialUI* t = tutorial();
    ASSERT_NE(t, nullptr);
    // Above the game scene, on the scene itself.
    EXPECT_EQ(t->getParent(), game->GetScene());
    EXPECT_FALSE(t->IsCloseButtonShown());
    EXPECT_EQ(t->GetPlayingPage(), 0);
    backKey();
    frames(2);
    EXPECT_EQ(tutorial(), t);
    EXPECT_EQ(bridge.count("ExitGame"), 0);

    // One timeline length apart the page is at the same frame; half of one apart it is not
    // (the shots of a real run are compared in the e2e tests).
    te::ui::Timeline* first = t->GetTimeline(0);
    const int at = first->getCurrentFrame();
    frames(first->getDuration());
    EXPECT_EQ(first->getCurrentFrame(), at);
    frames(first->getDuration() / 2);
    EXPECT_NE(first->getCurrentFrame(), at);

    swipeLeft();
    EXPECT_EQ(t->GetPlayingPage(), 1);
    EXPECT_TRUE(t->GetTimeline(1)->isPlaying());
    EXPECT_LE(t->GetTimeline(1)->getCurrentFrame(), 40); // from frame 0, 0.6 s ago
    EXPECT_FALSE(t->GetTimeline(0)->isPlaying());
    EXPECT_EQ(t->GetTimeline(0)->getCurrentFrame(), 0);
    // A turn event for the playing page, or outside the pages, changes nothing.
    const int frame = t->GetTimeline(1)->getCurrentFrame();
    for (int index : {1, -1, 4}) t->OnShowPage(index);
    EXPECT_EQ(t->GetPlayingPage(), 1);
    EXPECT_EQ(t->GetTimeline(1)->getCurrentFrame(), frame);

    swipeLeft();
    swipeLeft();
    EXPECT_EQ(t->GetPlayingPage(), 3);
    tap("tutorial/btn_ok");
    frames(2);
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_EQ(GameDB(writable.string() + "/").tutorialShown, 1);
}

TEST_F(FirstRun, ThePageDotsSitOnTheCardBetweenTitleAndPictureTheShownOneDark)
{
    TutorialUI* t = tutorial();
    ASSERT_NE(t, nullptr);
    auto* pages = dynamic_cast<te::ui::PageView*>(find("tutorial/pages"));
    ASSERT_NE(pages, nullptr);
    const te::Node* dots = pages->getIndicator();
    ASSERT_NE(dots, nullptr);
    ASSERT_EQ(dots->getChildren().size(), size_t(TutorialUI::kPageCount));
    // The menu is a plain node; its bar is what it draws.
    float menuTop = 0;
    for (const te::Node* part : find("menu")->getChildren())
        menuTop = std::max(menuTop, WorldBox(part).getMaxY());
    ASSERT_GT(menuTop, 0);
    for (int page = 0; page < TutorialUI::kPageCount; ++page) {
        SCOPED_TRACE(page);
        if (page > 0) swipeLeft();
        ASSERT_EQ(t->GetPlayingPage(), page);
        const std::string root = "tutorial/page" + std::to_string(page + 1) + "/";
        const te::Rect card = WorldBox(find(root + "card")), title = WorldBox(find(root + "title")),
                       picture = WorldBox(find(root + "phone"));
        for (size_t i = 0; i < dots->getChildren().size(); ++i) {
            const te::Node* dot = dots->getChildren()[i];
            const te::Rect d = WorldBox(dot);
            EXPECT_GT(d.getMinY(), menuTop) << "clear of the menu bar";
            EXPECT_TRUE(Contains(card, d)) << "on the card";
            EXPECT_LT(d.getMaxY(), title.getMinY());
            EXPECT_GT(d.getMinY(), picture.getMaxY());
            // On the white card, the page shown is the dark dot.
            const te::Color3B c = dot->getColor();
            if (int(i) == page)
                EXPECT_LT(c.r + c.g + c.b, 300);
            else
                EXPECT_GT(c.r + c.g + c.b, 550);
        }
    }
}

TEST_F(FirstRun, TheZoomPageNamesTheWheelWhenAMouseIsThePointer)
{
    GameConfig* texts = GameConfig::GetInstance();
    for (const te::Pointer pointer : {te::Pointer::Finger, te::Pointer::Mouse}) {
        te::setPrimaryPointer(pointer);
        te::RefPtr<TutorialUI> t(TutorialUI::create());
        ASSERT_NE(t.get(), nullptr);
        const auto* desc = dynamic_cast<te::ui::Text*>(te::findNodeByNames(t.get(), "page2/desc"));
        ASSERT_NE(desc, nullptr);
        EXPECT_EQ(desc->getString(), texts->GetText(pointer == te::Pointer::Mouse ? 941 : 604));
    }
    te::setPrimaryPointer(te::Pointer::Mouse);
}

// The pack with one guide layout replaced by a test layout.
class GuideOverlay : public te::FileSource
{
public:
    GuideOverlay(const te::FileSource* pack, std::string layout) : pack_(pack), layout_(std::move(layout)) {}
    bool contains(const std::string& name) const override
    {
        return name == kName || (pack_ && pack_->contains(name));
    }
    std::vector<uint8_t> read(const std::string& name) const override
    {
        if (name == kName) return {layout_.begin(), layout_.end()};
        return pack_ ? pack_->read(name) : std::vector<uint8_t>();
    }
    static constexpr const char* kName = "res/guide4.csb";

private:
    const te::FileSource* pack_;
    std::string layout_;
};

struct BrokenOk
{
    const char* what;
    const char* okNode; // the last page's "btn_ok" node, or another node
};

// Last pages whose OK no player can press.
const BrokenOk kBrokenOks[] = {
    {"no btn_ok", R"({"type": "Text", "name": "desc", "text": "-"})"},
    {"btn_ok not a button", R"({"type": "Sprite", "name": "btn_ok", "image": "res/ui2_btn_yellow.png"})"},
    {"btn_ok hidden",
     R"({"type": "Button", "name": "btn_ok", "normal": "res/ui2_btn_yellow.png", "visible": false})"},
    {"btn_ok in a hidden node",
     R"({"type": "Node", "name": "box", "visible": false, "children": [)"
     R"({"type": "Button", "name": "btn_ok", "normal": "res/ui2_btn_yellow.png"}]})"},
    {"btn_ok disabled",
     R"({"type": "Button", "name": "btn_ok", "normal": "res/ui2_btn_yellow.png", "enabled": false})"},
};

class FirstRunWithoutOk : public FirstRun, public ::testing::WithParamInterface<BrokenOk>
{
protected:
    void beforeGame() override
    {
        te::FileUtils& files = te::FileUtils::instance();
        pack_ = files.fileSource();
        overlay_ = std::make_unique<GuideOverlay>(
            pack_,
            std::string(R"({"size": [720, 1280], "root": {"type": "Node", "name": "root", "children": [)") +
                GetParam().okNode + "]}}");
        files.setFileSource(overlay_.get());
    }
    void TearDown() override
    {
        FirstRun::TearDown();
        te::FileUtils::instance().setFileSource(pack_);
    }
    const te::FileSource* pack_ = nullptr;
    std::unique_ptr<GuideOverlay> overlay_;
};

TEST_P(FirstRunWithoutOk, TheCloseButtonAndTheBackKeyLetThePlayerOut)
{
    for (const char* how : {"back", "button"}) {
        SCOPED_TRACE(how);
        TutorialUI* t = tutorial();
        if (std::string(how) == "button") {
            // A fresh one, as the first run would build it again.
            t = TutorialUI::create();
            ASSERT_NE(t, nullptr);
            game->GetScene()->addChild(t);
            frames(1);
        }
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->IsCloseButtonShown());
        if (std::string(how) == "back")
            backKey();
        else
            tap("tutorial/btn_close");
        frames(2);
        EXPECT_EQ(tutorial(), nullptr);
        EXPECT_EQ(bridge.count("ExitGame"), 0) << "the key stopped at the tutorial";
    }
}

INSTANTIATE_TEST_SUITE_P(BrokenGuides, FirstRunWithoutOk, ::testing::ValuesIn(kBrokenOks),
                         [](const ::testing::TestParamInfo<BrokenOk>& test) {
                             std::string name;
                             for (const char* c = test.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

class SettingsTutorial : public GameStage
{
};

TEST_F(SettingsTutorial, TheCloseButtonAndTheBackKeyCloseItAndItStartsAgainAtPageOne)
{
    tap("menu/setting");
    for (const char* how : {"button", "back"}) {
        SCOPED_TRACE(how);
        tap("guide/btn");
        frames(2);
        auto* t = dynamic_cast<TutorialUI*>(find("tutorial"));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getParent(), game->GetScene());
        EXPECT_EQ(t->GetPlayingPage(), 0);
        EXPECT_EQ(t->GetPageView()->getCurrentPageIndex(), 0);
        EXPECT_TRUE(t->GetTimeline(0)->isPlaying());
        if (std::string(how) == "button")
            tap("tutorial/btn_close");
        else
            backKey();
        frames(2);
        EXPECT_EQ(find("tutorial"), nullptr);
    }
    // The settings tab stays: the back key went to the tutorial only.
    EXPECT_EQ(game->GetCurrentPanel(), PANEL_SETTING);
}

} // namespace
