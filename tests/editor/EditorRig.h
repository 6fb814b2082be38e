// The editor on a headless engine (720 × 1280 unless told) with the game's staged content,
// a private writable directory and fakes of the game scene that record its calls.
#pragma once

#include "editor/CMake_PNG.h"
#include "support/FakeScreenHosts.h"

#include "engine/backend/Application.h"

#include <filesystem>
#include <string>

class EditorRig
{
public:
    // A new picture (0) or a reopened one, in a window of this size fitted as the game fits it.
    explicit EditorRig(int pictureId = 0, int windowWidth = 720, int windowHeight = 1280);
    ~EditorRig();

    std::string Writable() const { return writable_.string() + "/"; }
    std::filesystem::path ImagesDir() const { return writable_ / "photo" / "images"; }
    // Opens the editor (again) on the scene.
    void Open(int pictureId);
    // Runs the queued script and lets animations settle.
    void Run(int settleFrames = 20);
    // The window point over cell (x, y) of the canvas at rest.
    static te::Vec2 CellCentre(int x, int y);

    te::HeadlessSession session;
    FakeScreenHosts host;
    CMake_PNG* editor = nullptr;
    te::Node* scene = nullptr;

private:
    std::filesystem::path writable_;
};
