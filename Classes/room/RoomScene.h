// The room, the player's home. Normal mode (SceneId 1): the family for the life level, the
// status, navigation and title bars, the item column, the door timer that brings visitors,
// the wife's idle talk and the watch over forced work; a new player's tutorial rooms show
// only their message and arrow. Repayment mode (SceneId 10, "isHensai" set by the week-over
// switch): no navigation or title bar, a status bar without buttons, the wife shown, the
// child hidden, and the debt collector's visit 0.75 s after entry. A tap anywhere advances
// the room's state machine (RoomState). Built anew on every entry.
// The scene's parts live in their own files: RoomScene.cpp (building, taps, reload),
// RoomTalk.cpp (bubbles, queues, popups, the wife and the forced-work watch) and
// RoomVisit.cpp (door, visit and the lucky display), RoomHensai.cpp (the repayment day:
// the collector, the pay popups, the payment and the give-up) and RoomHelp.cpp (the
// falling-short popup, gold wings and the hostess's help).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/EditBoxDelegate.h"
#include "platform/AdMovieDelegate.h"
#include "state/TextTable.h"
#include "ui/MainBars.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Node;
}  // namespace engine
class ModalLayer;

// The room's tap states.
namespace RoomState {
inline constexpr int kIdle = 0;      // nothing pending
inline constexpr int kDeciding = 1;  // repayment talk under way: the next tap opens a payment popup
inline constexpr int kPaying = 7;    // a payment popup is open
inline constexpr int kLeaving = 13;  // visit over: the next tap sends the visitor away
inline constexpr int kReloading = 14;  // the room is being rebuilt
inline constexpr int kRequested = 15;  // the visitor has asked: the next tap shows what he did
}  // namespace RoomState

// The room's fixed node tags (on the scene or the background).
namespace RoomTag {
inline constexpr int kBackground = 1;    // scene, z 0
inline constexpr int kFather = 2;        // background
inline constexpr int kWife = 3;          // background; a speaker
inline constexpr int kChild = 4;         // background
inline constexpr int kBird = 7;          // background; a speaker (the debt collector)
inline constexpr int kBubble = 8;        // background, z 10: at most one
inline constexpr int kPopup = 9;         // background, z 17: the popup's dimmer
inline constexpr int kPanel = 10;        // dimmer, z 1
inline constexpr int kDoor = 11;         // background, z 10
inline constexpr int kVisitor = 12;      // background, z 2; a speaker
inline constexpr int kErrorLine = 15;    // pay panel, z 1
inline constexpr int kAmountBox = 16;    // pay panel, z 16
inline constexpr int kWingOffer = 18;    // scene, z 18
inline constexpr int kComicBubble = 21;  // falling-short dimmer, z 2
inline constexpr int kRouteLock = 25;    // scene, z 14: input blocked once a route has begun
inline constexpr int kNavigation = MainBars::kNavigationBarTag;  // scene, z 12
inline constexpr int kDoorArrow = 19;                            // background, z 1
inline constexpr int kItemColumn = 22;                           // scene, z 13
inline constexpr int kStatusBar = MainBars::kStatusBarTag;       // scene, z 13
}  // namespace RoomTag

class RoomScene : public engine::Layer, public AdMovieDelegate, public engine::EditBoxDelegate {
public:
    static constexpr int kBubbleZ = 10;
    static constexpr int kPopupZ = 17;
    static constexpr int kPanelZ = 1;
    static constexpr int kTutorialZ = 17;
    static constexpr int kTitleBarZ = 11;
    static constexpr int kColumnZ = 13;
    static constexpr float kRepaymentEntranceSeconds = 0.75f;
    static constexpr float kReloadDelaySeconds = 0.25f;
    static constexpr float kReloadFadeSeconds = 1.0f;
    static constexpr float kPopupButtonY = 30;        // a popup's buttons over its bottom
    static constexpr float kPopupButtonPadding = 10;  // between stacked buttons

    static engine::Scene* createScene();
    static RoomScene* create();
    bool init() override;
    void update(float) override {}

    // The pay popup's numeric field reports here; the room reacts to none of its events.
    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxEditingDidEnd(engine::EditBox*) override {}
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::EditBox*) override {}

    // A tap on the room (anywhere): the state machine.
    void onRoomTap();
    // A new room after 0.25 s, through a 1 s fade.
    void goHome();
    // The item column listed anew (the shop closing over the room); nothing in a tutorial room.
    void updateItem();

    // Talk and popups.
    bool checkTalkQue();
    void showFukidashi(const std::string& text, int speakerTag);
    void delFukidashi();
    void showMessagePopup(const std::string& text, const engine::Color3B& color);
    void wifeTalkTimer(float dt);
    void checkWifeForceWork(float dt);

    // Visitors.
    void visitorTimer(float dt);
    void visit();
    using engine::Layer::visit;  // the drawing walk keeps its name beside the visitor's

    // The repayment day: the debt collector's entrance, the popups, the payment (by a
    // HensaiResultType) and the help game. Once a route has begun (an amount accepted, the
    // pay-all, the wings, the give-up, the help's success) nothing else takes a tap.
    virtual void startHensaiScene(float dt);
    virtual void showHensaiOK_Confirm();
    virtual void showAllHensaiComfirm();
    virtual void showHensaiNG_Confirm();
    virtual void hensaiSuccess(int type);
    void showHelpConfirm();
    void showFailPopupToNG_Confirm(const std::string& text);
    void startAdMovie();
    void checkAdMovie(float dt);
    void completeAdMovie() override;
    void cancelAdMovie() override;
    void completeAdMovieAfter(float dt);
    std::string getHelperName(int n) const;
    void showBuyWing();

    int getRoomState() const { return roomState; }
    void setRoomState(int state) { roomState = state; }
    int getDueAmount() const { return dueAmount; }
    int getVisitorMoney() const { return visitorMoney; }
    const std::string& getVisitorAnswer() const { return visitorAnswer; }
    bool isHensaiMode() const { return hensaiMode; }
    bool isAllHensai() const { return allHensai; }
    bool isVisitorPresent() const { return visitorPresent; }
    const TextTable& getTexts() const { return texts; }
    std::vector<std::string>& getBirdTalks() { return birdTalks; }
    std::vector<std::string>& getVisitorTalks() { return visitorTalks; }
    int getHelpsLeft() const { return helpsLeft; }
    int getRightHelper() const { return rightHelper; }
    int getChosenHelper() const { return chosenHelper; }
    const std::vector<int>& getAskedHelpers() const { return askedHelpers; }
    bool isMoviePending() const { return moviePending; }
    bool isRouteTaken() const { return routeTaken; }
    engine::Node* getBackground() const;

    // Timer keys (the scene's scheduler).
    static constexpr const char* kVisitorTimerKey = "visitorTimer";
    static constexpr const char* kWifeTalkTimerKey = "wifeTalkTimer";
    static constexpr const char* kForceWorkTimerKey = "checkWifeForceWork";
    static constexpr const char* kHensaiStartKey = "startHensaiScene";
    static constexpr const char* kAdMoviePollKey = "checkAdMovie";
    static constexpr const char* kAdMovieAfterKey = "completeAdMovieAfter";

protected:
    // The room's popup: a dimmer on the background (z 17, tag 9) holding a nine-slice
    // "popup.png" panel (tag 10) of the given scale of the frame, sliding in from above.
    // Null without a background.
    engine::Node* openPopup(float widthScale, float heightScale);
    // Slides the panel out, removes its dimmer, then runs then (may be empty).
    void closePopup(engine::Node* panel, std::function<void()> then);
    // An OK button ("button4.png") at (panel width/2, 30) that plays the press sound, acts
    // once and closes the popup, then runs then.
    void addPopupOkButton(engine::Node* panel, std::function<void()> then);
    // A popup with one text in the colour and the OK button, which then runs then.
    void openMessagePopup(const std::string& text, const engine::Color3B& color,
                          std::function<void()> then);

    int dueAmount = 0;  // yen due this month: the month's repayment, at most the debt
    int roomState = RoomState::kIdle;
    int rightHelper = 0;                    // the hostess whose help succeeds, 1 to 6
    int helpsLeft = 0;                      // help-game tries left
    int chosenHelper = 0;                   // the hostess picked in the help game
    int visitorMoney = 0;                   // yen the visit changes, signed
    std::string visitorAnswer;              // the visitor's closing line
    std::vector<int> helperCandidates;      // 1 to 6
    std::vector<int> askedHelpers;          // asked already in this repayment
    TextTable texts;                        // "roomtext"
    bool hensaiMode = false;                // "isHensai" when built (cleared)
    bool visitorPresent = false;            // a visit has begun in this room
    bool allHensai = false;                 // "isAllHensai" when built (cleared)
    bool moviePending = false;              // a help-game video is being polled
    bool routeTaken = false;                // a payment or the give-up has begun
    std::vector<std::string> birdTalks;     // the debt collector's lines still to show
    std::vector<std::string> visitorTalks;  // the visitor's lines still to show

private:
    void buildBackground();
    void buildFigures(int level);
    void buildTitleBar(int level);
    void listenForTaps();
    // The tutorial room for the first unseen tutorial; false when none is due.
    bool showTutorialRoom();
    void showTutorialMessage(const std::string& name);
    void addBlinkingArrow(engine::Node* parent, engine::Vec2 position, bool pointingDown, int z,
                          int tag);
    // A new item column, listed and placed under the status bar; null when it cannot be made.
    engine::Node* buildItemColumn();
    void startTimers();
    void showLuckyDisplay();
    void tapInRepayment();
    void tapInVisit();
    void showVisitResult();
    // The door's picture and sound by level, as a menu at (door width/2, H/2 + 2 x door height).
    void ringDoor();
    void showDoorTutorial(engine::Node* door, float doorHeight);
    static int levelNow();

    // The repayment day (RoomHensai.cpp, RoomHelp.cpp).
    // A popup whose panel (at panelZ) rests restShare of its height plus restShift above
    // the dimmer's middle.
    engine::Node* openPopupAt(float widthScale, float heightScale, float restShare, float restShift,
                              int panelZ);
    engine::Node* addPanel(engine::Node* dimmer, float widthScale, float heightScale,
                           float restShare, float restShift, int panelZ);
    // A centred label in the game's font on the parent; null when it cannot be made.
    static engine::Label* addLabel(engine::Node* parent, const std::string& text, float size,
                                   engine::Color4B color, engine::Vec2 at, int z = 0);
    // The items stacked in a menu at (panel width/2, y), 10 points apart.
    static engine::Menu* addButtonMenu(engine::Node* panel,
                                       const std::vector<engine::MenuItem*>& items, float y);
    // Blocks every tap (popups, room, item column): false when a route has begun already.
    bool takeRoute();
    // A route whose writes failed: taps come back.
    void releaseRoute();
    void payTypedAmount(engine::Node* panel, engine::MenuItem* button);
    void giveUp(engine::Node* panel, engine::MenuItem* row);
    void payWithWings(engine::MenuItem* row);
    void pickHelper(int helper, engine::MenuItem* plate);
    void showHelpSuccess();
    void leaveForResult();
    void addFallingShortRows(engine::Node* panel);
};
