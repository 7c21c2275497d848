// The room's talk: one speech bubble at a time beside its speaker, the queues of waiting
// lines, the message popup with its OK button, the wife's idle talk and the watch that ends
// the forced work.
#include <algorithm>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/ui/Menu.h"
#include "room/RoomFigures.h"
#include "room/RoomScene.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/Fonts.h"
#include "ui/ModalLayer.h"
#include "ui/PopupPanel.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

// These are screen points and seconds. The text inset works together with the margin below: a
// bubble 160 wide leaves 120 for its text.
constexpr float kBubbleFontSize = 14;
constexpr float kBubbleTextInset = 40;       // bubble width minus the text's width
constexpr float kBubbleTextMargin = 10;      // text's right edge from a left-pointing bubble's edge
constexpr float kWideRoomVisitorShift = 20;  // left and up
constexpr float kPopupFontSize = 15;
constexpr float kPopupTextDrop = 50;  // text centre under the panel's top
constexpr float kPopupWidthScale = 1.5f;
constexpr float kWifeBubbleSeconds = 3.0f;
constexpr float kForceWorkEndFadeSeconds = 2.5f;
constexpr int kForceWorkEndText = 4;

// Where a speaker's bubble stands, from the speaker's centre and width and the measure
// bubble's size.
struct BubbleSpot {
    const char* frame;
    Vec2 centre;
    bool pointsLeft;  // the text keeps to the right, away from a speaker on the left
};

// Offsets are fractions of the measure bubble, added to the speaker's centre. With a speaker at
// (100, 200), 60 wide, and a 120 x 80 measure, the bird's bubble centres on (170, 220), the
// visitor's on about (190, 222.9) and the default one on about (20, 253.3). The default case
// ignores the speaker's width.
BubbleSpot bubbleSpot(int speakerTag, Vec2 s, float sw, Size r) {
    switch (speakerTag) {
        case RoomTag::kBird:
            return {"fukidashi2_right.png",
                    {float(s.x + sw / 2 + r.width / 3.0), float(s.y + r.height / 4.0)},
                    true};
        case RoomTag::kVisitor: {
            Vec2 at{float(s.x + sw / 2 + r.width / 2.0), float(s.y + r.height / 3.5)};
            // In the wide room the visitor's figure is scaled down and shifted, so his bubble
            // needs its own place: the (190, 222.9) above becomes (170, 242.9).
            if (Util::getLevel() == RoomFigures::kWideRoomLevel)
                at = at + Vec2(-kWideRoomVisitorShift, kWideRoomVisitorShift);
            return {"fukidashi2_right.png", at, true};
        }
        default:
            return {"fukidashi2_left.png",
                    {float(s.x - r.width / 1.5), float(s.y + r.height / 1.5)},
                    false};
    }
}

}  // namespace

// Takes one line per call, and the visitor's lines wait until the bird's queue is empty. True
// means that a line was used up, even when its speaker is not in the room and no bubble appears.
bool RoomScene::checkTalkQue() {
    for (auto [queue, speaker] :
         {std::pair{&birdTalks, RoomTag::kBird}, std::pair{&visitorTalks, RoomTag::kVisitor}}) {
        if (queue->empty()) continue;
        // Copied, not referenced: the erase below destroys the string at the front.
        const std::string line = queue->front();
        queue->erase(queue->begin());
        showFukidashi(line, speaker);
        return true;
    }
    return false;
}

void RoomScene::showFukidashi(const std::string& text, int speakerTag) {
    Node* background = getBackground();
    if (!background) return;
    // Cleared before the speaker is looked up, so a call for an absent speaker still takes the old
    // bubble away. This also keeps the bubble tag unique, which removal by tag depends on.
    delFukidashi();
    Node* speaker = background->getChildByTag(speakerTag);
    if (!speaker) return;
    // The place is worked out from this one frame's size, while the bubble drawn uses another
    // frame. If the frame cannot be made, the size stays zero and the bubble centres on the
    // speaker's edge or, in the default case, on his centre.
    Size measure;
    if (NineSliceSprite* probe = NineSliceSprite::createWithSpriteFrameName("fukidashi_left.png"))
        measure = probe->getContentSize();
    const BubbleSpot spot =
        bubbleSpot(speakerTag, speaker->getPosition(), speaker->getContentSize().width, measure);
    Node* bubble = NineSliceSprite::createWithSpriteFrameName(spot.frame);
    if (!bubble) bubble = BarParts::frameOrEmpty(spot.frame);
    bubble->setPosition(spot.centre);
    background->addChild(bubble, kBubbleZ, RoomTag::kBubble);

    const Size size = bubble->getContentSize();
    Label* label = BarParts::create(text, kBubbleFontSize, BarParts::kBlack);
    if (!label) return;
    label->setAlignment(TextHAlignment::LEFT);
    // Clamped because a bubble narrower than the inset would give the label a negative width.
    const float width = std::max(0.0f, size.width - kBubbleTextInset);
    label->setMaxLineWidth(width);
    label->setWidth(width);
    const float labelWidth = label->getContentSize().width;
    // The label's width is read after it has been set, since the right-aligned place depends on
    // it. In a bubble 160 wide with text 120 wide, the centre is at 90, leaving 30 points on the
    // left and 10 on the right; otherwise it is at 80, with 20 on both sides.
    label->setPosition(spot.pointsLeft
                           ? Vec2(size.width - labelWidth / 2 - kBubbleTextMargin, size.height / 2)
                           : Vec2(size.width / 2, size.height / 2));
    bubble->addChild(label);
}

void RoomScene::delFukidashi() {
    if (Node* background = getBackground()) background->removeChildByTag(RoomTag::kBubble);
}

// --- Popups ------------------------------------------------------------------------------

Node* RoomScene::openPopup(float widthScale, float heightScale) {
    ModalLayer* dimmer = PopupPanel::addDimmer(getBackground(), kPopupZ, RoomTag::kPopup);
    if (!dimmer) return nullptr;
    return PopupPanel::slideIn(dimmer, widthScale, heightScale, kPanelZ, RoomTag::kPanel);
}

// The dimmer is found as the panel's parent, so the panel must be the one openPopup returned.
// Without a parent nothing closes and the follow-up does not run. The follow-up comes after the
// dimmer is gone, so it can open another popup under the same tag.
void RoomScene::closePopup(Node* panel, std::function<void()> then) {
    Node* dimmer = panel ? panel->getParent() : nullptr;
    if (!dimmer) return;
    PopupSlide::slideOut(panel, dimmer->getContentSize().height, [dimmer, then = std::move(then)] {
        dimmer->removeFromParent();
        if (then) then();
    });
}

void RoomScene::addPopupOkButton(Node* panel, std::function<void()> then) {
    // Created without a callback because the callback has to capture the button itself.
    MenuItemSprite* ok = TintedButton::create("button4.png", nullptr);
    if (!panel || !ok) return;
    ok->setCallback([this, ok, panel, then = std::move(then)](Ref*) {
        BarParts::playPressSound();
        // The panel takes time to slide out; a second tap in that time would close it twice and
        // run the follow-up twice.
        ok->setEnabled(false);
        closePopup(panel, then);
    });
    addButtonMenu(panel, {ok}, kPopupButtonY);
}

void RoomScene::showMessagePopup(const std::string& text, const Color3B& color) {
    // Closing the message brings up the next waiting line, so a popup can stand in the middle of a
    // conversation without losing the rest.
    openMessagePopup(text, color, [this] { checkTalkQue(); });
}

void RoomScene::openMessagePopup(const std::string& text, const Color3B& color,
                                 std::function<void()> then) {
    Node* panel = openPopup(kPopupWidthScale, 1.0f);
    if (!panel) return;
    const Size size = panel->getContentSize();
    // A label that cannot be made is skipped, but the OK button is still added, since that button
    // is what closes the popup.
    if (Label* label = BarParts::create(text, kPopupFontSize, {color.r, color.g, color.b, 255})) {
        label->setAlignment(TextHAlignment::LEFT);
        label->setMaxLineWidth(label->getContentSize().width);
        label->setPosition(size.width / 2, size.height - kPopupTextDrop);
        panel->addChild(label);
    }
    addPopupOkButton(panel, std::move(then));
}

// --- The wife and the forced work --------------------------------------------------------

void RoomScene::wifeTalkTimer(float) {
    Node* background = getBackground();
    if (!background) return;
    Node* wife = background->getChildByTag(RoomTag::kWife);
    // There is only one bubble, so her talk would replace the visitor's line. She also keeps quiet
    // while the door is showing.
    if (!wife || !wife->isVisible() || background->getChildByTag(RoomTag::kVisitor) ||
        background->getChildByTag(RoomTag::kDoor))
        return;
    if (Util::getRand(0, 2) == 0) return;  // she speaks on two ticks in three
    showFukidashi(Util::getWifeTalk(Util::getLevel()), RoomTag::kWife);
    // The removal runs on this bubble, not on the room. If another bubble replaces it within the 3
    // seconds, the delay goes with the old one and the new one stays its full time.
    if (Node* bubble = background->getChildByTag(RoomTag::kBubble))
        bubble->runAction(
            Sequence::create(DelayTime::create(kWifeBubbleSeconds), RemoveSelf::create()));
}

void RoomScene::checkWifeForceWork(float) {
    if (!Util::isForceWork() || Util::getForceWorkTimeRemainSec() > 0) return;
    // Stopped before the popup opens, or the next tick could open a second one. The flag is
    // cleared here too, not on the OK tap, so it is already off when that tap builds the next
    // room.
    unschedule(kForceWorkTimerKey);
    Util::setForceWork(false);
    openMessagePopup(texts.get(kForceWorkEndText), {0, 0, 0}, [] {
        Director::getInstance()->replaceScene(
            FadeTransition::create(kForceWorkEndFadeSeconds, RoomScene::createScene()));
    });
}
