// Runs the actions of every target once per frame, targets in the order they first got an
// action, each target's actions in the order they were started. Paused targets wait.
// An action started during a frame is first stepped in the next frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    // Drops a dying target's actions without their stop steps (which may touch the target,
    // such as an animation restoring its first frame).
    void forgetTarget(Node* target);
    void removeAll();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Called by the director at the start of each frame.
    void beginFrame() { ++frame_; }
    void update(float dt);

private:
    struct Entry {
        Action* action;       // retained
        Node* target;
        uint64_t startFrame;  // frame number of addAction
        bool removed = false;
    };
    bool isPaused(const Node* target) const;
    void markRemoved(Entry& e, bool stopAction = true);
    void dropTarget(Node* target, bool stopActions);
    void compact();

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, bool> pausedTargets_;  // target -> paused
    uint64_t frame_ = 0;  // current frame number
    int updating_ = 0;
};

}  // namespace engine
