// The game as the shell benchmarks run it: headless at 720 × 1280 over the
// content the build made and a player's folder, with the player database and
// the platform agent already read, as the start screen leaves them for the game.
#pragma once

#include "engine/backend/Application.h"

#include <filesystem>

class HeadlessGame
{
public:
    // WRITABLE is the player's folder, its database already written.
    explicit HeadlessGame(const std::filesystem::path& writable);
    // Drops the scene, what is queued for the main thread and the game's singletons.
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // False when there is no headless backend; nothing else is set up then.
    bool ok() const { return session_.ok(); }
    te::HeadlessSession& session() { return session_; }

private:
    te::HeadlessSession session_;
};
