// The board leaves out what the tool bar and the palette cover: the window
// must be the one the whole board makes, at the fit, zoomed in and while the
// tool bar is away, and fewer quads drawn only while the bars cover the board.
#include "PanelRig.h"

#include "board/BoardCanvas.h"

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

namespace {

TEST(BoardShownArea, WindowIsTheWholeBoardsAndOnlyCoveredPartsAreLeftOut)
{
    const struct Case
    {
        const char* what;
        float scale; // 0: the fit
        bool toolsAway;
        bool fewerQuads;
    } cases[] = {
        {"zoomed_in", 0.5f, false, true},
        {"the_fit", 0, false, false},
        {"tool_bar_away", 0.5f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardFixture fx;
        FixturePicture p = OneColourPicture(72, 60, 60);
        p.fills.assign(p.cells.size(), 0);
        for (int r = 0; r < 60; ++r)
            for (int k = 0; k < 60; ++k) {
                const size_t i = size_t(r * 60 + k);
                p.cells[i] = uint8_t(1 + (r / 3 + k / 2) % 4);
                if ((r + k) % 3 == 0) p.fills[i] = p.cells[i];
            }
        p.palette = {0xd03030, 0x30a040, 0x3050d0, 0xe0c020};
        p.preview = true;
        fx.Add(p);
        PanelRig rig(fx, 72, false);
        ASSERT_TRUE(rig.panel->IsLoaded());
        const float s = c.scale == 0 ? rig.panel->GetMinScale() : c.scale;
        rig.panel->GetBoardNode()->setScale(s);
        rig.panel->OnScaling(s);
        if (c.toolsAway) {
            te::Node* tools = rig.panel->getChildByName("tools");
            ASSERT_TRUE(tools);
            tools->setVisible(false);
        }
        auto* canvas = dynamic_cast<BoardCanvas*>(rig.panel->GetBoardNode());
        ASSERT_TRUE(canvas);
        te::Image frames[2];
        int quads[2];
        for (int whole = 0; whole < 2; ++whole) {
            if (whole) canvas->SetShownArea(nullptr);
            rig.Frames(2);
            rig.session.readPixels(frames[whole]);
            quads[whole] = te::Director::instance().getRenderer()->stats().quads;
        }
        size_t differ = frames[0].rgba.size() == frames[1].rgba.size() ? 0 : 1;
        for (size_t i = 0; i < frames[0].rgba.size() && i < frames[1].rgba.size(); ++i)
            differ += frames[0].rgba[i] != frames[1].rgba[i];
        EXPECT_EQ(differ, 0u) << "bytes differ";
        if (c.fewerQuads)
            EXPECT_LT(quads[0], quads[1]);
        else
            EXPECT_EQ(quads[0], quads[1]);
    }
}

} // namespace
