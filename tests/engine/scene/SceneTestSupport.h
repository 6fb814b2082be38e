// Shared pieces of the scene tests: a headless session with a running scene,
// textures made from code, and pixel checks that leave images behind.
#pragma once

#include "engine/backend/Application.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace te::test {

// A headless window of the given size whose design area equals the window,
// with an empty scene already running.
class SceneRig
{
public:
    explicit SceneRig(int width = 200, int height = 100);
    Scene* scene() const { return scene_; }
    HeadlessSession& session() { return session_; }
    void step(int frames = 1) { session_.step(frames); }
    // The last frame's pixels.
    Image frame();

private:
    HeadlessSession session_;
    Scene* scene_ = nullptr;
};

// A w × h texture of one colour, or with a coloured left and right half.
Texture* solidTexture(int w, int h, Color4B c);
Texture* splitTexture(int w, int h, Color4B left, Color4B right);

// Folder for images a failing test leaves behind (created on demand).
std::string artefactDir();

struct Probe
{
    int x, y;
    Color4B expected;
};

// Every probe within `tolerance` per channel (alpha ignored). On a failure the
// actual image, and the expected one when given, are written to artefactDir()
// under `name`.
::testing::AssertionResult matchesProbes(const Image& actual, const std::vector<Probe>& probes, int tolerance,
                                         const std::string& name, const Image* expected = nullptr);

} // namespace te::test
