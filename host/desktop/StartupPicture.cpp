#include "StartupPicture.h"

#include "board/DrawPanel.h"
#include "content/GameConfig.h"
#include "engine/scene/Director.h"
#include "shell/Game.h"
#include "shell/StartLogo.h"

#include <cstdio>

void StartupPicture::install()
{
    if (!imageId_) return;
    StartLogo::SetOnGameShown([this](Game* game) {
        const int id = *imageId_;
        const char* problem = nullptr;
        if (GameConfig::GetInstance()->GetImageType(id) < 0) {
            problem = "is not in the catalogue";
        } else {
            game->ShowDrawPanel(id, false);
            DrawPanel* board = game->GetDrawPanel();
            if (!board || !board->IsLoaded()) problem = "has no picture file here";
        }
        if (!problem) return;
        // A window stays on the home gallery; the board closes itself on its first frame.
        std::fprintf(stderr, "tintabel: picture %d %s\n", id, problem);
        if (headless_) {
            failed_ = true;
            te::Director::instance().end();
        }
    });
}
