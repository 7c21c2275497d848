// The full-screen dimmer under every popup: swallows every touch so nothing beneath it
// reacts, while controls placed on it (its children) still get theirs first. With its
// background at opacity 0 it is an invisible input blocker.
#pragma once

#include <functional>

#include "engine/scene/Scene.h"

namespace engine {
class Sprite;
class TouchListener;
}  // namespace engine

class ModalLayer : public engine::ColorLayer {
public:
    using RemoveCallback = std::function<void(engine::Ref*)>;

    static ModalLayer* create();
    bool init() override;

    // The low 8 bits of the value (0 to 255).
    void setBackgroundOpacity(int opacity);
    // A tap removes the layer (then runs the remove callback).
    void setTouchRemove(bool remove) { touchRemove_ = remove; }
    // A tap hides the layer (checked before touch-remove).
    void setTouchHide(bool hide) { touchHide_ = hide; }
    // Runs after a tap has removed the layer, with the target (not retained).
    void setRemoveCB(engine::Ref* target, RemoveCallback callback);
    // A flash: the background fades in and out over 1 s each, then the layer removes itself.
    void fade_in_out();

    engine::Sprite* getBackground() const { return background_; }
    bool isTouchRemove() const { return touchRemove_; }
    bool isTouchHide() const { return touchHide_; }

    static constexpr int kZOrder = 999;             // above everything in its parent
    static constexpr int kDefaultOpacity = 100;     // background dimming, of 255
    static constexpr float kFlashSeconds = 1.0f;    // fade_in_out: each half

private:
    void onTap();

    bool touchHide_ = false;              // a tap hides the layer
    bool touchRemove_ = false;            // a tap removes the layer
    engine::Sprite* background_ = nullptr;  // child, black, fills the layer
    engine::Ref* removeTarget_ = nullptr;   // handed to the remove callback, not retained
    RemoveCallback removeCallback_;
};
