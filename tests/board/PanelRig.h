// One DrawPanel on a headless engine (720 × 1280 unless told otherwise), with a host that records
// every call, and helpers that touch cells by their board coordinates.
#pragma once

#include "support/BoardFixture.h"

#include "board/BoardHost.h"
#include "board/DrawPanel.h"

#include "engine/backend/Application.h"

#include <string>
#include <vector>

struct HostCall
{
    std::string method;
    std::vector<std::string> args;
};

class RecordingHost : public BoardHost
{
public:
    void CloseDrawPanel(int id, bool refresh, bool first) override
    {
        Add("CloseDrawPanel", {std::to_string(id), std::to_string(refresh), std::to_string(first)});
    }
    void ShowRatingPrompt() override { Add("ShowRatingPrompt", {}); }
    void ShowHalfPictureTip(int textId) override { Add("ShowHalfPictureTip", {std::to_string(textId)}); }
    void ShareWork(int id, bool reload, bool photo) override
    {
        Add("ShareWork", {std::to_string(id), std::to_string(reload), std::to_string(photo)});
    }
    void tjStartImage(int id) override { Add("tjStartImage", {std::to_string(id)}); }
    void tjCompletedImage(int id) override { Add("tjCompletedImage", {std::to_string(id)}); }
    void tjEvent(const std::string& e) override { Add("tjEvent", {e}); }
    void ShakePhone(int n) override { Add("ShakePhone", {std::to_string(n)}); }
    void OnBoardProgress(int id, int percent) override
    {
        Add("OnBoardProgress", {std::to_string(id), std::to_string(percent)});
    }

    int Count(const std::string& method) const;
    const HostCall* Last(const std::string& method) const;
    std::vector<HostCall> calls;

private:
    void Add(std::string m, std::vector<std::string> a) { calls.push_back({std::move(m), std::move(a)}); }
};

class PanelRig
{
public:
    PanelRig(BoardFixture& fixture, int id, bool photo = false, int windowW = 720, int windowH = 1280);
    ~PanelRig();

    // Window point of a board point / of the centre of cell (x, y).
    te::Vec2 WindowOf(te::Vec2 boardPoint) const;
    te::Vec2 CellWindow(int x, int y) const;
    // Window point of the centre of colour k's palette button.
    te::Vec2 ColorButtonWindow(int k) const;
    te::Vec2 ToolWindow(const char* name) const;

    void TapCell(int x, int y);
    void TapWindow(te::Vec2 p);
    void Frames(int n) { session.step(n); }
    void Run();

    te::HeadlessSession session;
    RecordingHost host;
    DrawPanel* panel = nullptr;
};
