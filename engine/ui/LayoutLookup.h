// Finding the nodes of a loaded layout by name and binding them.
#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace te::ui {

class Button;
class Text;

// A path with '/' steps through children ("phone/mask/image"); a plain name
// is searched depth-first, so a button deep in a dialog is found by its name
// alone. A scroll view's children are those of its inner container.
Node* findNode(Node* root, const std::string& nameOrPath);
Button* findButton(Node* root, const std::string& nameOrPath);
Text* findText(Node* root, const std::string& nameOrPath);
// Binds a click to a named button (or any widget, which becomes touch
// enabled); false and a log line when it is not there.
bool bindClick(Node* root, const std::string& nameOrPath, std::function<void(Ref*)> onClick);
// Sets the text of a named text widget, label or button title; false when missing.
bool setNodeText(Node* root, const std::string& nameOrPath, const std::string& text);

} // namespace te::ui
