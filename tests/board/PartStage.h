// A headless engine with the board's art and an empty scene, for the board's
// parts built on their own (no DrawPanel), and small models to show them.
#pragma once

#include "support/BoardFixture.h"

#include "board/logic/BoardModel.h"

#include "engine/backend/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <vector>

struct PartStage
{
    PartStage() : session(720, 1280)
    {
        fixture.Install();
        te::Director& director = te::Director::instance();
        director.setDesignResolutionSize(720, 1280, te::ResolutionPolicy::NoBorder);
        scene = te::Scene::create();
        director.runWithScene(scene);
        session.step(1);
    }
    ~PartStage() { te::Director::instance().reset(); }

    te::HeadlessSession session;
    BoardFixture fixture;
    te::Scene* scene = nullptr;
};

// One row per colour, cols cells each, in file order; the colours in
// finished have every cell filled right.
inline BoardModel RowsModel(int colours, int cols, std::vector<int> finished = {})
{
    std::vector<uint8_t> cells, fills;
    for (int k = 1; k <= colours; ++k)
        for (int x = 0; x < cols; ++x) {
            cells.push_back(uint8_t(k));
            const bool done = std::find(finished.begin(), finished.end(), k) != finished.end();
            fills.push_back(done ? uint8_t(k) : 0);
        }
    std::vector<BoardColor> palette;
    for (int k = 0; k < colours; ++k) palette.push_back({uint8_t(20 * k), 100, 200});
    BoardModel model;
    model.Load(cols, colours, std::move(cells), std::move(fills), std::move(palette), false);
    return model;
}
