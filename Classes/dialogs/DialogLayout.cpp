#include "dialogs/DialogLayout.h"

#include "engine/platform/Log.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

DialogLayout::DialogLayout(std::string file) : file_(std::move(file)), root_(te::ui::loadLayout(file_)) {}

DialogLayout::DialogLayout(std::string file, te::Node* root) : file_(std::move(file)), root_(root) {}

te::Node* DialogLayout::find(const std::string& name) const
{
    return root_ ? te::ui::findNode(root_, name) : nullptr;
}

te::Node* DialogLayout::need(const std::string& name) const
{
    // A file that did not load has already had its line.
    if (!root_) return nullptr;
    te::Node* node = find(name);
    if (!node) te::logLine("%s: no node \"%s\"", file_.c_str(), name.c_str());
    return node;
}

te::ui::Button* DialogLayout::button(const std::string& name) const
{
    te::Node* node = need(name);
    auto* b = dynamic_cast<te::ui::Button*>(node);
    if (node && !b) te::logLine("%s: node \"%s\" is not a button", file_.c_str(), name.c_str());
    return b;
}

bool DialogLayout::setText(const std::string& name, const std::string& text) const
{
    te::Node* node = need(name);
    if (!node) return false;
    if (auto* t = dynamic_cast<te::ui::Text*>(node)) {
        t->setString(text);
        return true;
    }
    if (auto* l = dynamic_cast<te::Label*>(node)) {
        l->setString(text);
        return true;
    }
    if (auto* b = dynamic_cast<te::ui::Button*>(node)) {
        b->setTitleText(text);
        return true;
    }
    te::logLine("%s: node \"%s\" holds no text", file_.c_str(), name.c_str());
    return false;
}

void DialogLayout::fitText(const std::string& name, float smallest) const
{
    auto* text = dynamic_cast<te::ui::Text*>(need(name));
    if (!text) return;
    te::Label* label = text->getVirtualRenderer();
    const te::Size area = label->getDimensions();
    if (area.width <= 0 || area.height <= 0) return;
    // Measured with the height free, so the lines it takes show.
    label->setDimensions(area.width, 0);
    for (float size = label->getSystemFontSize();
         label->getContentSize().height > area.height && size > smallest;)
        label->setSystemFontSize(--size);
    text->setTextAreaSize(area);
}
