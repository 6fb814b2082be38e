#include "board/ToolBar.h"

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"

#include <algorithm>

namespace {

// Button names in the layout, in the order of BoardTool.
constexpr const char* kToolNames[] = {"paint", "tip", "zoom", "delete", "clear"};

} // namespace

bool ToolBar::Build(te::Node* parent, float width, float paletteHeight, bool centred,
                    std::function<void(BoardTool)> onTool)
{
    bar_ = te::ui::loadLayout("res/draw_tool.csb");
    if (!bar_) {
        te::logLine("board: res/draw_tool.csb not loaded, the board has no tool bar");
        return false;
    }
    bar_->setName("tools");
    float h = 0;
    if (te::Node* bg = te::ui::findNode(bar_, "bg")) {
        h = bg->getContentSize().height;
        bg->setContentSize(te::Size(width, h));
        auto* image = dynamic_cast<te::ui::ImageView*>(bg);
        background_ = image ? image->getVirtualRenderer() : bg;
    }
    bar_->setPosition(te::Vec2(width * 0.5f, paletteHeight + h * 0.5f));
    parent->addChild(bar_);
    for (int i = 0; i < 5; ++i) {
        buttons_[i] = dynamic_cast<te::ui::Button*>(bar_->getChildByName(kToolNames[i]));
        const auto tool = BoardTool(i);
        if (buttons_[i]) buttons_[i]->addClickEventListener([onTool, tool](te::Ref*) { onTool(tool); });
    }
    if (centred) Centre();
    brush_ = te::ui::findNode(bar_, "brush");
    if (brush_) {
        brush_->setPositionX(70 - width * 0.5f);
        brush_->setVisible(false);
    }
    return true;
}

void ToolBar::Centre()
{
    // Whole pictures and half ones show different buttons over the same span.
    float lo = 0, hi = 0;
    bool any = false;
    for (te::ui::Button* b : buttons_) {
        if (!b) continue;
        const float x = b->getPositionX();
        lo = any ? std::min(lo, x) : x;
        hi = any ? std::max(hi, x) : x;
        any = true;
    }
    const float shift = -(lo + hi) / 2;
    for (te::ui::Button* b : buttons_)
        if (b) b->setPositionX(b->getPositionX() + shift);
}

te::ui::Button* ToolBar::Button(BoardTool tool) const
{
    return buttons_[int(tool)];
}

bool ToolBar::Shown(BoardTool tool) const
{
    const te::ui::Button* b = Button(tool);
    return b && b->isVisibleInTree();
}

bool ToolBar::Covers(float y) const
{
    if (!bar_ || !bar_->isVisible()) return false;
    te::Node* bg = te::ui::findNode(bar_, "bg");
    const float h = bg ? bg->getContentSize().height * bg->getScaleY() : 0;
    const float mid = bar_->getPositionY();
    return y >= mid - h * 0.5f && y <= mid + h * 0.5f;
}

void ToolBar::ShowToolsFor(bool half)
{
    for (BoardTool t : {BoardTool::Paint, BoardTool::Zoom})
        if (te::ui::Button* b = Button(t)) b->setVisible(!half);
    for (BoardTool t : {BoardTool::Delete, BoardTool::Clear})
        if (te::ui::Button* b = Button(t)) b->setVisible(half);
}

void ToolBar::ShowBrush(bool shown)
{
    if (brush_) brush_->setVisible(shown);
}

void ToolBar::ShowZoomedIn(bool zoomedIn)
{
    te::ui::Button* zoom = Button(BoardTool::Zoom);
    if (!zoom || zoomedIn == zoomedIn_) return;
    zoomedIn_ = zoomedIn;
    const char* icon = zoomedIn ? "res/ui2_tool_zoom_1.png" : "res/ui2_tool_zoom_2.png";
    zoom->loadTextures(icon, icon);
}

void ToolBar::ShowBucketIcon(bool bucket)
{
    te::ui::Button* paint = Button(BoardTool::Paint);
    if (!paint) return;
    const char* icon = bucket ? "res/ui2_tool_paint_2.png" : "res/ui2_tool_paint_1.png";
    paint->loadTextures(icon, icon);
}

void ToolBar::EnterBucket()
{
    ShowBucketIcon(true);
    bucket_ = true;
}

void ToolBar::EnterErase()
{
    erase_ = true;
    if (te::ui::Button* del = Button(BoardTool::Delete))
        if (te::Node* on = del->getChildByName("onSelect")) on->setVisible(true);
}

void ToolBar::LeaveModes()
{
    bucket_ = false;
    erase_ = false;
    if (te::ui::Button* del = Button(BoardTool::Delete))
        if (te::Node* on = del->getChildByName("onSelect")) on->setVisible(false);
    ShowBucketIcon(false);
}
