#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace te {

ActionManager& ActionManager::instance()
{
    // Never destroyed: nodes that die during the director's teardown at exit
    // still call it.
    static ActionManager* manager = [] {
        auto* m = new ActionManager;
        install(m);
        return m;
    }();
    return *manager;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    // Actions added while the manager steps wait for the next frame.
    Entry e{action, target, paused, false, frame_};
    action->startWithTarget(target);
    if (updating_)
        added_.push_back(std::move(e));
    else
        entries_.push_back(std::move(e));
}

template <class Match> void ActionManager::stopWhere(Match match, bool firstOnly)
{
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (!e.removed && match(e)) {
                e.removed = true;
                e.action->stop();
                if (firstOnly) {
                    if (!updating_) purge();
                    return;
                }
            }
    if (!updating_) purge();
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    stopWhere([action](const Entry& e) { return e.action.get() == action; }, false);
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    stopWhere([&](const Entry& e) { return e.target.get() == target && e.action->getTag() == tag; }, true);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    stopWhere([&](const Entry& e) { return e.target.get() == target && e.action->getTag() == tag; }, false);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    bool any = false;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (!e.removed && e.target.get() == target) {
                e.removed = true;
                e.action->stop();
                any = true;
            }
    if (any && !updating_) purge();
}

void ActionManager::removeAllActions()
{
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (!e.removed) {
                e.removed = true;
                e.action->stop();
            }
    if (!updating_) purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (!e.removed && e.target.get() == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    size_t n = 0;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (!e.removed && e.target.get() == target) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target)
{
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.target.get() == target) e.paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.target.get() == target) e.paused = false;
}

void ActionManager::purge()
{
    // The common frame removes nothing; stable_partition would still ask for
    // a buffer, an allocation every frame.
    bool any = false;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list) any = any || e.removed;
    if (!any) return;
    // Moving the dead entries out first: releasing them may destroy nodes
    // whose destructors call back into this manager.
    std::vector<Entry> dead;
    auto split =
        std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
    std::move(split, entries_.end(), std::back_inserter(dead));
    entries_.erase(split, entries_.end());
    auto split2 =
        std::stable_partition(added_.begin(), added_.end(), [](const Entry& e) { return !e.removed; });
    std::move(split2, added_.end(), std::back_inserter(dead));
    added_.erase(split2, added_.end());
    dead.clear();
}

void ActionManager::update(float dt)
{
    updating_ = true;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].paused || entries_[i].frame == frame_) continue;
        // Hold both while stepping: the step may stop this action or remove the node.
        RefPtr<Action> action = entries_[i].action;
        RefPtr<Node> target = entries_[i].target;
        action->step(dt);
        if (!entries_[i].removed && action->isDone()) {
            entries_[i].removed = true;
            action->stop();
        }
    }
    updating_ = false;
    for (auto& e : added_) entries_.push_back(std::move(e));
    added_.clear();
    purge();
}

} // namespace te
