// PatternStamp: the editor's ready-made patterns — the strip of 45 to pick
// from, the one floating over the canvas until it is stamped, the OK button
// at its corner, and the floating pattern as the history recorded it (undo
// and redo bring it back where it was).
#pragma once

#include "editor/EditorButton.h"
#include "editor/logic/EditorDocument.h"

#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <vector>

class CanvasPane;
class CDrawPNGLoad;

namespace te {
class Node;
namespace ui {
class Button;
}
} // namespace te

class PatternStamp
{
public:
    PatternStamp(const CanvasPane& pane, EditorDocument& doc, te::Vec2 window)
        : pane_(pane), doc_(doc), window_(window)
    {
    }

    // The strip ("patterns") on parent; a touch on pattern n (1 … 45) calls onPattern.
    void BuildStrip(te::Node* parent, const EditorBind& bind, std::function<void(int)> onPattern);
    // The stamp's OK button ("stamp") on parent at z, hidden until a pattern floats.
    void BuildOkButton(te::Node* parent, int z, const EditorBind& bind, std::function<void()> onStamp);

    // Floats pattern n in the middle of the canvas and records it; false when
    // one floats already or it does not load.
    bool Pick(int number);
    bool Float(const std::string& file);
    // Any tool used while a pattern floats: the pattern blinks; true when one floats.
    bool Blocked() const;
    // The floating pattern's cells go onto the canvas, as one step that undo
    // takes back to the pattern floating where it was.
    void Stamp();
    // Shows the pattern the document holds (after undo and redo).
    void Sync();
    // Per frame: the OK button keeps to the pattern's corner as the canvas moves.
    void Follow();
    CDrawPNGLoad* Floating() const { return floating_; }

private:
    void Remove();
    float CellEdge() const;

    const CanvasPane& pane_;
    EditorDocument& doc_;
    te::Vec2 window_;
    std::vector<std::string> files_;
    CDrawPNGLoad* floating_ = nullptr;
    te::ui::Button* ok_ = nullptr;
};
