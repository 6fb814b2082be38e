// Layout files come from content builds and downloads: any bytes must load or
// be refused cleanly, never crash or hang.
#include "engine/core/Ref.h"
#include "engine/ui/LayoutLoader.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    te::ui::LayoutDocument doc;
    std::string error;
    if (te::ui::parseLayout(std::string(reinterpret_cast<const char*>(data), size), doc, error)) {
        // Exercise what a caller does next: look names up and scrub every timeline.
        te::ui::findNode(doc.root.get(), "a/b");
        te::ui::findNode(doc.root.get(), "btn_ok");
        for (auto& t : doc.timelines) {
            t->gotoFrameAndPause(t->getDuration() / 2);
            t->gotoFrameAndPlay(0, true);
            t->step(0.25f);
        }
    }
    doc = te::ui::LayoutDocument{};
    te::AutoreleasePool::instance().drain();
    return 0;
}
