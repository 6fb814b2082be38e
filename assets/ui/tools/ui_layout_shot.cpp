// tintabel-ui-layout-shot: draws one layout file through the engine, headless, the
// way a dialog places it, and saves the frame, so layouts can be looked at
// without playing up to the screen that shows them.
//
//   tintabel-ui-layout-shot PACK_DIR OUT.png LAYOUT X Y [--frame N] [--backdrop R,G,B,A]
//                           [--window WxH] [--text NAME=TEXT]…
//
// LAYOUT is a name such as "res/dialog1.csb", found under PACK_DIR; (X, Y) is where
// the root goes, in points from the bottom-left. --frame shows that frame of the
// layout's first timeline; --text fills a named text the game would set.
#include "engine/backend/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutLoader.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

// fontconfig keeps its configuration for the life of the process and nothing
// tears it down at exit; the leak checker of sanitizer builds passes over it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "tintabel-ui-layout-shot: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        return Fail("usage: tintabel-ui-layout-shot PACK_DIR OUT.png LAYOUT X Y [--frame N] "
                    "[--backdrop R,G,B,A] [--window WxH] [--text NAME=TEXT]");
    }
    const std::string packDir = argv[1], out = argv[2], layout = argv[3];
    const float x = std::strtof(argv[4], nullptr), y = std::strtof(argv[5], nullptr);
    int frame = -1, width = 720, height = 1280;
    std::vector<std::pair<std::string, std::string>> texts;
    int r = 255, g = 255, b = 255, a = 255;
    for (int i = 6; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--frame") {
            frame = std::atoi(argv[i + 1]);
        } else if (flag == "--backdrop") {
            if (std::sscanf(argv[i + 1], "%d,%d,%d,%d", &r, &g, &b, &a) != 4)
                return Fail("--backdrop takes R,G,B,A");
        } else if (flag == "--text") {
            const std::string spec = argv[i + 1];
            const size_t eq = spec.find('=');
            if (eq == std::string::npos) return Fail("--text takes NAME=TEXT");
            texts.emplace_back(spec.substr(0, eq), spec.substr(eq + 1));
        } else if (flag == "--window") {
            if (std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2) return Fail("--window takes WxH");
        } else {
            return Fail("unknown option " + flag);
        }
    }

    te::HeadlessSession session(width, height);
    if (!session.ok()) return Fail("the headless renderer did not start");
    te::FileUtils::instance().addSearchPath(packDir + "/", true);

    te::Scene* scene = te::Scene::create();
    scene->addChild(te::ColorLayer::create(te::Color4B(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a))));
    te::Node* root = te::ui::loadLayout(layout);
    if (!root) return Fail("cannot load " + layout);
    root->setPosition(te::Vec2(x, y));
    for (const auto& [name, text] : texts) {
        if (!te::ui::setNodeText(root, name, text)) return Fail(layout + " has no text \"" + name + "\"");
    }
    scene->addChild(root);
    if (frame >= 0) {
        te::ui::Timeline* timeline = te::ui::loadLayoutTimeline(layout);
        root->runAction(timeline);
        timeline->gotoFrameAndPause(frame);
    }
    te::Director::instance().runWithScene(scene);
    session.step(2);
    if (!session.saveScreenshot(out)) return Fail("cannot write " + out);
    return 0;
}
