// The open dialogs by id: at most one per id, found by id, closed by id.
#pragma once

#include "engine/core/Ref.h"
#include "shell/DialogTable.h"

#include <functional>
#include <map>
#include <span>
#include <string>

namespace te {
class Node;
}

class DialogRegistry
{
public:
    using EventSink = std::function<void(const std::string&)>;

    explicit DialogRegistry(std::span<const DialogRow> table = GameDialogTable());
    // Open dialogs hold a way back to the registry; it is cut when the registry goes.
    ~DialogRegistry();
    DialogRegistry(const DialogRegistry&) = delete;
    DialogRegistry& operator=(const DialogRegistry&) = delete;

    // Opens the dialog for `id` on `parent` at z 20, unless one is open
    // already (it keeps its argument) or the id has no dialog. A dialog built
    // on the dialog base closes through Close(id) while its entry lasts.
    void Show(const ScreenHosts& hosts, te::Node* parent, int id, int argument, const EventSink& sendEvent);
    // The entry goes at once; the node leaves on the next action step.
    void Close(int id);
    // Null when not open, closed, or its node has left the scene.
    te::Node* Get(int id);
    bool AnyOpen();
    // Drops entries whose node left its parent by other means.
    void Prune();

    static constexpr int kDialogZOrder = 20;

private:
    const DialogRow* row(int id) const;
    static void forgetRegistry(te::Node* dialog);

    std::span<const DialogRow> table_;
    // Held so that a dialog removed behind our back is never answered freed.
    std::map<int, te::RefPtr<te::Node>> open_;
};
