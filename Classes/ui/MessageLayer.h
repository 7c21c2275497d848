// The tutorial window: a speech window with the father's face that shows a queue of texts
// one at a time. Each text locks taps for 0.75 s; a tap then shows the next (on 320x568
// only inside the window, on 320x480 anywhere). After the last text a tap slides it away
// in 0.5 s and it removes itself; so does a window left with nothing to show. While it is
// up it swallows every touch on the screen. setTutorial fills the queue from the tutorial
// table and may restrict the buttons.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/scene/Scene.h"
#include "state/TextTable.h"

class MessageLayer : public engine::ColorLayer {
public:
    using RemoveCallback = std::function<void(engine::Ref*)>;

    static MessageLayer* create();
    bool init() override;
    void update(float dt) override;

    // Queues the texts of a tutorial ("tutorial1" to "tutorial39") and shows the first.
    void setTutorial(const std::string& name);
    // Shows the front text of the queue, or closes the window when the queue is empty.
    void showNextMessage();
    // Runs after the window has removed itself, with the target (not retained).
    void setRemoveCB(engine::Ref* target, RemoveCallback callback);

    bool isBusy() const { return busy_; }
    bool isClosing() const { return closing_; }
    size_t pendingCount() const { return pending_.size(); }
    // The text shown now (empty before the first).
    std::string shownText() const;

    static constexpr int kWindowTag = 2;
    static constexpr int kArrowTag = 3;
    static constexpr int kTextTag = 4;
    static constexpr int kWindowZ = 0;
    static constexpr int kRebuiltWindowZ = 1;
    static constexpr int kFaceZ = 2;
    static constexpr int kArrowZ = 3;
    static constexpr int kTextZ = 4;
    static constexpr float kTextLockSeconds = 0.75f;  // taps ignored after a text appears
    static constexpr float kFontSize = 16;
    static constexpr float kTextSideMargin = 20;  // window width minus label width
    static constexpr float kTextTopMargin = 10;   // window top to label top
    static constexpr float kFaceScale = 0.8f;
    static constexpr float kFaceLift = 2;      // face bottom above the window's bottom
    static constexpr int kFirstFaceLevel = 1;  // faces exist for levels 1 to 10
    static constexpr int kLastFaceLevel = 10;
    static constexpr const char* kFaceName = "face";  // the window's one face

private:
    void onTap(engine::Vec2 worldPoint);
    void close();
    engine::Node* window();
    void showFace(engine::Node* window);
    void showText(engine::Node* window, const std::string& text);
    void setArrowVisible(bool visible);

    std::deque<std::string> pending_;      // texts still to show, front next
    bool busy_ = true;                     // taps are ignored
    bool closing_ = false;                 // the slide-out has started
    engine::Ref* removeTarget_ = nullptr;  // handed to the remove callback, not retained
    RemoveCallback removeCallback_;
    TextTable texts_;  // "messagetext"
};
