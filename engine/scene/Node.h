// The scene-graph node: transform, children ordered by z, colour and opacity, lifecycle,
// and the node's share of the director's scheduler, action manager and touch dispatcher.
// Rotation is in degrees, positive clockwise; colour and opacity pass to children only
// when the parent enables cascading; visibility always passes (a hidden parent hides all).
// Ownership follows the tree: addChild retains, removal releases.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class Renderer;

// What a node hands its children while drawing, and to its own draw(): its world
// transform, displayed colour and opacity, and whether it passes them on.
struct DrawContext {
    AffineTransform transform;   // node-to-world
    Color3B color;               // displayed colour
    uint8_t opacity = 255;       // displayed opacity
    bool cascadeColor = false;   // passes its colour to children
    bool cascadeOpacity = false;  // passes its opacity to children
};

class Node : public Ref {
public:
    Node();
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // --- Children -------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Removal with clean-up stops the child's actions, timers and listeners (whole subtree).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // --- Geometry -------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, positive clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // Turn about the vertical axis in degrees, drawn as horizontal foreshortening (cos).
    virtual void setRotationY(float degrees);
    float getRotationY() const { return rotationY_; }
    virtual void setFlippedX(bool flipped) { flippedX_ = flipped; }
    virtual void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    // When false (the default for layers and scenes) the position names the bottom-left
    // corner; when true the anchor point is placed at the position.
    void setAnchorPositions(bool anchorCounts) { anchorPositions_ = anchorCounts; }
    bool getAnchorPositions() const { return anchorPositions_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Content rectangle in the parent's space (axis-aligned box of the transformed rect).
    Rect getBoundingBox() const;
    // True when the world point falls inside this node's content rectangle; never for a
    // node whose transform is singular (scaled to zero on an axis).
    bool containsWorldPoint(const Vec2& worldPoint) const;

    // --- Appearance -----------------------------------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    virtual uint8_t getOpacity() const { return opacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    // Colour and opacity after cascading from ancestors that pass theirs on.
    Color3B getDisplayedColor() const;
    uint8_t getDisplayedOpacity() const;

    // --- Lifecycle ------------------------------------------------------------------
    // Subclasses override and call the base; the base walks the children.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- Actions --------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- Timers ---------------------------------------------------------------------
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    // The first call comes one interval after scheduling (interval 0: every frame).
    // repeat counts the calls after the first (kRepeatForever: until unscheduled).
    // Scheduling an existing key again only changes its interval.
    void schedule(std::function<void(float)> callback, const std::string& key,
                  float interval = 0, unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Per-frame update(dt).
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float) {}
    // Pauses or resumes this node's timers and actions (the director does it on enter/exit).
    void pause();
    void resume();

    // --- Drawing --------------------------------------------------------------------
    // Draws this node and its subtree: negative-z children, self, the others.
    virtual void visit(Renderer& renderer, const DrawContext& context);
    // Draws this node alone; the context holds its own world transform and displayed colour.
    virtual void draw(Renderer&, const DrawContext& /*own*/) {}
    // Children in drawing order (stable by z, ties in insertion order).
    void sortChildren();

protected:
    // Hook for subclasses that keep derived state in sync with the content size.
    virtual void onContentSizeChanged() {}

    Vec2 position_;                  // in the parent's space
    Vec2 anchorPoint_;               // 0..1 of the content size
    Size contentSize_;               // design units
    float scaleX_ = 1, scaleY_ = 1;  // factors
    float rotation_ = 0;             // degrees, clockwise
    float rotationY_ = 0;            // degrees about the vertical axis
    bool flippedX_ = false, flippedY_ = false;
    bool anchorPositions_ = true;    // anchor counts for the position
    bool visible_ = true;
    Color3B color_;                  // own colour (tint)
    uint8_t opacity_ = 255;          // own opacity
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = false;

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);

    std::vector<Node*> children_;  // retained
    Node* parent_ = nullptr;
    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;  // insertion counter, breaks z ties
    bool childrenSorted_ = true;
    int tag_ = kInvalidTag;
    std::string name_;
    bool running_ = false;         // between onEnter and onExit
};

}  // namespace engine
