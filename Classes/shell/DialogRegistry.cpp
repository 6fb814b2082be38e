#include "shell/DialogRegistry.h"

#include "dialogs/DialogBase.h"
#include "engine/actions/InstantActions.h"
#include "engine/scene/Node.h"

#include <vector>

DialogRegistry::DialogRegistry(std::span<const DialogRow> table) : table_(table) {}

DialogRegistry::~DialogRegistry()
{
    for (auto& [id, dialog] : open_) forgetRegistry(dialog.get());
}

void DialogRegistry::forgetRegistry(te::Node* dialog)
{
    if (auto* base = dynamic_cast<DialogBase*>(dialog)) base->SetCloseThroughRegistry(nullptr);
}

const DialogRow* DialogRegistry::row(int id) const
{
    for (const DialogRow& r : table_)
        if (r.id == id) return r.create ? &r : nullptr;
    return nullptr;
}

void DialogRegistry::Show(const ScreenHosts& hosts, te::Node* parent, int id, int argument,
                          const EventSink& sendEvent)
{
    Prune();
    if (open_.count(id)) return;
    const DialogRow* r = row(id);
    if (!r || !parent) return;
    if (r->eventBeforeCreate && sendEvent) sendEvent(r->eventBeforeCreate);
    te::Node* dialog = r->create(hosts, argument);
    if (!dialog) return;
    if (r->eventOnceCreated && sendEvent) sendEvent(r->eventOnceCreated);
    open_[id] = dialog;
    // The dialog's own close (button, back key) comes back here, so that the
    // entry goes and the dialog is removed once, the registry's way.
    if (auto* base = dynamic_cast<DialogBase*>(dialog))
        base->SetCloseThroughRegistry([this, id] { Close(id); });
    parent->addChild(dialog, kDialogZOrder);
}

void DialogRegistry::Close(int id)
{
    auto it = open_.find(id);
    if (it == open_.end()) return;
    // Out of the map before anything runs, so a dialog that closes itself
    // again from its own teardown finds nothing to close.
    te::RefPtr<te::Node> dialog = std::move(it->second);
    open_.erase(it);
    // Closed from outside (CloseUI) or from its own Close(): either way it is
    // closing now and no longer calls back.
    if (auto* base = dynamic_cast<DialogBase*>(dialog.get())) base->MarkClosing();
    const DialogRow* r = row(id);
    if (r && r->close)
        r->close(dialog.get());
    else if (dialog->getParent())
        dialog->runAction(te::RemoveSelf::create());
}

te::Node* DialogRegistry::Get(int id)
{
    Prune();
    auto it = open_.find(id);
    return it == open_.end() ? nullptr : it->second.get();
}

bool DialogRegistry::AnyOpen()
{
    Prune();
    return !open_.empty();
}

void DialogRegistry::Prune()
{
    // Released after the walk: a dialog's teardown may call back into the registry.
    std::vector<te::RefPtr<te::Node>> gone;
    for (auto it = open_.begin(); it != open_.end();) {
        if (it->second->getParent()) {
            ++it;
            continue;
        }
        // Its way back would close whatever opens under the same id next.
        forgetRegistry(it->second.get());
        gone.push_back(std::move(it->second));
        it = open_.erase(it);
    }
}
