// The table of a round: the reset for the round, the dealer's picture and the father's
// portrait with their speech bubbles, the card frames of the two hands, the totals and the
// choice marker; then the bet popup or the same bet paid again and the deal.
#include <cstdio>

#include "casino/blackjack/BlackjackScene.h"
#include "casino/CasinoParts.h"
#include "engine/actions/Actions.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "state/Util.h"
#include "ui/BarParts.h"

using namespace engine;

namespace {

constexpr const char* kTableMusic = "casino.mp3";
constexpr const char* kTablePicture = "bjbg.png";
constexpr const char* kWipeBackFrame = "wipe_bg.png";
constexpr const char* kWipeFrameFrame = "wipe_frame.png";
constexpr const char* kDealerFrame = "wipe_chara%d.png";
constexpr const char* kFirstPortraitFrame = "wipe_oyaji1.png";
constexpr const char* kBubbleFrame = "bj_fukidashi.png";
constexpr const char* kHand1FrameFrame = "bj_cardframe1.png";
constexpr const char* kHand2FrameFrame = "bj_cardframe2.png";
constexpr const char* kMarkerFrame = "bj_select.png";
constexpr float kWipeMargin = 10;  // from the table's side
constexpr float kWipeGap = 5;      // below the status bar
// The three layers of a wipe stack as back 4, picture 5, frame 6, so the frame's border covers the
// picture's edges.
constexpr int kWipeBackZ = 4;
constexpr int kWipePictureZ = 5;
constexpr int kWipeFrameZ = 6;
constexpr int kBubbleZ = 6;
constexpr float kDealerBubbleFontSize = 14;
constexpr float kFatherBubbleFontSize = 13;
constexpr int kCardFrameZ = 2;
constexpr int kTotalZ = 0;
constexpr int kMarkerZ = 3;
constexpr float kFrameDrop = 1.2f;  // the frames' centres stand their height / 1.2 below the middle
constexpr float kDealerTotalLift = 1.2f;  // the dealer's total, in label heights above the middle
constexpr float kTotalFontSize = 18;
constexpr float kFrameBlinkSeconds = 0.75f;
constexpr float kMarkerBlinkSeconds = 0.75f;

// A sprite of the frame at the position on the table; null without its picture.
Sprite* addFigure(Node* table, const char* frame, Vec2 position, int z,
                  int tag = Node::kInvalidTag) {
    Sprite* figure = Sprite::createWithSpriteFrameName(frame);
    if (!figure) return nullptr;
    figure->setPosition(position);
    table->addChild(figure, z, tag);
    return figure;
}

// Shows 0 until a total is set. Gives null when the label cannot be made, which both standOnFrame
// and the dealer's placing check for.
Label* addTotal(Node* table, Vec2 position, int tag) {
    Label* total = BarParts::create("0", kTotalFontSize, BarParts::kBlack);
    if (!total) return nullptr;
    total->setAlignment(TextHAlignment::CENTER);
    total->setPosition(position);
    table->addChild(total, kTotalZ, tag);
    return total;
}

// Above the frame's top edge by half the label's height.
void standOnFrame(Label* total, const Node* frame) {
    if (!total || !frame) return;
    // A frame centred at y 140 and 120 high has its top edge at 200; a label 20 high is then
    // centred at 210.
    total->setPosition(frame->getPositionX(), frame->getPositionY() +
                                                  frame->getContentSize().height / 2 +
                                                  total->getContentSize().height / 2);
}

}  // namespace

// Clears the table and rebuilds it for one round. The order matters: the clearing comes before
// anything is added, the round limit before the reset, and the floor number before the figures
// that depend on it.
void BlackjackScene::showFloor(int floorNo, bool chooseBet) {
    auto* table = dynamic_cast<Sprite*>(getTable());
    if (!table) return;
    // Removes the last round's cards, figures and popups with everything else, so no pointer to a
    // child of the table may be kept across this call.
    table->removeAllChildren();
    Util::setBackgroundMusic(kTableMusic);
    // Only marks this tutorial as seen; nothing is displayed for it here.
    if (Util::getUserDefaultInt("tutorial18") == 0) Util::setUserDefaultInt("tutorial18", 1);
    if (Util::getUserDefaultInt("tutorial37") == 0) {
        // Shown after the clearing, which would otherwise take it away again. The pending flag
        // makes the bet popup wait until the tutorial has closed.
        CasinoParts::showTutorial(table, "tutorial37", kPopupZ, kTagTableTutorial);
        Util::setUserDefaultInt("tutorial37", 1);
        tutorialPending = true;
    }
    // The count is of deals started, so after ten of them the next call ends in the notice. It
    // returns before the reset, leaving the fields of the last round as they were.
    if (roundCount >= kRoundLimit) {
        showCloseWarning();
        return;
    }

    // The reset covers what belongs to one round. currentBet, activeItem, itemRoundsLeft and
    // roundCount are left alone because they carry over from round to round.
    floor = floorNo;
    playerTurn = false;
    dealerHand.clear();
    dealerCardCount = 0;
    playerHand1.clear();
    hand1CardCount = 0;
    playerHand2.clear();
    hand2CardCount = 0;
    doubleUpStreak = 0;
    videoRetryAvailable = true;
    videoPlaying = false;
    chosenHand = 0;
    handChoiceOpen = false;

    Util::replaceSpriteImage(table, kTablePicture);
    // The floor choice draws the same sprite at opacity 150; the table of a round needs it opaque.
    table->setOpacity(255);
    if (Node* navigationBar = getChildByTag(kTagNavigationBar)) navigationBar->setVisible(false);
    buildRoundFigures(table);

    if (chooseBet) {
        showBetPricePopup();
    } else {
        // Takes the bet without asking, so the caller must have made sure that the money covers
        // it; the result popup checks this at the press of its button.
        Util::setMoney(Util::getMoney() - currentBet);
        // The card frames, totals and choice marker are added only after this call, so the part of
        // the deal that runs at once must not count on finding them.
        readyDeal();
    }

    buildCardFrames(table);
    showItemSelectLayer();
    // The clearing also removed the icon of an item still in force, so it is put back while the
    // item has rounds left.
    if (activeItem != 0 && itemRoundsLeft > 0) showCurrentItem(activeItem);
}

void BlackjackScene::buildRoundFigures(Node* table) {
    const Size tableSize = table->getContentSize();
    const Size visible = Director::getInstance()->getVisibleSize();
    // Without a status bar the wipes hang from the top of the visible area.
    float statusBottom = visible.height;
    if (const Node* statusBar = getChildByTag(kTagStatusBar))
        statusBottom = statusBar->getPositionY() - statusBar->getContentSize().height / 2;

    Sprite* reference = Sprite::createWithSpriteFrameName(kWipeBackFrame);
    const Size wipe = reference ? reference->getContentSize() : Size();
    // With a wipe of 80 by 60 and the status bar's lower edge at 440, the left centre is (50,
    // 405); on a table 320 wide the right one is (270, 405).
    const Vec2 left(wipe.width / 2 + kWipeMargin, statusBottom - wipe.height / 2 - kWipeGap);
    const Vec2 right(tableSize.width - wipe.width / 2 - kWipeMargin, left.y);

    char dealerFrame[32];
    std::snprintf(dealerFrame, sizeof dealerFrame, kDealerFrame, floor);
    addFigure(table, kWipeBackFrame, left, kWipeBackZ);
    Sprite* dealer = addFigure(table, dealerFrame, left, kWipePictureZ, kTagDealerPicture);
    addFigure(table, kWipeFrameFrame, left, kWipeFrameZ);
    addFigure(table, kWipeBackFrame, right, kWipeBackZ);
    Sprite* portrait =
        addFigure(table, kFirstPortraitFrame, right, kWipePictureZ, kTagFatherPortrait);
    addFigure(table, kWipeFrameFrame, right, kWipeFrameZ);

    // A missing picture falls back to the width of the wipe, so the bubble still stands clear of
    // it.
    addBubble(table, left, dealer ? dealer->getContentSize().width : wipe.width, false);
    addBubble(table, right, portrait ? portrait->getContentSize().width : wipe.width, true);
}

// Puts the bubble on the inner side of its wipe. With a wipe picture 80 wide and a bubble 100 wide
// the offset is 90: the dealer's at x 50 gives 140, the father's at x 270 gives 180 with the
// bubble mirrored.
Node* BlackjackScene::addBubble(Node* table, Vec2 beside, float besideWidth, bool fatherSide) {
    Sprite* bubble = Sprite::createWithSpriteFrameName(kBubbleFrame);
    if (!bubble) return nullptr;
    const Size size = bubble->getContentSize();
    const float offset = besideWidth / 2 + size.width / 2;
    bubble->setFlippedX(fatherSide);
    bubble->setPosition(fatherSide ? beside.x - offset : beside.x + offset, beside.y);
    // Stays hidden until showFukidashi has a text for it.
    bubble->setVisible(false);
    table->addChild(bubble, kBubbleZ, fatherSide ? kTagFatherBubble : kTagDealerBubble);
    const float fontSize = fatherSide ? kFatherBubbleFontSize : kDealerBubbleFontSize;
    if (Label* label = BarParts::create("", fontSize, BarParts::kBlack)) {
        label->setMaxLineWidth(size.width);
        label->setAlignment(TextHAlignment::CENTER);
        label->setPosition(size.width / 2, size.height / 2);
        // A child of the bubble, so it moves and hides with it; showFukidashi finds it by this
        // tag.
        bubble->addChild(label, 0, kTagBubbleLabel);
    }
    return bubble;
}

void BlackjackScene::buildCardFrames(Node* table) {
    const Size size = table->getContentSize();
    Sprite* reference = Sprite::createWithSpriteFrameName(kHand1FrameFrame);
    const float frameHeight = reference ? reference->getContentSize().height : 0;
    // With a table 480 high and a frame 120 high this is 240 - 100 = 140, which puts the frame's
    // top edge at 200, below the middle.
    const float y = size.height / 2 - frameHeight / kFrameDrop;

    Sprite* hand1 = addFigure(table, kHand1FrameFrame, {size.width / 2 - size.width / 4, y},
                              kCardFrameZ, kTagHand1Frame);
    Sprite* hand2 = addFigure(table, kHand2FrameFrame, {size.width / 2 + size.width / 4, y},
                              kCardFrameZ, kTagHand2Frame);
    // The two loops take the same pictures in opposite order, so the frames alternate against each
    // other.
    if (hand1)
        CasinoParts::loopTwoFrames(hand1, kHand1FrameFrame, kHand2FrameFrame, kFrameBlinkSeconds);
    if (hand2)
        CasinoParts::loopTwoFrames(hand2, kHand2FrameFrame, kHand1FrameFrame, kFrameBlinkSeconds);

    // Created at the origin first, since the final place depends on the label's own height.
    standOnFrame(addTotal(table, {}, kTagHand1Total), hand1);
    standOnFrame(addTotal(table, {}, kTagHand2Total), hand2);
    if (Label* dealerTotal = addTotal(table, {}, kTagDealerTotal))
        dealerTotal->setPosition(
            size.width / 2,
            size.height / 2 + kDealerTotalLift * dealerTotal->getContentSize().height);

    // Starts hidden, midway between the two frames and at their height.
    if (Sprite* marker =
            addFigure(table, kMarkerFrame, {size.width / 2, y}, kMarkerZ, kTagChoiceMarker)) {
        marker->setVisible(false);
        marker->runAction(CasinoParts::blinkForever(kMarkerBlinkSeconds));
    }
}
