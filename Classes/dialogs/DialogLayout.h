// A layout file of a dialog, with lookups that name the file when a node is
// missing: one log line ("res/dialog1.csb: no node \"btn_yes\"") and the
// caller skips that widget.
#pragma once

#include <functional>
#include <string>

namespace te {
class Node;
namespace ui {
class Button;
class Timeline;
} // namespace ui
} // namespace te

class DialogLayout
{
public:
    // Loads the file; root() is null (and the log names the file) when it cannot.
    explicit DialogLayout(std::string file);
    // Wraps a root that is already loaded.
    DialogLayout(std::string file, te::Node* root);

    te::Node* root() const { return root_; }
    const std::string& file() const { return file_; }
    // The named node (a name searches the tree, a path steps through children).
    te::Node* need(const std::string& name) const;
    // Null, without a log line, when missing: for optional rows.
    te::Node* find(const std::string& name) const;
    te::ui::Button* button(const std::string& name) const;
    // The text of a text widget, label or button title; false when missing.
    bool setText(const std::string& name, const std::string& text) const;
    // A text widget of a fixed area whose words run past it is drawn smaller,
    // down to `smallest`, rather than cut at the area's edges.
    void fitText(const std::string& name, float smallest) const;

private:
    std::string file_;
    te::Node* root_ = nullptr; // autoreleased until the caller adds it
};
