// engine-demo: shows the engine at work, in a window or headless.
//
//   engine-demo                                  a 720 × 1280 window
//   engine-demo --headless --window 360x640 --script demo.txt --screenshots shots
#include "DemoOptions.h"
#include "DemoScene.h"

#include "engine/backend/Application.h"
#include "engine/platform/Language.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"

#include <cstdio>

int main(int argc, char** argv)
{
    demo::Options options;
    std::string error;
    if (!demo::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "engine-demo: %s\n%s\n", error.c_str(), demo::usage());
        return 2;
    }
    if (!options.lang.empty()) te::setLanguageOverride(options.lang);

    te::ApplicationDef def;
    def.name = "engine-demo";
    def.title = "engine demo";
    def.headless = options.headless;
    def.windowWidth = options.width;
    def.windowHeight = options.height;
    def.scriptPath = options.script;
    def.screenshotDir = options.screenshots;
    def.maxSeconds = options.seconds;
    def.randomSeed = 7; // particles fall the same way every run
    def.onStart = [] {
        te::Director& d = te::Director::instance();
        d.setDesignResolutionSize(demo::kDesignWidth, demo::kDesignHeight, te::ResolutionPolicy::NoBorder);
        te::Scene* scene = demo::createDemoScene();
        if (!scene) {
            te::logLine("engine-demo: the demo scene could not be built");
            return false;
        }
        d.runWithScene(scene);
        return true;
    };
    return te::runApplication(def);
}
