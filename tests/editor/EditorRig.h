// The editor on a headless 720 × 1280 engine with the game's staged content,
// a private writable directory and a screen host that records its calls.
#pragma once

#include "dialogs/ScreenHost.h"
#include "editor/CMake_PNG.h"

#include "engine/backend/Application.h"

#include <filesystem>
#include <string>
#include <vector>

class RecordingScreenHost : public ScreenHost
{
public:
    std::vector<std::string> calls;
    void ShowDrawPanel(int id, bool photo) override { Add("ShowDrawPanel " + std::to_string(id)); }
    void ShowUI(int id, int arg) override { Add("ShowUI " + std::to_string(id) + " " + std::to_string(arg)); }
    void CloseUI(int id) override { Add("CloseUI " + std::to_string(id)); }
    te::Node* GetUI(int) const override { return nullptr; }
    void RefreshImage(int id, bool) override { Add("RefreshImage " + std::to_string(id)); }
    void RefreshPhoto(int id) override { Add("RefreshPhoto " + std::to_string(id)); }
    void ResetWorks(int) override {}
    void RemoveWorks(int) override {}
    void ShareWork(int, bool, bool) override {}
    void ShareImage(const std::string&) override {}
    void Praise() override {}
    void ContactUs() override {}
    void tjEvent(const std::string& e) override { Add("tjEvent " + e); }

private:
    void Add(std::string c) { calls.push_back(std::move(c)); }
};

class EditorRig
{
public:
    // A new picture (0) or a reopened one.
    explicit EditorRig(int pictureId = 0);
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
    RecordingScreenHost host;
    CMake_PNG* editor = nullptr;
    te::Node* scene = nullptr;

private:
    std::filesystem::path writable_;
};
