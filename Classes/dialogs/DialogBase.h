// The base of every modal dialog: it swallows every touch below its own
// widgets, draws a backdrop over the whole window, answers the back key when
// it is the topmost dialog, and closes exactly once.
//
// Drawing order inside a dialog, bottom first: the floor (the backdrop, and
// the listener that swallows every touch left over), then the dialog node's
// own listeners, then its children (buttons, layouts) in z-order. Once the
// dialog is closing, a shield above all its children swallows every new
// touch, so no widget of a closing dialog is tapped again.
#pragma once

#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>

namespace te {
class ColorLayer;
class Event;
namespace ui {
class Widget;
}
} // namespace te

struct DialogDef
{
    enum class Backdrop {
        None,      // the dialog draws its own (it still swallows every touch)
        Dark,      // black with the given alpha
        WhitePage, // opaque white
    };
    enum class BackKey {
        Close,   // the key closes the dialog and stops there
        Nothing, // the key stops here and does nothing
        Pass,    // the key goes on to the dialog (or screen) underneath
    };
    // Confirmations and the tutorial; tips and the rating prompt.
    static constexpr uint8_t kDarkAlpha = 220;
    static constexpr uint8_t kDimAlpha = 180;

    Backdrop backdrop = Backdrop::Dark;
    uint8_t alpha = kDarkAlpha; // of the dark backdrop
    BackKey backKey = BackKey::Close;
};

class DialogBase : public te::Node
{
public:
    // A dialog with nothing on it yet; subclasses call init(def) from their own init.
    static DialogBase* create(const DialogDef& def);
    using te::Node::init;
    bool init(const DialogDef& def);

    // The dialog's one closing action. The first call closes through the
    // registry when the registry opened the dialog, else the dialog leaves
    // by itself; later calls do nothing. From then on the dialog takes no
    // taps (it still swallows them until it is gone) and lets keys pass.
    void Close();
    bool IsClosing() const { return closing_; }

    // What the back key does from now on (a tutorial gains a close button, say).
    void SetBackKey(DialogDef::BackKey backKey) { backKey_ = backKey; }
    DialogDef::BackKey GetBackKey() const { return backKey_; }

    // The backdrop layer, to fade it on the way out; null with Backdrop::None.
    te::ColorLayer* GetBackdrop() const { return backdrop_; }

    // A click on the widget runs the action, unless the dialog is closing
    // (a second finger lifted on another button after the first one closed it).
    void BindClick(te::ui::Widget* widget, std::function<void()> action);
    // A click runs the action, if any, and then closes the dialog.
    void BindClose(te::ui::Widget* widget, std::function<void()> action = {});

    // ---- for the dialog registry
    // Set by the registry that opened the dialog, for as long as it holds the
    // dialog's entry: Close() then calls it, and it must take the dialog out
    // of the scene (the dialog does not remove itself as well). Empty clears it.
    void SetCloseThroughRegistry(std::function<void()> close) { closeThroughRegistry_ = std::move(close); }
    bool ClosesThroughRegistry() const { return bool(closeThroughRegistry_); }
    // The registry closed the dialog its own way: it is closing from now on
    // and will not call back.
    void MarkClosing();

    void onEnter() override;
    // Both keep the backdrop on the window when the dialog or a parent moves.
    void visit(te::Renderer& renderer, const te::AffineTransform& parentToView, bool parentDirty) override;

protected:
    // How the dialog leaves when it closes by itself: by default a
    // remove-self action, so the node goes on the next action step. A
    // dialog with an exit animation overrides it and removes itself at its end.
    virtual void Leave();
    void onTransformChanged() override;

private:
    void raiseShield();
    void fitBackdrop();
    void onBackKey(te::Event* event);

    te::Node* floor_ = nullptr;
    te::ColorLayer* backdrop_ = nullptr;
    te::Node* shield_ = nullptr;
    DialogDef::BackKey backKey_ = DialogDef::BackKey::Close;
    bool closing_ = false;
    std::function<void()> closeThroughRegistry_;
};
