/*
 * Runs the tutorial window from a queue of texts and a busy flag. setTutorial fills the queue and
 * calls showNextMessage, which replaces the face and label, locks taps and schedules the unlock.
 * Each accepted tap calls showNextMessage again, until an empty queue leads to close, which slides
 * the layer out and removes it. init has to run first, because it loads the texts and builds the
 * window that the later steps look up by tag.
 */
#include "ui/MessageLayer.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "state/Util.h"
#include "ui/Fonts.h"
#include "ui/PopupSlide.h"
#include "ui/SwallowingListener.h"
#include "ui/TutorialTable.h"

using namespace engine;

namespace {

constexpr const char* kWindowFrame = "ending_pop.png";
constexpr const char* kArrowFrame = "tap_arrow_down.png";
constexpr const char* kFaceFrameFormat = "level%d_oyaji.png";
constexpr float kTallDesignAbove = 480;  // design heights above this: taps count on the window only
constexpr Size kMissingWindowSize{300, 120};  // stands in when the window picture is missing

Node* createWindow() {
    if (Sprite* window = Sprite::createWithSpriteFrameName(kWindowFrame)) return window;
    log("message window picture %s missing", kWindowFrame);
    Node* stand = Node::create();
    stand->setContentSize(kMissingWindowSize);
    stand->setAnchorPoint({0.5f, 0.5f});
    return stand;
}

}  // namespace

MessageLayer* MessageLayer::create() {
    return createAndInit<MessageLayer>();
}

bool MessageLayer::init() {
    if (!initWithColor(Color4B{0, 0, 0, 0})) return false;
    // Busy until a text has been shown and its lock has run out, so an early tap is swallowed
    // instead of closing the window on its still empty queue.
    busy_ = true;
    setAnchorPoint({0.5f, 0.5f});
    setAnchorPositions(true);
    texts_ = Util::getText("messagetext");

    SwallowingListener::attach(this, [this](Touch* touch) { onTap(touch->getLocation()); });
    scheduleUpdate();

    Node* window = createWindow();
    // The layer shrinks to the window's size, so placing the layer by its centre places the
    // window, and the slide-out distance follows the window's height.
    setContentSize(window->getContentSize());
    const Size size = getContentSize();
    window->setPosition(size.width / 2, size.height / 2);
    addChild(window, kWindowZ, kWindowTag);

    if (Sprite* arrow = Sprite::createWithSpriteFrameName(kArrowFrame)) {
        // The arrow's centre sits one arrow height above the window's bottom, which leaves half an
        // arrow height free below it.
        arrow->setPosition(size.width / 2, arrow->getContentSize().height);
        window->addChild(arrow, kArrowZ, kArrowTag);
    }
    return true;
}

void MessageLayer::update(float) {}

void MessageLayer::setTutorial(const std::string& name) {
    const TutorialRow* row = TutorialTable::find(name);
    if (!row) {
        // Nothing to show: the window leaves at once rather than block the scene.
        log("no tutorial named %s", name.c_str());
        showNextMessage();
        return;
    }
    // A row without an id leaves the current restriction as it is, while an id of 0 is still
    // passed on.
    if (row->buttonId) Util::setOnlyButton(*row->buttonId);
    // A row with no keys, such as tutorial13, adds nothing; if the queue was empty, the next call
    // closes the window.
    for (int key : row->keys) pending_.push_back(texts_.get(key));
    showNextMessage();
}

void MessageLayer::setRemoveCB(Ref* target, RemoveCallback callback) {
    removeTarget_ = target;
    removeCallback_ = std::move(callback);
}

std::string MessageLayer::shownText() const {
    Node* window = getChildByTag(kWindowTag);
    auto* label = window ? dynamic_cast<Label*>(window->getChildByTag(kTextTag)) : nullptr;
    return label ? label->getString() : std::string();
}

void MessageLayer::onTap(Vec2 worldPoint) {
    if (busy_) return;
    // The window's bounding box is in the coordinates of its parent, this layer, so the world
    // point is converted before the test.
    const Vec2 point = convertToNodeSpace(worldPoint);
    if (Director::getInstance()->getDesignResolutionSize().height > kTallDesignAbove) {
        Node* window = getChildByTag(kWindowTag);
        if (!window || !window->getBoundingBox().containsPoint(point)) return;
    }
    showNextMessage();
}

void MessageLayer::showNextMessage() {
    if (pending_.empty()) {
        close();
        return;
    }
    // Copied rather than referenced, because pop_front destroys the element.
    const std::string text = pending_.front();
    pending_.pop_front();

    Node* frame = window();
    showFace(frame);
    showText(frame, text);
    setArrowVisible(false);
    busy_ = true;
    // The lock and the arrow change together: the arrow returns just when a tap counts again. The
    // action runs on this layer, which is why the lambda can hold a bare this.
    runAction(Sequence::create(DelayTime::create(kTextLockSeconds), CallFunc::create([this] {
                                   busy_ = false;
                                   setArrowVisible(true);
                               })));
}

void MessageLayer::close() {
    // Taps stay ignored for the whole slide. closing_ stops a second call from starting another
    // slide and running the remove callback twice.
    busy_ = true;
    if (closing_) return;
    closing_ = true;
    PopupSlide::slideOut(this, Director::getInstance()->getDesignResolutionSize().height, [this] {
        // Removal may free the layer: take what the callback needs first.
        RemoveCallback callback = removeCallback_;
        Ref* target = removeTarget_;
        removeFromParentAndCleanup(true);
        if (callback) callback(target);
    });
}

Node* MessageLayer::window() {
    if (Node* existing = getChildByTag(kWindowTag)) return existing;
    Node* rebuilt = createWindow();
    const Size size = getContentSize();
    rebuilt->setPosition(size.width / 2, size.height / 2);
    addChild(rebuilt, kRebuiltWindowZ, kWindowTag);
    return rebuilt;
}

void MessageLayer::showFace(Node* window) {
    // The old face goes first, so there is one face at a time and a level that changed between
    // texts shows at once.
    window->removeChildByName(kFaceName);
    const int level = Util::getLevel();
    if (level < kFirstFaceLevel || level > kLastFaceLevel)
        return;  // no face outside the ten levels
    char frame[32];
    std::snprintf(frame, sizeof frame, kFaceFrameFormat, level);
    Sprite* face = Sprite::createWithSpriteFrameName(frame);
    if (!face) {
        log("face picture %s missing", frame);
        return;
    }
    const Size own = face->getContentSize();
    face->setScale(kFaceScale);
    // The content size ignores the scale, so x uses the full width and y the scaled height. A 100
    // by 100 face in a 300 wide window is centred at x 250 and y 42; drawn 80 wide, it spans 210
    // to 290 and its bottom is at 2.
    face->setPosition(window->getContentSize().width - own.width / 2,
                      own.height * kFaceScale / 2 + kFaceLift);
    face->setName(kFaceName);
    window->addChild(face, kFaceZ);
}

void MessageLayer::showText(Node* window, const std::string& text) {
    window->removeChildByTag(kTextTag);
    const Size size = window->getContentSize();
    Label* label = Label::createWithTTF(
        text, Fonts::kGame, kFontSize, Size(size.width - kTextSideMargin, 0), TextHAlignment::LEFT);
    if (!label) return;
    label->setTextColor({0, 0, 0, 255});
    // The label was made with height 0, so its height follows the wrapped lines and is known here.
    // In a window 120 high, a text 40 high is centred at 120 - 20 - 10 = 90, which keeps its top
    // edge 10 below the window's.
    label->setPosition(size.width / 2,
                       size.height - label->getContentSize().height / 2 - kTextTopMargin);
    window->addChild(label, kTextZ, kTextTag);
}

// The arrow can be absent, because its picture was missing or the window was rebuilt without one,
// so both lookups are checked.
void MessageLayer::setArrowVisible(bool visible) {
    Node* window = getChildByTag(kWindowTag);
    if (Node* arrow = window ? window->getChildByTag(kArrowTag) : nullptr)
        arrow->setVisible(visible);
}
