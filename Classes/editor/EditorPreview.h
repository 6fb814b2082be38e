// EditorPreview: the preview screen over the editor — the drawing alone on a
// white page, with back, OK (save) and "colour it"; an empty drawing gets the
// page with back only. Modal while it shows.
#pragma once

#include "editor/EditorButton.h"
#include "editor/logic/ImageBuffer.h"

#include "engine/core/Math.h"

#include <functional>

namespace te {
class Node;
}

class EditorPreview
{
public:
    struct Actions
    {
        std::function<void()> back, ok, colourIt;
    };
    // The screen ("preview") on parent at z, hidden.
    void Build(te::Node* parent, int z, te::Vec2 window, const EditorBind& bind, Actions actions);
    // Shows the exported drawing (invalid: nothing to show or save).
    void Show(const ImageBuffer& drawing);
    void Hide();
    bool Shown() const;
    te::Node* Layer() const { return layer_; }

private:
    void DropPicture();

    te::Vec2 window_;
    // What the drawing (or the empty canvas) may fill, centred in the window.
    te::Size box_;
    te::Node* layer_ = nullptr;
    te::Node* picture_ = nullptr;
};
