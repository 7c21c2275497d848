/*
 * Keeps a tree of retained children and passes lifecycle calls, transforms, colour and opacity
 * down it. Timers, actions and listeners live in the director's shared managers, keyed by the
 * node, so onEnter resumes them, onExit pauses them, and cleanup and the destructor remove them.
 * Adding a child to a running node enters it at once, while other children enter with their
 * parent. Drawing order is sorted lazily, and visit builds each node's world state from the
 * context its parent hands over.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Constants.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

// Shared by all nodes, which is enough because the numbers are compared only between siblings.
unsigned nextOrderOfArrival = 0;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actions() { return Director::getInstance()->getActionManager(); }

}  // namespace

Node* Node::create() { return createAndInit<Node>(); }

Node::Node() : anchorPoint_(0, 0) {}

Node::~Node() {
    for (Node* child : children_) {
        // A child retained elsewhere outlives this node, so its parent pointer is cleared before
        // the reference is given up.
        child->parent_ = nullptr;
        child->release();
    }
    Director* director = Director::getInstance();
    // The managers may still hold callbacks that captured this node, so its entries must go before
    // its memory does.
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getActionManager()->forgetTarget(this);
    director->getEventDispatcher()->removeEventListenersForNode(this);
}

// --- Children -----------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int z) { insertChild(child, z); }

void Node::addChild(Node* child, int z, int tag) {
    if (!child) return;
    child->tag_ = tag;
    insertChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    insertChild(child, z);
}

void Node::insertChild(Node* child, int z) {
    // A child that already has a parent is ignored, not moved: remove it from the old parent
    // first.
    if (!child || child->parent_ || child == this) return;
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextOrderOfArrival++;
    children_.push_back(child);
    childrenSorted_ = false;
    // A parent that is already running will not repeat its own enter walk, so the late child gets
    // both hooks here. It is linked in beforehand, so onEnter can reach its parent.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Searches direct children only and returns the first match in the current list order, which a
// sort may change when tags repeat.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// The hooks and cleanup run while parent_ is still set, so they can look up the tree. The release
// comes last because it may destroy the child.
void Node::detachChild(Node* child, bool cleanup) {
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // Looked up only now, since the hooks above may have changed the list and made an earlier
    // iterator invalid.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent's release may destroy this node, so no member is touched after the call.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = z;
    // A fresh arrival number puts the child behind its equals even if z is unchanged: of three
    // children at z 0, reordering the first to 0 draws it last.
    child->orderOfArrival_ = nextOrderOfArrival++;
    childrenSorted_ = false;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::sortChildren() {
    if (childrenSorted_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenSorted_ = true;
}

// --- Geometry -----------------------------------------------------------------------

void Node::setPosition(const Vec2& p) { position_ = p; }
void Node::setAnchorPoint(const Vec2& a) { anchorPoint_ = a; }

void Node::setContentSize(const Size& s) {
    // An equal size returns early, so onContentSizeChanged runs only for a real change and already
    // sees the new value.
    if (s == contentSize_) return;
    contentSize_ = s;
    onContentSizeChanged();
}

void Node::setScale(float s) { scaleX_ = scaleY_ = s; }
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}
void Node::setScaleX(float sx) { scaleX_ = sx; }
void Node::setScaleY(float sy) { scaleY_ = sy; }
void Node::setRotation(float d) { rotation_ = d; }
void Node::setRotationY(float d) { rotationY_ = d; }

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 ap = getAnchorPointInPoints();
    const float radians = rotation_ * kDegreesToRadians;
    const float c = std::cos(radians), s = std::sin(radians);
    // Turning by 60 degrees halves the width, and beyond 90 the cosine is negative, which mirrors
    // the node.
    const float sx = scaleX_ * (rotationY_ != 0 ? std::cos(rotationY_ * kDegreesToRadians) : 1.0f);
    const float sy = scaleY_;
    AffineTransform t;
    // Clockwise rotation in a y-up space.
    t.a = c * sx;
    t.b = -s * sx;
    t.c = s * sy;
    t.d = c * sy;
    Vec2 p = position_;
    // Takes a 100x50 node at (200, 100) with anchor (0.5, 0.5) and no turn or scale. Normally tx =
    // 200 - 50 = 150. With the flag off, p.x becomes 250 and tx is 200, so the corner sits at the
    // position, while rotation and scale still pivot on the anchor.
    if (!anchorPositions_) p = p + ap;
    t.tx = p.x - (t.a * ap.x + t.c * ap.y);
    t.ty = p.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent's transform is applied after those below it. Nothing is cached, so the cost
    // grows with depth on every call.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

bool Node::containsWorldPoint(const Vec2& worldPoint) const {
    // A node squashed to a line or a point (a zero scale) covers no area.
    const AffineTransform toWorld = getNodeToWorldTransform();
    if (!toWorld.isInvertible()) return false;
    const Vec2 local = toWorld.inverse().apply(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

// --- Appearance ---------------------------------------------------------------------

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

Color3B Node::getDisplayedColor() const {
    // The recursion stops at the first ancestor whose parent does not cascade. Products use
    // integer division: 200 under 128 gives 25600 / 255 = 100.
    if (!parent_ || !parent_->cascadeColor_) return color_;
    const Color3B p = parent_->getDisplayedColor();
    return {uint8_t(color_.r * p.r / 255), uint8_t(color_.g * p.g / 255),
            uint8_t(color_.b * p.b / 255)};
}

uint8_t Node::getDisplayedOpacity() const {
    // Uses the virtual getter, not opacity_, so that a subclass override counts here and in visit.
    if (!parent_ || !parent_->cascadeOpacity_) return getOpacity();
    return uint8_t(getOpacity() * parent_->getDisplayedOpacity() / 255);
}

// --- Lifecycle ----------------------------------------------------------------------

void Node::onEnter() {
    // Set before the walk, so a child added by another child's onEnter is entered by insertChild.
    // The copied list does not contain it, so it does not enter twice.
    running_ = true;
    sortChildren();
    auto copy = children_;
    for (Node* c : copy) c->onEnter();
    resume();
}

void Node::onEnterTransitionDidFinish() {
    auto copy = children_;
    for (Node* c : copy) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    auto copy = children_;
    for (Node* c : copy) c->onExitTransitionDidStart();
}

void Node::onExit() {
    // Existing timers and actions are paused first; once running_ is false, new ones are added
    // paused too.
    pause();
    running_ = false;
    auto copy = children_;
    for (Node* c : copy) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForNode(this);
    auto copy = children_;
    for (Node* c : copy) c->cleanup();
}

// --- Actions ------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // The last argument asks for a paused start when the node is not running; resume in onEnter
    // then sets the action going.
    actions()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions()->removeAction(action); }
void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const {
    return actions()->getNumberOfRunningActionsInTarget(this);
}

// --- Timers -------------------------------------------------------------------------

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval,
                    unsigned repeat, float delay) {
    scheduler()->schedule(std::move(callback), this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Interval 0 and repeat 0 leave a single call, made once the delay has passed.
    scheduler()->schedule(std::move(callback), this, key, 0, 0, delay, !running_);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

void Node::scheduleUpdate() {
    // The lambda holds a plain pointer to this node, which is why the destructor has to unschedule
    // its target.
    scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, !running_);
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::pause() {
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
}

// --- Drawing ------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const DrawContext& parent) {
    if (!visible_) return;
    DrawContext own;
    own.transform = parent.transform.concat(getNodeToParentTransform());
    // The parent's flag decides whether its colour is multiplied in; this node's own flag, copied
    // below, decides the same for its children.
    own.color = parent.cascadeColor ? Color3B(uint8_t(color_.r * parent.color.r / 255),
                                              uint8_t(color_.g * parent.color.g / 255),
                                              uint8_t(color_.b * parent.color.b / 255))
                                    : color_;
    own.opacity = parent.cascadeOpacity ? uint8_t(getOpacity() * parent.opacity / 255) : getOpacity();
    own.cascadeColor = cascadeColor_;
    own.cascadeOpacity = cascadeOpacity_;

    sortChildren();
    size_t i = 0;
    // With children at z -2, 0 and 3, this loop draws the first, then the node draws itself, and
    // the last loop continues from the same index with 0 and 3. The split relies on the sort just
    // above.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, own);
    draw(renderer, own);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, own);
}

}  // namespace engine
