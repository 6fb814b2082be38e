// What keys ask of the board: the buttons they stand in for, and the window
// their gestures are played on.
#include "board/DrawPanel.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"

void DrawPanel::PressColour(int colorNum)
{
    if (te::ui::Widget* button = palette_.Button(colorNum)) OnColorButton(button);
}

bool DrawPanel::CommandShown(KeyCommand command) const
{
    switch (command) {
    case KeyCommand::Bucket:
        return tools_.Shown(BoardTool::Paint);
    case KeyCommand::Hint:
        return tools_.Shown(BoardTool::Tip);
    case KeyCommand::Zoom:
        return tools_.Shown(BoardTool::Zoom);
    case KeyCommand::Share:
        return shareButton && shareButton->isVisibleInTree();
    }
    return false;
}

void DrawPanel::RunCommand(KeyCommand command)
{
    switch (command) {
    case KeyCommand::Bucket:
        OnBtnPaintTool();
        break;
    case KeyCommand::Hint:
        OnBtnTipTool();
        break;
    case KeyCommand::Zoom:
        OnBtnZoomTool();
        break;
    case KeyCommand::Share:
        OnBtnShare();
        break;
    }
}

te::Rect DrawPanel::ShownWindow() const
{
    return te::Director::instance().getShownWindowRect();
}

BoardPoint DrawPanel::WindowToView(te::Vec2 window) const
{
    // The way the event dispatcher places a finger: window to world, then to view.
    te::Director& director = te::Director::instance();
    const te::Vec2 view = director.convertToUI(director.windowToWorld(window));
    return {view.x, view.y};
}

bool DrawPanel::PointerWindow(te::Vec2& window) const
{
    return te::EventDispatcher::instance().pointerWindow(window);
}

bool DrawPanel::FingerOnScreen() const
{
    return te::EventDispatcher::instance().activeTouchCount() > 0;
}
