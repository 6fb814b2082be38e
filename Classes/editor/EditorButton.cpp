#include "editor/EditorButton.h"

#include "engine/ui/Button.h"

te::ui::Button* AddEditorButton(te::Node* parent, const std::string& image, const std::string& name,
                                te::Vec2 at, const EditorBind& bind, std::function<void()> action)
{
    te::ui::Button* button = te::ui::Button::create(image);
    if (!button) return nullptr;
    button->setName(name);
    button->setPosition(at);
    parent->addChild(button, kEditorControlsZ);
    bind(button, std::move(action));
    return button;
}
