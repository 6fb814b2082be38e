// EditorTools: the editor's tools — the palette strip and the selected colour,
// the bucket and the eraser with their marks, the bar along the foot that
// folds away, and undo and redo, shown only when there is something to undo
// or redo. What a tool does to the drawing is the editor's business.
#pragma once

#include "editor/EditorButton.h"

#include "engine/core/Math.h"

#include <functional>
#include <vector>

namespace te {
class Node;
class Sprite;
namespace ui {
class Button;
class ImageView;
} // namespace ui
} // namespace te

class EditorTools
{
public:
    // The bar ("toolbar") on parent with the palette strip; a touch on colour
    // i (0-based) calls onColour. The bar's other buttons come with BuildButtons,
    // after whatever else the bar holds.
    void BuildBar(te::Node* parent, te::Vec2 window, const EditorBind& bind,
                  std::function<void(int)> onColour);
    void BuildButtons(const EditorBind& bind, std::function<void()> onFill, std::function<void()> onEraser,
                      std::function<void()> onToggle);
    // Undo and redo, either side of the window's middle (midX) at height y.
    void BuildHistory(te::Node* parent, float midX, float y, const EditorBind& bind,
                      std::function<void()> onUndo, std::function<void()> onRedo);
    te::Node* Bar() const { return bar_; }

    // The selected palette index, −1 for none.
    int Selected() const { return selected_; }
    bool Fill() const { return fill_; }
    bool Erase() const { return erase_; }
    // Selects palette index i (out of range: none); a colour ends erasing.
    void Select(int index);
    // The bucket on or off; it needs a colour, the first if none is chosen.
    void ToggleFill();
    // The eraser on or off; on, it ends the bucket and the colour.
    void ToggleEraser();
    // The bar slides down out of the way, or back.
    void ToggleBar();
    void ShowHistory(bool canUndo, bool canRedo);

private:
    te::Vec2 window_;
    te::Node* bar_ = nullptr;
    std::vector<te::ui::ImageView*> colours_;
    int selected_ = -1;
    bool fill_ = false, erase_ = false;
    bool barShown_ = true;
    te::ui::Button* toggle_ = nullptr;
    te::Sprite* fillMark_ = nullptr;
    te::Sprite* eraseMark_ = nullptr;
    te::ui::Button* undo_ = nullptr;
    te::ui::Button* redo_ = nullptr;
};
