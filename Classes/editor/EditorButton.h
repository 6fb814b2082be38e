// The editor's buttons: an image button placed on a parent, whose click runs
// through the editor's binding (nothing while the editor is closing).
#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <string>

namespace te {
class Node;
namespace ui {
class Button;
class Widget;
} // namespace ui
} // namespace te

// Binds a widget's click to an action, the dialog's way.
using EditorBind = std::function<void(te::ui::Widget*, std::function<void()>)>;

// Above the canvas and its pattern.
inline constexpr int kEditorControlsZ = 5;

// Null when the image does not load.
te::ui::Button* AddEditorButton(te::Node* parent, const std::string& image, const std::string& name,
                                te::Vec2 at, const EditorBind& bind, std::function<void()> action);
