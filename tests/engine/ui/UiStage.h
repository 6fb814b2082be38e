// A small headless window with a running scene, for driving widgets with
// scripted touches. Window points are measured from the top-left, world
// points from the bottom-left, as everywhere in the engine.
#pragma once

#include "engine/backend/Application.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace uitest {

constexpr int kWidth = 240, kHeight = 320;

struct UiStage
{
    te::HeadlessSession session{kWidth, kHeight};
    te::Scene* scene = nullptr;

    UiStage()
    {
        EXPECT_TRUE(session.ok());
        scene = te::Scene::create();
        te::Director::instance().runWithScene(scene);
        session.step(1);
    }
    static te::Vec2 win(te::Vec2 world) { return te::Vec2(world.x, float(kHeight) - world.y); }
    void tap(te::Vec2 world)
    {
        session.script().tap(win(world));
        session.runScript();
    }
    void drag(te::Vec2 from, te::Vec2 to, float seconds = 0.25f)
    {
        session.script().drag(win(from), win(to), seconds);
        session.runScript();
    }
    void wait(float seconds)
    {
        session.script().wait(seconds);
        session.runScript();
    }
};

// A solid-colour PNG on disk, so widgets load real image files.
inline std::string solidPng(const std::string& name, int w, int h, te::Color4B c)
{
    std::string path = (std::filesystem::temp_directory_path() / ("te_ui_" + name + ".png")).string();
    te::Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = c.r;
        img.rgba[i + 1] = c.g;
        img.rgba[i + 2] = c.b;
        img.rgba[i + 3] = c.a;
    }
    EXPECT_TRUE(te::savePngFile(path, img, true));
    return path;
}

} // namespace uitest
