// The question over a dropped backup, on the real game scene: the restore
// runs only on "yes", and a restore that fails leaves the game as it was.
#include "GameStage.h"

#include "content/GameConfig.h"
#include "dialogs/HostOutcome.h"
#include "engine/text/Label.h"
#include "engine/ui/Text.h"
#include "shell/Game.h"
#include "shell/RestoreOnDrop.h"

using gamestage::GameStage;

namespace {

class RestoreOnDrop : public GameStage
{
};

TEST_F(RestoreOnDrop, AsksWithItsTextsAndRestoresOnlyOnYes)
{
    int restores = 0;
    auto failingRestore = [&] {
        ++restores;
        return false;
    };
    for (const char* answer : {"btn_no", "btn_yes"}) {
        SCOPED_TRACE(answer);
        AskToRestoreDroppedBackup(failingRestore);
        frames(2);
        auto* title = dynamic_cast<te::ui::Text*>(find("dialog1/title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), GameConfig::GetInstance()->GetText(833));
        // Every line of the question shows: laid out with no height limit, it fits its box.
        const te::Label* drawn = title->getVirtualRenderer();
        const te::Size box = drawn->getDimensions();
        te::Label* free = te::Label::createWithSystemFont(drawn->getString(), drawn->getSystemFontName(),
                                                          drawn->getSystemFontSize(), te::Size(box.width, 0),
                                                          drawn->getHorizontalAlignment());
        ASSERT_NE(free, nullptr);
        EXPECT_LE(free->getContentSize().height, box.height) << "the question is cut at its box";
        tap(std::string("dialog1/") + answer);
        frames(2);
        EXPECT_EQ(find("dialog1/title"), nullptr);
    }
    EXPECT_EQ(restores, 1);
    // Not restarted: the same game scene goes on.
    EXPECT_EQ(Game::GetInstance(), game);
    EXPECT_EQ(find("toast"), nullptr) << "nothing was restored";
}

// A restore that went through starts the game again on the restored works and says so over it.
TEST_F(RestoreOnDrop, ARestoredGameSaysSoOverTheNewScene)
{
    AskToRestoreDroppedBackup([] { return true; });
    frames(2);
    tap("dialog1/btn_yes");
    frames(2);
    ASSERT_NE(Game::GetInstance(), nullptr);
    EXPECT_NE(Game::GetInstance(), game) << "a new game on the restored folder";
    auto* toast = find("toast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getScene(), Game::GetInstance()->GetScene());
    const auto* said = dynamic_cast<const te::Label*>(toast->getChildren().front());
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->getString(), HostOutcomeText(HostOutcome::WorksRestored, ""));
    EXPECT_NE(said->getString(), "null");
}

} // namespace
