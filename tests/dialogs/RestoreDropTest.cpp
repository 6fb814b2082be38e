// The question over a dropped backup, on the real game scene: the restore
// runs only on "yes", and a restore that fails leaves the game as it was.
#include "GameStage.h"

#include "content/GameConfig.h"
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
        tap(std::string("dialog1/") + answer);
        frames(2);
        EXPECT_EQ(find("dialog1/title"), nullptr);
    }
    EXPECT_EQ(restores, 1);
    // Not restarted: the same game scene goes on.
    EXPECT_EQ(Game::GetInstance(), game);
}

} // namespace
