/*
 * Builds the work screen and, once the device clock has been compared with the server's, puts the
 * fitting panel on it. init lays out the background, bars and touch listener, then sends the clock
 * request. The reply becomes an outcome, which waits if another screen is in force. A pass leads
 * to showForceWork, showWork or showWorkTimeSetting; the other outcomes open an error popup.
 * Panels and popups hang on the background node and find their parts again by tag, so the
 * background has to come first and the tags must stay distinct among its children.
 */
#include "economy/WorkScene.h"

#include <algorithm>

#include "economy/ScreenParts.h"
#include "economy/SlidePopup.h"
#include "economy/WorkKeys.h"
#include "economy/WorkRules.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/label/Label.h"
#include "engine/net/HttpResponse.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "state/GameIds.h"
#include "state/ServerClock.h"
#include "state/ServerRequest.h"
#include "state/Util.h"
#include "state/WorkData.h"
#include "ui/BarParts.h"
#include "ui/FooterMenuLayer.h"
#include "ui/HeaderMenuLayer.h"
#include "ui/MainBars.h"
#include "ui/MessageLayer.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr const char* kBackgroundFormat = "job%d_bg.png";
constexpr const char* kTitleBarFrame = "titlebar.png";
constexpr const char* kOkButton = "button4.png";
constexpr const char* kTimeBackingFrame = "menuuebg.png";
constexpr const char* kGaugeFrameFrame = "gauge_frame.png";
constexpr const char* kGaugeBarFrame = "gauge.png";
constexpr const char* kTimeButton = "button3.png";
constexpr const char* kClockTag = "check time";
constexpr float kTitleGap = 10;  // between the status bar and the title bar
constexpr float kTitleFontSize = 18;
constexpr float kPopupFontSize = 16;
constexpr float kPopupScale = 1.5f;
constexpr float kPopupMargin = 20;      // the text wraps at the panel's width minus this
constexpr float kPopupTitleInset = 10;  // title top under the panel's top
constexpr float kPopupButtonLift = 10;  // the OK button's lower edge over the panel's
constexpr uint8_t kTimeBackingOpacity = 150;
constexpr float kTimeBackingInset = 20;  // the backing is the visible width minus this
constexpr float kTimeBackingHeightScale = 1.5f;
constexpr float kTimePanelHeightShare = 1.0f / 3;  // the backing's centre, of the visible height
constexpr float kTimeFontSize = 14;
constexpr float kGaugeGap = 5;  // between the top label and the gauge frame
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

}  // namespace

WorkScene::~WorkScene() = default;

Scene* WorkScene::createScene() {
    return Scene::createWithChild(create());
}

WorkScene* WorkScene::create() {
    return createAndInit<WorkScene>();
}

bool WorkScene::init() {
    if (!Layer::init()) return false;
    texts = Util::getText("worktext");
    // Stays true until applyClockOutcome handles a pass; a failed check leaves it set.
    timeCheckPending = true;
    errorText.clear();
    itemUsed = false;

    const Size visible = Director::getInstance()->getVisibleSize();
    // The shift's own level picks the background while one is running. The player's level serves
    // when there is no shift number or no record for it.
    int level = Util::getLevel();
    if (Util::getCurrentWorkNo() != 0) {
        if (WorkData* shift = Util::getWorkData(Util::getCurrentWorkNo())) {
            level = shift->getLevel();
            // The reference from getWorkData is given back here, so the level must be read before
            // this and the pointer not used after it.
            shift->release();
        }
    }
    char file[32];
    // Level 12 gives job12_bg.png. The fixed part has 10 characters and a 32-bit int at most 11,
    // so 32 bytes hold the name and its terminator.
    std::snprintf(file, sizeof file, kBackgroundFormat, level);
    Node* bg = ScreenParts::addBackground(this, file, WorkNodeTag::kBackground);

    HeaderMenuLayer* header = HeaderMenuLayer::create();
    if (header) {
        header->setMenu(false);
        addChild(header, kStatusBarZ, MainBars::kStatusBarTag);
    }
    if (FooterMenuLayer* footer = FooterMenuLayer::create()) {
        footer->setMenu(SceneId::kWork);
        addChild(footer, kNavigationBarZ, MainBars::kNavigationBarTag);
    }

    // Runs on the first visit only: the stored 1 makes later visits skip it. The mark and the
    // button setting are written in one transaction.
    if (Util::getUserDefaultInt("tutorial15") == 0) {
        Util::transaction([] {
            Util::setUserDefaultInt("tutorial15", 1);
            Util::setOnlyButton(ButtonId::kAll);
        });
    }

    if (Sprite* titleBar = Sprite::createWithSpriteFrameName(kTitleBarFrame)) {
        // The header's position is taken as its centre, so half its height leads to the lower
        // edge. Without a header the title bar hangs from the top of the screen: at a visible
        // height of 480, a bar 40 high is centred at 480 - 10 - 20 = 450, then converted into the
        // background's space.
        const float barBottom =
            header ? header->getPositionY() - header->getContentSize().height / 2 : visible.height;
        const Vec2 world{visible.width / 2,
                         barBottom - kTitleGap - titleBar->getContentSize().height / 2};
        titleBar->setPosition(bg->convertToNodeSpace(world));
        bg->addChild(titleBar, kTitleBarZ, WorkNodeTag::kTitleBar);
        if (Label* title = label(texts.get(WorkTextKey::kTitle), kTitleFontSize, kBlack)) {
            const Size s = titleBar->getContentSize();
            title->setPosition(s.width / 2, s.height / 2);
            titleBar->addChild(title, 0, WorkNodeTag::kTitleLabel);
        }
    }

    TouchListener* listener = TouchListener::create();
    // Returning true claims the touch; otherwise the ended callback, which handles taps on the
    // wife, would not get it.
    listener->onTouchBegan = [](Touch*) { return true; };
    listener->onTouchEnded = [this](Touch* touch) { onWifeTapped(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
    // Sent last, because the outcome builds its panel or popup on the background laid out above.
    checkServerTime();
    return true;
}

Node* WorkScene::background() const {
    return getChildByTag(WorkNodeTag::kBackground);
}

Label* WorkScene::label(const std::string& text, float size, const Color4B& color) const {
    return BarParts::create(text, size, color);
}

void WorkScene::replaceWith(Scene* scene) {
    // A null scene leaves this one running and leaving_ unset, so its buttons still work. The flag
    // is not tested here; a caller that can be triggered twice has to check it first, as the
    // forced-work button does.
    if (!scene) return;
    leaving_ = true;
    Director::getInstance()->replaceScene(FadeTransition::create(kSceneFadeSeconds, scene));
}

// --- Clock check ----------------------------------------------------------------------

void WorkScene::checkServerTime() {
    // The scene owns the request: a reply after the scene is gone is dropped unread.
    ServerRequest::get(
        ServerRequest::gameApiServer() + ServerClock::kPath, kClockTag,
        [this](HttpResponse* response) { onClockReply(response); }, this);
}

void WorkScene::onClockReply(HttpResponse* response) {
    if (leaving_) return;  // a scene on its way out shows nothing more
    if (!response->isSucceed()) {
        log("time check error : connection failed");
        // The time error is recorded at once, even if the popup telling of it has to wait under
        // another screen.
        Util::setTimeError(true);
        holdClockOutcome(ClockOutcome::NoAnswer);
        return;
    }
    const std::string body = response->getResponseDataString();
    // This reply yields no outcome: neither a panel nor a popup follows, and timeCheckPending
    // stays true.
    if (body == ServerClock::kNoTimeReply) return;
    const std::optional<int> minutes = ServerClock::minutesOff(body, Clock::now());
    if (!minutes) {
        holdClockOutcome(ClockOutcome::NoAnswer);  // counts as no answer; the flag is kept
        return;
    }
    if (ServerClock::isWithinTolerance(*minutes)) {
        log("Time OK!! past min %d", *minutes);
        holdClockOutcome(ClockOutcome::Passed);
    } else {
        log("Time ERROR!! past min %d", *minutes);
        Util::setTimeError(true);
        holdClockOutcome(ClockOutcome::ClockOff);
    }
}

// Shown at once while the work scene is the screen in force; under the shop, the status
// popup or the wing packs the outcome waits until the work scene is back.
void WorkScene::holdClockOutcome(ClockOutcome outcome) {
    if (Util::getCurrentScene() == SceneId::kWork) {
        applyClockOutcome(outcome);
        return;
    }
    heldOutcome_ = outcome;
    schedule(
        [this](float) {
            // Each tick looks again whether the work scene is back in force; until then the
            // outcome stays held and the timer goes on.
            if (!heldOutcome_ || Util::getCurrentScene() != SceneId::kWork) return;
            unschedule(kClockWaitKey);
            // Copied out first, since reset empties the optional before the outcome is applied.
            const ClockOutcome held = *heldOutcome_;
            heldOutcome_.reset();
            applyClockOutcome(held);
        },
        kClockWaitKey, kClockWaitSeconds);
}

void WorkScene::applyClockOutcome(ClockOutcome outcome) {
    // Only a pass builds a panel. After an error the popup can be closed, but the screen beneath
    // it stays without one.
    if (outcome == ClockOutcome::Passed) {
        timeCheckPending = false;
        errorText.clear();
        showFirstPanel();
        return;
    }
    errorText = texts.get(outcome == ClockOutcome::NoAnswer ? WorkTextKey::kNoAnswer
                                                            : WorkTextKey::kClockOff);
    showPopup(texts.get(WorkTextKey::kErrorTitle), errorText);
}

void WorkScene::showFirstPanel() {
    // The order decides: forced work is tested before the shift number, so with both set the shift
    // stays hidden. Only with neither set can a new shift be chosen.
    if (Util::isForceWork()) {
        showForceWork();
    } else if (Util::getCurrentWorkNo() != 0) {
        showWork();
    } else {
        showWorkTimeSetting();
    }
}

std::string WorkScene::getRemainString(int seconds) const {
    return WorkRules::remainString(texts, seconds);
}

// --- Popups ---------------------------------------------------------------------------

Node* WorkScene::openPopup(Node* parent, float widthFactor, float heightFactor) {
    return SlidePopup::open(parent, widthFactor, heightFactor,
                            {kPopupZ, WorkNodeTag::kPopupDimmer, WorkNodeTag::kPopupPanel});
}

// Needs the dimmer, not the panel that openPopup returns; the panel is looked up in it by the tag
// openPopup gave it.
void WorkScene::closePopup(Node* dimmer, std::function<void()> then) {
    SlidePopup::close(dimmer, WorkNodeTag::kPopupPanel, std::move(then));
}

void WorkScene::showPopup(const std::string& title, const std::string& text) {
    Node* bg = background();
    if (!bg) return;
    Node* panel = openPopup(bg, kPopupScale, kPopupScale);
    if (!panel) return;
    Node* dimmer = panel->getParent();
    const Size p = panel->getContentSize();
    if (Label* head = label(title, kPopupFontSize, kBlack)) {
        head->setPosition(p.width / 2,
                          p.height - kPopupTitleInset - head->getContentSize().height / 2);
        panel->addChild(head);
    }
    if (Label* body = label(text, kPopupFontSize, kBlue)) {
        // A panel 300 wide wraps the text at 280, leaving 10 on either side as the text is
        // centred.
        body->setMaxLineWidth(p.width - kPopupMargin);
        body->setAlignment(TextHAlignment::CENTER);
        body->setPosition(p.width / 2, p.height / 2);
        panel->addChild(body);
    }
    // The button sits inside the dimmer it captures, so a tap can only come while that dimmer
    // exists. A second tap during the slide is ignored by SlidePopup::close.
    MenuItemSprite* ok = TintedButton::create(kOkButton, [this, dimmer](Ref*) {
        BarParts::playPressSound();
        closePopup(dimmer);
    });
    if (ok) {
        Menu* menu = Menu::create(ok);
        menu->setPosition(p.width / 2, kPopupButtonLift + ok->getContentSize().height / 2);
        panel->addChild(menu);
    }
}

void WorkScene::showTutorial(const std::string& name) {
    Node* bg = background();
    if (!bg) return;
    MessageLayer* message = MessageLayer::create();
    if (!message) return;
    message->setTutorial(name);
    bg->addChild(message, kTutorialZ);
    const Size b = bg->getContentSize();
    // Only the converted y is used, to centre the message on the visible screen; x is the
    // background's own middle.
    const Vec2 middle =
        bg->convertToNodeSpace({b.width / 2, Director::getInstance()->getVisibleSize().height / 2});
    PopupSlide::slideIn(message, b.width / 2, middle.y, b.height);
}

// --- Time panel -----------------------------------------------------------------------

void WorkScene::buildTimePanel(const std::string& topText, int totalSeconds, int remainingSeconds,
                               std::function<void()> onButton) {
    Node* bg = background();
    if (!bg) return;
    const Size visible = Director::getInstance()->getVisibleSize();
    NineSliceSprite* backing = NineSliceSprite::createWithSpriteFrameName(kTimeBackingFrame);
    // Everything below is placed from the backing, so without it no part of the panel is built.
    if (!backing) {
        log("work panel picture %s missing", kTimeBackingFrame);
        return;
    }
    const Size own = backing->getOriginalSize();
    backing->setContentSize(
        {visible.width - kTimeBackingInset, own.height * kTimeBackingHeightScale});
    backing->setOpacity(kTimeBackingOpacity);
    backing->setPosition(
        bg->convertToNodeSpace({visible.width / 2, visible.height * kTimePanelHeightShare}));
    bg->addChild(backing, kTimeBackingZ, WorkNodeTag::kTimeBacking);
    const float backingTop = backing->getPositionY() + backing->getContentSize().height / 2;
    const float x = backing->getPositionX();

    Label* top = label(topText, kTimeFontSize, kBlack);
    // Carries the lower edge of what has been placed so far. With the backing's top at 200, a
    // label 20 high is centred on that edge and moves this to 190; a frame 30 high then gets its
    // centre at 190 - 5 - 15 = 170. A missing label leaves the backing's top in force.
    float below = backingTop;
    if (top) {
        top->setPosition(x, backingTop);
        bg->addChild(top, kTimeLabelZ);
        below = backingTop - top->getContentSize().height / 2;
    }
    Node* frame = BarParts::frameOrEmpty(kGaugeFrameFrame);
    const Size f = frame->getContentSize();
    frame->setPosition(x, below - kGaugeGap - f.height / 2);
    bg->addChild(frame, kGaugeZ, WorkNodeTag::kGaugeFrame);
    if (NineSliceSprite* bar = NineSliceSprite::createWithSpriteFrameName(kGaugeBarFrame)) {
        // Anchored at its left edge, the bar grows to the right when updateTimePanel changes its
        // width, without being moved.
        bar->setAnchorPoint({0, 0.5f});
        bar->setContentSize({WorkRules::gaugeWidth(f.width, totalSeconds, remainingSeconds),
                             bar->getOriginalSize().height});
        bar->setPosition(WorkRules::kGaugeInset, f.height / 2);
        frame->addChild(bar, kGaugeZ, WorkNodeTag::kGaugeBar);
    }
    // A shift already past its end has a negative remainder; the text then starts from zero
    // seconds.
    if (Label* remain =
            label(getRemainString(std::max(remainingSeconds, 0)), kTimeFontSize, kBlack)) {
        remain->setPosition(
            x, frame->getPositionY() - f.height / 2 - remain->getContentSize().height / 2);
        bg->addChild(remain, kTimeLabelZ, WorkNodeTag::kRemainLabel);
    }
    MenuItemSprite* button =
        TintedButton::create(kTimeButton, [onButton = std::move(onButton)](Ref*) {
            if (onButton) onButton();
        });
    if (button) {
        Menu* menu = Menu::create(button);
        menu->setPosition(frame->getPosition());
        // The button shares the gauge's place and stays hidden while time runs;
        // showTimePanelFinished swaps the two.
        menu->setVisible(false);
        bg->addChild(menu, kTimeLabelZ, WorkNodeTag::kEndMenu);
    }
}

void WorkScene::showTimePanelFinished(int finishedTextKey) {
    Node* bg = background();
    if (!bg) return;
    if (auto* remain = dynamic_cast<Label*>(bg->getChildByTag(WorkNodeTag::kRemainLabel)))
        remain->setString(texts.get(finishedTextKey));
    if (Node* menu = bg->getChildByTag(WorkNodeTag::kEndMenu)) menu->setVisible(true);
    // The bar is a child of the frame, so it disappears with it.
    if (Node* frame = bg->getChildByTag(WorkNodeTag::kGaugeFrame)) frame->setVisible(false);
}

// Redraws the gauge and the remaining time, and returns true once the time is up and the panel has
// been switched. It keeps no memory of that, so the caller must stop its timer on true, or each
// further tick would finish the panel again.
bool WorkScene::updateTimePanel(int totalSeconds, int remainingSeconds, int finishedTextKey) {
    Node* bg = background();
    Node* frame = bg ? bg->getChildByTag(WorkNodeTag::kGaugeFrame) : nullptr;
    Node* bar = frame ? frame->getChildByTag(WorkNodeTag::kGaugeBar) : nullptr;
    auto* remain =
        bg ? dynamic_cast<Label*>(bg->getChildByTag(WorkNodeTag::kRemainLabel)) : nullptr;
    // A panel that is absent or lacks one of these parts counts as not finished, whatever the
    // time.
    if (!frame || !bar || !remain) return false;
    if (remainingSeconds < 1) {
        showTimePanelFinished(finishedTextKey);
        return true;
    }
    // Only the width follows the time; the height is kept as built. The width comes from the same
    // rule as in buildTimePanel, so the first tick makes no jump.
    bar->setContentSize(
        {WorkRules::gaugeWidth(frame->getContentSize().width, totalSeconds, remainingSeconds),
         bar->getContentSize().height});
    remain->setString(getRemainString(remainingSeconds));
    return false;
}
