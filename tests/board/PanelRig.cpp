#include "PanelRig.h"

#include "content/DesignFit.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"

PanelRig::PanelRig(BoardFixture& fixture, int id, bool photo, int windowW, int windowH)
    : session(windowW, windowH)
{
    fixture.Install();
    te::Director& director = te::Director::instance();
    const DesignSize design = FitDesignResolution(float(windowW), float(windowH));
    director.setDesignResolutionSize(design.width, design.height, te::ResolutionPolicy::NoBorder);
    te::Scene* scene = te::Scene::create();
    director.runWithScene(scene);
    session.step(1);
    panel = DrawPanel::create(id, &host, photo);
    panel->retain();
    scene->addChild(panel, 10);
    session.step(1);
}

PanelRig::~PanelRig()
{
    if (panel) panel->release();
    te::Director::instance().reset();
}

te::Vec2 PanelRig::WindowOf(te::Vec2 b) const
{
    const te::Vec2 world = panel->GetBoardNode()->convertToWorldSpace(b);
    return te::Director::instance().worldToWindow(world);
}

te::Vec2 PanelRig::CellWindow(int x, int y) const
{
    return WindowOf(te::Vec2((float(x) + 0.5f) * kCellSize, (float(y) + 0.5f) * kCellSize));
}

te::Vec2 PanelRig::ColorButtonWindow(int k) const
{
    te::ui::Widget* b = panel->GetColorButton(k);
    const te::Vec2 world = b->getParent()->convertToWorldSpace(b->getPosition());
    return te::Director::instance().worldToWindow(world);
}

void PanelRig::TapCell(int x, int y)
{
    TapWindow(CellWindow(x, y));
}

void PanelRig::TapWindow(te::Vec2 p)
{
    session.script().tap(p);
    Run();
}

void PanelRig::Run()
{
    session.runScript();
    // Let the 0.15 s animations a gesture starts come to rest.
    session.step(12);
}

te::Vec2 PanelRig::ToolWindow(const char* name) const
{
    te::Node* tool = panel->GetDrawTools()->getChildByName(name);
    const te::Vec2 world = tool->getParent()->convertToWorldSpace(tool->getPosition());
    return te::Director::instance().worldToWindow(world);
}
