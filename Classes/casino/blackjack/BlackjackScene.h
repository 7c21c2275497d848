// The blackjack screen of the casino. A visit opens on the floor choice (three floors, the
// second and third opened by the clear count) and fades into a floor, where each round is
// set up and bet on, then played. One class for the whole table; its sources are split by
// concern:
//   BlackjackScene.cpp       building the screen, the speech bubbles, the father's portrait
//   BlackjackFloorChoice.cpp the floor choice, its locks and notice, the fade into a floor
//   BlackjackRoundSetup.cpp  the table of a round: figures, bubbles, card frames, totals
//   BlackjackBetPopup.cpp    the bet popup, its coins, the ten-round notice, the ways back
//   BlackjackDeal.cpp        the opening deal, the hand choice, HIT, STAND and help
//   BlackjackCardPlay.cpp    dealing, turning and judging the cards, the blackjack cut-in
//   BlackjackHelp.cpp        the rules popup and its five pages
//   BlackjackItemBar.cpp     the item bar, arming an item and the armed item's icon
//   BlackjackDoubleUpPlay.cpp the win and continue popups, the high/low rounds, the capture
//   BlackjackVideoRetry.cpp  the video offer, its poll and its two endings
//   BlackjackResultPopup.cpp the result popup, its fireworks, the share and the ways on
//   BlackjackPopup.cpp       the table's popups: dimmer, sliding panel, buttons that act once
// The rules themselves (cards, draws, judgement, texts) live in the blackjack namespace
// (BlackjackRules.h and its neighbours), apart from any node.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "casino/blackjack/BlackjackDeck.h"
#include "casino/blackjack/BlackjackJudge.h"
#include "casino/blackjack/BlackjackRules.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBoxDelegate.h"
#include "platform/ShareDelegate.h"
#include "state/TextTable.h"

namespace engine {
class Label;
class MenuItemSprite;
class Node;
class Sprite;
class Touch;
}  // namespace engine
class ModalLayer;

// Tags of the screen's nodes. The table background is the layer's child 1; the others are
// the table's children unless marked.
enum TableNodeTag : int {
    kTagTable = 1,
    kTagFloorTitleBar = 2,
    kTagFloorTitleLabel = 3,
    kTagPopupPanel = 8,      // child of the popup layer
    kTagPopup = 9,           // popup layer or invisible input blocker
    kTagBetMessage = 10,     // the bet popup's message, the result popup's notice (panel's)
    kTagStatusBar = 11,      // child of the layer
    kTagNavigationBar = 12,  // child of the layer
    kTagLock = 13,           // on a locked floor button's images
    kTagItemBarPanel = 14,
    kTagItemBar = 15,
    kTagHand1Total = 17,
    kTagHand2Total = 18,
    kTagDealerTotal = 19,
    kTagHiddenCard = 21,  // the double-up's face-down card
    kTagHighButton = 22,
    kTagLowButton = 23,
    kTagDealerPicture = 24,
    kTagFatherPortrait = 25,
    kTagDealerBubble = 26,
    kTagFatherBubble = 27,
    kTagBubbleLabel = 28,  // child of each bubble
    kTagHand1Frame = 29,
    kTagHand2Frame = 30,
    kTagChoiceMarker = 33,
    kTagItemIcon = 35,
    kTagTableTutorial = 36,
    kTagHelpPopup = 37,
    kTagHelpPanel = 38,  // child of the help popup
};

class BlackjackScene : public engine::ColorLayer,
                       public engine::EditBoxDelegate,
                       public ShareDelegate {
public:
    static constexpr int kStatusBarZ = 9;
    static constexpr int kNavigationBarZ = 9;
    static constexpr int kTableZ = 1;
    static constexpr int kPopupZ = 10000;   // popups, the fade, tutorials
    static constexpr int kPanelZ = 1;       // a panel inside its popup layer
    static constexpr int kRoundLimit = 10;  // rounds in one visit
    static constexpr float kPopupSlideSeconds = 0.5f;
    static constexpr float kFloorFadeSeconds = 0.75f;    // each half of the fade into a floor
    static constexpr float kLeaveFadeSeconds = 2.5f;     // back to the casino
    static constexpr float kTutorialWaitSeconds = 0.5f;  // the bet popup's wait for tutorial 37
    static constexpr float kBubbleHideSeconds = 2.0f;
    static constexpr int kBubbleHideActionTag = 32;
    static constexpr uint8_t kFloorChoiceOpacity = 150;
    static constexpr const char* kBetPopupTimerKey = "showBetPricePopupTimer";
    static constexpr const char* kFloorChoicePicture = "bg_casinoselect.png";
    static constexpr const char* kCaptureFile = "capture.png";  // in the writable directory
    static constexpr const char* kAdMoviePollKey = "checkAdMovie";
    static constexpr float kAdMoviePollSeconds = 0.5f;

    static engine::Scene* createScene();
    static BlackjackScene* create();

    ~BlackjackScene() override;
    // Per-frame step; empty, never scheduled.
    void update(float dt) override;
    bool init() override;
    // The screen has no edit box: all four are empty.
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;
    void shareOK() override;
    void shareCancel() override;

    // --- The floor choice ---------------------------------------------------------------
    void showSelectLevel();
    void enterFloor(int floor);
    // The notice for a locked floor (2 or 3).
    void showDoNotEnterAndClose(int floor);

    // --- Bubbles and portrait -----------------------------------------------------------
    // Shows text in the father's (fatherSide) or the dealer's bubble and hides the other;
    // an empty text hides both; autoHide hides the bubble after 2 s.
    void showFukidashi(std::string text, bool fatherSide, bool autoHide);
    // The father's portrait takes picture n (1 to 4).
    void changeOyajiWipe(int n);

    // --- Round set-up and bets ----------------------------------------------------------
    // Sets up a round on the floor; opens the bet popup (chooseBet) or pays the same bet
    // again and deals at once.
    void showFloor(int floor, bool chooseBet);
    void showBetPricePopup();
    // The wait for the table tutorial to close, every 0.5 s.
    void showBetPricePopupTimer(float dt);
    // The notice after the tenth round of a visit.
    void showCloseWarning();

    // --- The play -----------------------------------------------------------------------
    // Starts the deal of a round, after its bet has been paid.
    void readyDeal();
    // Empties the round's deck.
    void initCardMap();
    // Opens the hand choice at the end of the opening deal.
    void selectBet();
    // Begins play once the hand is chosen.
    void startDeal();
    // Deals target (1, 2, any other the dealer) a card, turned on arrival when faceUp.
    void hitCard(int target, bool faceUp);
    // Lays the face of the card on the sprite.
    void createCard(engine::Sprite* card, int suit, int rank);
    // Judges the card just turned for target and makes the next move.
    void checkCard(int target);
    // Turns both first cards, once a round.
    void openPlayerFirstCard();
    // Turns the hole card.
    void openDealerCard();
    // The blackjack total of the ranks.
    int getTotal(std::vector<int> ranks);
    // Builds page 1 to 5 into the open rules popup.
    void showHelp(int page);

    // --- Items --------------------------------------------------------------------------
    // The item bar (rebuilt) and the icon of the armed item (0: none).
    void showItemSelectLayer();
    void hideItemSelectLayer();
    // The item bar's use callback: arms the stored item.
    void updateItemUse();
    void showCurrentItem(int itemNo);
    void hideCurrentItem();
    int getCurrentUseItem() const { return activeItem; }

    // --- Double-up, video retry, result -------------------------------------------------
    void showDoubleUpConfirm(int win);
    void showDoubleUpChance(int stake);
    void showDoubleupTitle(int stake);
    void checkDoubleUpChance(bool highChosen, int stake, int shownCard);
    void showDoubleUpResult(bool win, int stake);
    void showVideoRewardConfirm(bool win, int stake);
    void checkAdMovie(float dt);
    void completeAdMovie();
    void cancelAdMovie();
    // The result popup of a code (BlackjackResultCode) with its amount.
    void showResult(int code, int amount);

    // --- Read by tests ------------------------------------------------------------------
    int getRoundCount() const { return roundCount; }
    int getCurrentBet() const { return currentBet; }
    int getFloor() const { return floor; }
    bool isBetPlacedThisVisit() const { return betPlacedThisVisit; }
    bool isTutorialPending() const { return tutorialPending; }
    bool isInitialDeal() const { return initialDeal; }
    bool isHandChoiceOpen() const { return handChoiceOpen; }
    bool isPlayerTurn() const { return playerTurn; }
    bool isVideoRetryAvailable() const { return videoRetryAvailable; }
    bool isVideoPlaying() const { return videoPlaying; }
    int getChosenHand() const { return chosenHand; }
    int getDoubleUpStreak() const { return doubleUpStreak; }
    int getDoubleUpStake() const { return doubleUpStake; }
    int getItemRoundsLeft() const { return itemRoundsLeft; }
    const blackjack::Hand& getHand(int target) const;
    const TextTable& getTexts() const { return texts; }
    engine::Node* getTable() const;

private:
    // The touch that ends while the hand choice is open backs a hand.
    void handChoiceTouchEnded(engine::Touch* touch);
    void pressFloorButton(engine::MenuItemSprite* item, std::function<void()> then);
    void buildRoundFigures(engine::Node* table);
    engine::Node* addBubble(engine::Node* table, engine::Vec2 beside, float besideWidth,
                            bool fatherSide);
    void buildCardFrames(engine::Node* table);
    // The play (BlackjackDeal.cpp, BlackjackCardPlay.cpp).
    void pressHit();
    void pressStand();
    void openHelp();
    void closeHelp();
    void addPlayButtons(engine::Node* table);
    // Turns the card edge-on, lays the face drawn by draw, turns it back, then runs then.
    void turnCard(engine::Sprite* card, std::function<blackjack::Card()> draw, bool soundFirst,
                  std::function<void()> then);
    blackjack::Hand& handOf(int target);
    // The target's total label shows its hand's total.
    void showTotal(int target);
    // The cut-in picture crossing the table: in after the delay, 1 s at rest, out.
    void playCutIn(engine::Node* table, const std::string& frame, float delay);
    static engine::Sprite* createCardBack();
    void settleRound(const blackjack::CardJudgement& judgement);
    // The double-up (BlackjackDoubleUpPlay.cpp).
    void showWinPopup(int sumWon, bool fromBlackjack);
    void saveCapture();
    // The result popup (BlackjackResultPopup.cpp).
    void launchFireworks(int step);
    void share(const std::string& text);
    // Pays the bet (the first of a visit also spends an action), all or nothing.
    bool payBet(int bet);
    // Back to the casino through the 2.5 s fade, with an interstitial after a bet.
    void leaveToCasino();

    // The table's popups (BlackjackPopup.cpp).
    // A nine-slice panel of the frame, scaled from its own size; a plain node of a fixed
    // size stands in when the picture is missing.
    static engine::Node* createPanel(const char* frame, float widthScale, float heightScale);
    // A popup layer on the parent (z 10000, tag 9) holding the panel (tag 8), sliding in
    // to drop below the middle of the screen.
    ModalLayer* openPopup(engine::Node* parent, engine::Node* panel, float drop = 0);
    // A black layer on the scene's layer fading in for the seconds, then runs underBlack,
    // fades out as long and goes.
    void fadeThroughBlack(float seconds, int tag, std::function<void()> underBlack);
    // Slides the panel out, then runs then.
    void closePanel(engine::Node* panel, std::function<void()> then);
    // A one-item menu of the button's picture on the panel; its first press plays the
    // press sound, disables every button of the panel and runs onPress.
    engine::MenuItemSprite* addPanelButton(engine::Node* panel, engine::Node* normal,
                                           engine::Node* pressed, std::function<void()> onPress);
    // The same item without a menu of its own.
    engine::MenuItemSprite* createPanelButton(engine::Node* panel, engine::Node* normal,
                                              engine::Node* pressed, std::function<void()> onPress);
    // A picture of the frame carrying a centred caption; null without the frame.
    static engine::Sprite* captionedPicture(const char* frame, const std::string& caption,
                                            float fontSize, engine::Color4B colour);
    static void disableButtons(engine::Node* panel);
    static void playPressSound();
    // The sound effect when sound effects are on.
    static void playEffect(const char* sound);

    // Fields, in the order every blackjack part knows them.
    int roundCount = 0;                // deals started in this visit
    int currentBet = 0;                // the round's bet in yen, paid when placed
    int dealerCardCount = 0;           // cards laid out for the dealer this round
    int hand1CardCount = 0;            // cards laid out for hand 1 this round
    int hand2CardCount = 0;            // cards laid out for hand 2 this round
    int floor = 0;                     // the floor being played, 1 to 3
    bool playerTurn = false;           // HIT and STAND are accepted
    int doubleUpStreak = 0;            // high/low rounds entered in this round's double-up
    int doubleUpStake = 0;             // stake of the current high/low round, in yen
    int chosenHand = 0;                // the hand backed: 1 or 2, 0 before the choice
    bool handChoiceOpen = false;       // a touch on a card frame chooses the hand
    bool initialDeal = false;          // the opening cards are still being dealt
    bool betPlacedThisVisit = false;   // a bet was placed in this visit
    int activeItem = 0;                // ItemNo of the blackjack item in force, 0 none
    int itemRoundsLeft = 0;            // rounds left for activeItem
    bool tutorialPending = false;      // the table tutorial is up and the bet popup waits
    bool videoRetryAvailable = false;  // the video retry may still be offered this round
    bool videoPlaying = false;         // a retry video runs and the 0.5 s poll watches it
    blackjack::Hand playerHand1;       // ranks of hand 1's cards in deal order
    blackjack::Hand playerHand2;       // ranks of hand 2's cards
    blackjack::Hand dealerHand;        // ranks of the dealer's cards
    blackjack::UsedCards usedCards;    // the round's single deck: suit to rank to drawn
    TextTable texts;                   // "blackjack"
};
