// The work scene's forced work: 300 seconds the wife serves after a failed repayment,
// shown in place of any shift until they are over.
#include "economy/WorkKeys.h"
#include "economy/WorkRules.h"
#include "economy/WorkScene.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "room/RoomScene.h"
#include "state/Util.h"
#include "ui/BarParts.h"

using namespace engine;

namespace {

constexpr const char* kPictureFile = "hensai_start.png";
constexpr const char* kBubbleFrame = "hensai_fukidashi.png";
constexpr float kPictureLift = 30;  // the picture's centre over the background's
constexpr float kBubbleInset = 5;   // the bubble's right edge inside the background's
constexpr float kBubbleRaise = 10;  // the bubble's top over the picture's
constexpr float kLineFontSize = 16;
constexpr int kPictureZ = 1;
constexpr int kForcedBubbleZ = 2;
constexpr Color3B kBlackTint{0, 0, 0};
constexpr Color4B kBlack{0, 0, 0, 255};

}  // namespace

// Builds the whole view on the background node, which must already exist. The remaining time is
// read once, so the gauge and the choice between running and finished below agree.
void WorkScene::showForceWork() {
    const int remaining = Util::getForceWorkTimeRemainSec();
    Node* bg = background();
    if (!bg) return;
    bg->setColor(kBlackTint);
    if (Node* titleBar = bg->getChildByTag(WorkNodeTag::kTitleBar)) titleBar->setVisible(false);

    // The offset stops at 6 - 1 = 5, so the keys run from 16 to 21 and do not reach kForcedTitle
    // at 22.
    const int line =
        WorkTextKey::kForcedLineFirst + Util::getRand(0, WorkTextKey::kForcedLineCount - 1);
    const Size b = bg->getContentSize();
    // Holds the picture's centre until its half height is added. On a background 480 high the
    // centre is 270; a picture 200 high moves the top to 370. Without the picture the bubble is
    // placed from 270.
    float pictureTop = b.height / 2 + kPictureLift;
    if (Sprite* picture = Sprite::create(kPictureFile)) {
        picture->setPosition(b.width / 2, b.height / 2 + kPictureLift);
        bg->addChild(picture, kPictureZ);
        pictureTop += picture->getContentSize().height / 2;
    }
    if (Sprite* bubble = Sprite::createWithSpriteFrameName(kBubbleFrame)) {
        const Size s = bubble->getContentSize();
        // On a background 320 wide, with the picture's top at 370, a bubble of 100 by 60 is
        // centred at 265, 350: its right edge at 315, its top at 380.
        bubble->setPosition(b.width - kBubbleInset - s.width / 2,
                            pictureTop + kBubbleRaise - s.height / 2);
        bg->addChild(bubble, kForcedBubbleZ);
        if (Label* text = BarParts::create(texts.get(line), kLineFontSize, kBlack)) {
            text->setAlignment(TextHAlignment::CENTER);
            text->setPosition(s.width / 2, s.height / 2);
            bubble->addChild(text);
        }
    }

    buildTimePanel(texts.get(WorkTextKey::kForcedTitle), WorkRules::kForcedWorkSeconds, remaining,
                   [this] {
                       BarParts::playPressSound();
                       // leaving_ stops a second tap from starting another scene change during the
                       // fade.
                       if (!leaving_) replaceWith(RoomScene::createScene());
                   });
    if (remaining > 0) {
        if (auto* remain = dynamic_cast<Label*>(bg->getChildByTag(WorkNodeTag::kRemainLabel)))
            remain->setString(getRemainString(remaining));
        schedule([this](float dt) { updateForceWorkTime(dt); }, kForceWorkTimerKey,
                 kForceWorkTimerSeconds);
    } else {
        // Time ran out before the view opened, so no timer is started. The panel must be built
        // first, since its nodes are found by tag.
        showTimePanelFinished(WorkTextKey::kForcedOver);
        Util::setForceWork(false);
    }
}

void WorkScene::updateForceWorkTime(float) {
    if (!updateTimePanel(WorkRules::kForcedWorkSeconds, Util::getForceWorkTimeRemainSec(),
                         WorkTextKey::kForcedOver))
        return;
    // Reached once the panel has switched to its finished state. Clearing the flag lets
    // showFirstPanel pass over forced work next time; stopping the timer keeps this from
    // repeating.
    Util::setForceWork(false);
    unschedule(kForceWorkTimerKey);
}
