/*
 * Keeps the running actions of all targets in one list and steps them in the order they were
 * added. Removal only flags an entry and, where asked, stops its action; compact() later erases
 * flagged entries and drops the manager's references. The updating_ depth holds compaction back
 * while a loop walks the list, so a step can remove actions without shifting entries under it.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAll(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    // Applies only to a target with no record yet: one already paused or resumed keeps its state,
    // whatever the argument says.
    pausedTargets_.try_emplace(target, paused);
    entries_.push_back({action, target, frame_});
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Entry& e, bool stopAction) {
    if (e.removed) return;
    // Set before stop(), so a removal of the same action from inside stop() returns at once.
    e.removed = true;
    if (stopAction) e.action->stop();
    if (!updating_) compact();
}

void ActionManager::removeAction(Action* action) {
    for (auto& e : entries_)
        if (e.action == action && !e.removed) {
            // Outside an update this compacts the list and invalidates e, hence the immediate
            // return.
            markRemoved(e);
            return;
        }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& e : entries_)
        if (e.target == target && !e.removed && e.action->getTag() == tag) {
            markRemoved(e);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) { dropTarget(target, true); }

void ActionManager::forgetTarget(Node* target) { dropTarget(target, false); }

void ActionManager::dropTarget(Node* target, bool stopActions) {
    // A depth, not a flag: called from a step it goes 1 to 2 and back, leaving compaction to
    // update().
    ++updating_;
    for (auto& e : entries_)
        if (e.target == target) markRemoved(e, stopActions);
    --updating_;
    pausedTargets_.erase(target);
    if (!updating_) compact();
}

void ActionManager::removeAll() {
    ++updating_;
    for (auto& e : entries_) markRemoved(e);
    --updating_;
    pausedTargets_.clear();
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (auto& e : entries_)
        if (e.target == target && !e.removed && e.action->getTag() == tag) return e.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.target == target && !e.removed; });
}

void ActionManager::pauseTarget(Node* target) { pausedTargets_[target] = true; }

void ActionManager::resumeTarget(Node* target) { pausedTargets_[target] = false; }

bool ActionManager::isPaused(const Node* target) const {
    auto it = pausedTargets_.find(target);
    return it != pausedTargets_.end() && it->second;
}

void ActionManager::update(float dt) {
    ++updating_;
    // Actions added by a step land past this count. Indexing stays valid if that push reallocates
    // the vector, where a held reference would not.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].startFrame >= frame_) continue;
        if (isPaused(entries_[i].target)) continue;
        Action* action = entries_[i].action;
        action->retain();  // a step may stop the action or remove its target
        action->step(dt);
        if (!entries_[i].removed && action->isDone()) markRemoved(entries_[i]);
        action->release();
    }
    --updating_;
    if (!updating_) compact();
}

void ActionManager::compact() {
    std::vector<Action*> finished;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) {
                                      if (e.removed) finished.push_back(e.action);
                                      return e.removed;
                                  }),
                   entries_.end());
    // Released only after the erase, so a destructor that runs here finds the list consistent.
    for (Action* a : finished) a->release();
}

}  // namespace engine
