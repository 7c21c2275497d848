// The deal of a round: the opening deal under its blocker, the hand choice, the start of
// play with its HIT, STAND and help buttons, and the rules popup's way in and out.
#include "casino/blackjack/BlackjackCards.h"
#include "casino/blackjack/BlackjackItems.h"
#include "casino/blackjack/BlackjackJudge.h"
#include "casino/blackjack/BlackjackScene.h"
#include "casino/blackjack/BlackjackTexts.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "ui/ModalLayer.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr float kDealStepSeconds = 0.5f;         // between the opening cards
constexpr float kDealToChoiceSeconds = 0.75f;    // from the hole card to the choice
constexpr float kSecondCardDelaySeconds = 1.0f;  // from the choice to hand 1's second card
constexpr float kPlayButtonGap = 5;
constexpr float kHelpPanelWidthScale = 1.6f;
constexpr float kHelpPanelHeightScale = 1.5f;
constexpr const char* kHitFrame = "bj_button2.png";
constexpr const char* kStandFrame = "bj_button1.png";
constexpr const char* kHelpFrame = "bj_button_help.png";
constexpr const char* kUnbackedFrame = "bj_cardframe1.png";
constexpr const char* kBackedFrame = "bj_cardframe2.png";

// Takes the function by value and moves it on, because the action runs it long after the calling
// method has returned.
CallFunc* step(std::function<void()> fn) {
    return CallFunc::create(std::move(fn));
}

// A missing node gives a default Rect, so handChoiceTouchEnded can pass both frames on without
// testing them first.
Rect boxOf(const Node* node) {
    return node ? node->getBoundingBox() : Rect();
}

}  // namespace

// The deal is one timed sequence on the scene: dealer, hand 1, hand 2 and the hole card half a
// second apart. The choice opens 0.75 s after the last card, so 3 x 0.5 + 0.75 = 2.25 s after the
// start.
void BlackjackScene::readyDeal() {
    ++roundCount;
    // The drawn flags must be emptied before the first card of the round; otherwise last round's
    // cards would still count as out and be drawn again.
    initCardMap();
    // Stays true through the hand choice; the delayed step in startDeal clears it just before hand
    // 1's second card.
    initialDeal = true;
    Node* table = getTable();
    if (!table) return;
    // The blocker is fully transparent and lies under kTagPopup, the tag by which the last step of
    // the sequence finds it again.
    if (ModalLayer* blocker = ModalLayer::create()) {
        blocker->setOpacity(0);
        blocker->setBackgroundOpacity(0);
        table->addChild(blocker, kPopupZ, kTagPopup);
    }
    runAction(Sequence::create(
        step([this] { hitCard(blackjack::kDealer, true); }), DelayTime::create(kDealStepSeconds),
        step([this] { hitCard(blackjack::kHand1, false); }), DelayTime::create(kDealStepSeconds),
        step([this] { hitCard(blackjack::kHand2, false); }), DelayTime::create(kDealStepSeconds),
        step([this] { hitCard(blackjack::kDealer, false); }),
        DelayTime::create(kDealToChoiceSeconds), step([this] {
            // The blocker has to go before selectBet opens the choice, or it would still lie over
            // the hand frames. The table is looked up afresh because this runs seconds after
            // readyDeal.
            if (Node* table = getTable()) table->removeChildByTag(kTagPopup);
            selectBet();
        })));
}

void BlackjackScene::initCardMap() {
    usedCards.clear();
}

// handChoiceTouchEnded ignores touches until the flag is set here, so a touch during the deal
// backs no hand.
void BlackjackScene::selectBet() {
    Node* table = getTable();
    if (!table) return;
    handChoiceOpen = true;
    if (Node* marker = table->getChildByTag(kTagChoiceMarker)) marker->setVisible(true);
    showFukidashi(texts.get(blackjack::kTextChooseHand), false, false);
    // With an item in force the first cards are turned before the choice, so the player picks a
    // hand after seeing what the item gave.
    if (blackjack::isItemInForce(activeItem, itemRoundsLeft)) openPlayerFirstCard();
}

void BlackjackScene::handChoiceTouchEnded(Touch* touch) {
    Node* table = getTable();
    if (!handChoiceOpen || !table) return;
    Node* frame1 = table->getChildByTag(kTagHand1Frame);
    Node* frame2 = table->getChildByTag(kTagHand2Frame);
    // The frames' bounding boxes are in the space of their parent, the table, so the touch is
    // converted to that space before it is compared.
    const int hand = blackjack::handAtPoint(table->convertToNodeSpace(touch->getLocation()),
                                            boxOf(frame1), boxOf(frame2));
    if (hand == 0) return;
    // Closed before the deal goes on, so that a second touch cannot change the hand or run
    // startDeal twice.
    handChoiceOpen = false;
    table->removeChildByTag(kTagChoiceMarker);
    chosenHand = hand;
    for (Node* frame : {frame1, frame2}) {
        auto* sprite = dynamic_cast<Sprite*>(frame);
        if (!sprite) continue;
        sprite->stopAllActions();
        // Compares two yes/no answers: for hand 2, frame 1 gives true == false, so it is unbacked,
        // and frame 2 gives false == false, so it is backed.
        const bool backed = (frame == frame1) == (hand == blackjack::kHand1);
        sprite->setSpriteFrame(backed ? kBackedFrame : kUnbackedFrame);
    }
    startDeal();
}

void BlackjackScene::startDeal() {
    showFukidashi("", false, false);
    Node* table = getTable();
    if (!table) return;
    // The item's round is counted once the hand is chosen, after selectBet has asked for the cards
    // to be turned. When countItemRound returns true, the stored item number goes back to 0 and
    // the item's display is hidden.
    if (activeItem != 0 && blackjack::countItemRound(activeItem, itemRoundsLeft)) {
        Util::setCurrentUseItemNo(0);
        hideCurrentItem();
    }
    openPlayerFirstCard();  // with an item the cards turned at the choice: nothing happens
    // This card goes to hand 1 whichever hand was backed. The flag is cleared first, so hitCard
    // already sees the opening deal as over.
    runAction(Sequence::create(DelayTime::create(kSecondCardDelaySeconds), step([this] {
                                   initialDeal = false;
                                   hitCard(blackjack::kHand1, true);
                               })));
    hideItemSelectLayer();
    // The buttons appear a second before hand 1's next card is dealt; pressHit and pressStand act
    // only while playerTurn is set.
    addPlayButtons(table);
}

void BlackjackScene::addPlayButtons(Node* table) {
    MenuItemSprite* hit = TintedButton::create(kHitFrame, [this](Ref*) { pressHit(); });
    MenuItemSprite* stand = TintedButton::create(kStandFrame, [this](Ref*) { pressStand(); });
    float y = 0;
    if (hit && stand) {
        Menu* play = Menu::create(hit, stand);
        play->alignItemsHorizontallyWithPadding(kPlayButtonGap);
        // The row's centre lies two button heights above the table's bottom edge, so 40-high
        // buttons sit at 80. The help button reuses this y to stand in the same row.
        y = 2 * hit->getContentSize().height;
        play->setPosition(table->getContentSize().width / 2, y);
        table->addChild(play);
    }
    if (MenuItemSprite* help = TintedButton::create(kHelpFrame, [this](Ref*) { openHelp(); })) {
        Menu* menu = Menu::create(help);
        menu->setPosition(help->getContentSize().width, y);
        table->addChild(menu);
    }
}

void BlackjackScene::pressHit() {
    playPressSound();
    log("push hit!!");
    if (!playerTurn) return;
    log("push hit --> hitCard : target = %d", chosenHand);
    // A refused hit leaves playerTurn set, so the player can still stand.
    if (blackjack::isHitRefused(handOf(chosenHand))) {
        showFukidashi(texts.get(blackjack::kTextHitAt21), true, true);
        return;
    }
    // Cleared before the card is dealt, so further presses on either button do nothing while it is
    // on its way.
    playerTurn = false;
    hitCard(chosenHand, true);
}

void BlackjackScene::pressStand() {
    playPressSound();
    if (!playerTurn) return;
    playerTurn = false;
    // standStep decides from the backed hand whether another target gets a card first or the
    // dealer's turn begins.
    const blackjack::Step next = blackjack::standStep(chosenHand);
    if (next.kind == blackjack::NextStep::HitCard)
        hitCard(next.target, true);
    else
        openDealerCard();
}

void BlackjackScene::openHelp() {
    playPressSound();
    Node* table = getTable();
    // The tag doubles as the open flag: while a help popup is on the table, another press adds
    // none.
    if (!table || table->getChildByTag(kTagHelpPopup)) return;
    ModalLayer* popup = ModalLayer::create();
    if (!popup) return;
    table->addChild(popup, kPopupZ, kTagHelpPopup);
    Node* panel = createPanel("popup.png", kHelpPanelWidthScale, kHelpPanelHeightScale);
    popup->addChild(panel, kPanelZ, kTagHelpPanel);
    PopupSlide::slideIn(panel, popup->getContentSize().width / 2,
                        table->getContentSize().height / 2, popup->getContentSize().height);
    // The first help text waits for the length of the slide, so that it is built on a panel at
    // rest.
    panel->runAction(
        Sequence::create(DelayTime::create(PopupSlide::kSeconds), step([this] { showHelp(1); })));
}

void BlackjackScene::closeHelp() {
    playPressSound();
    Node* table = getTable();
    Node* popup = table ? table->getChildByTag(kTagHelpPopup) : nullptr;
    Node* panel = popup ? popup->getChildByTag(kTagHelpPanel) : nullptr;
    if (!panel) return;
    // The buttons are disabled before the panel starts to close, so a second press cannot start
    // the closing again. The popup is removed only in closePanel's callback, because the panel is
    // its child.
    disableButtons(panel);
    closePanel(panel, [this] {
        if (Node* table = getTable()) table->removeChildByTag(kTagHelpPopup);
    });
}
