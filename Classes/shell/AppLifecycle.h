// The application-level events: start, background, foreground and end.
#pragma once

#include <string>
#include <vector>

struct AppStartDef
{
    // Folders searched for assets, in order (the executable's folder, then
    // its "../share/tintabel").
    std::vector<std::string> searchPaths;
    // The content server's base URL; empty: the game stays offline.
    std::string contentUrl;
};

// Frame interval, design resolution, search paths and the resource pack, the
// agent, then the start screen as the first scene. False when the start
// screen cannot be built.
bool AppDidFinishLaunching(const AppStartDef& def);
// In place of the game: the frame, the pack and one notice of the text
// table's TEXTID over a plain screen (a browser tab that cannot have the
// player's folder says why). Nothing reads or writes the player's files.
bool AppShowNoticeOnly(const AppStartDef& def, int textId);
// With a board open its work is saved first; then the frame loop stops.
void AppDidEnterBackground();
void AppWillEnterForeground();
// Saves an open board, ends the scene while every singleton still lives,
// drops pending main-thread work and transfers, then destroys the singletons
// in their order.
void AppWillTerminate();
// After the writable folder was replaced underneath the game (a restored
// backup): everything read from the old folder is dropped and a new game
// scene is built on the new one. False when it cannot be built.
bool AppRestartGame();
