#include "shell/RestoreOnDrop.h"

#include "dialogs/HostOutcome.h"
#include "dialogs/zbDialog1.h"
#include "shell/AppLifecycle.h"
#include "shell/Game.h"

namespace {
// Texts of the question, by id in the text table.
constexpr int kRestoreQuestionText = 833;
constexpr int kYesText = 7;
constexpr int kNoText = 6;
// Above the dialogs registered by id (20): the question must not hide under one.
constexpr int kQuestionZOrder = 30;
} // namespace

void AskToRestoreDroppedBackup(std::function<bool()> restore)
{
    Game* game = Game::GetInstance();
    zbDialog1* ask = game ? zbDialog1::create() : nullptr;
    if (!ask) return;
    ask->SetParam(kRestoreQuestionText, kYesText, kNoText, [restore = std::move(restore)] {
        if (Game* current = Game::GetInstance()) current->SaveOpenBoard(false);
        // Said over the game that starts on the restored works.
        if (restore() && AppRestartGame()) TellPlayer(HostOutcome::WorksRestored);
    });
    game->addChild(ask, kQuestionZOrder);
}
