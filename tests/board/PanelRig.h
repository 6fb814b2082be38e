// One DrawPanel on a headless engine (720 × 1280 unless told otherwise), with a host that records
// every call, and helpers that touch cells by their board coordinates.
#pragma once

#include "support/BoardFixture.h"

#include "board/DrawPanel.h"
#include "support/FakeBoardHost.h"

#include "engine/backend/Application.h"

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
    FakeBoardHost host;
    DrawPanel* panel = nullptr;
};
