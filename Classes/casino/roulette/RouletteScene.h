// The roulette's game screen: one visit, at most one game. The table choice, the bet board
// with its 29 invisible areas and the table's companions, the chip count entry and the help
// pages; the confirmation, the spin, the gauge, the result and the retry offer follow on the
// same object. All state of a visit lives here and ends with it; the rules (areas, tables,
// chips, wheel arithmetic) live in RouletteRules.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "casino/roulette/RouletteChips.h"
#include "casino/roulette/RouletteSpin.h"
#include "casino/roulette/RouletteWheel.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBoxDelegate.h"
#include "platform/ShareDelegate.h"
#include "state/TextTable.h"

namespace engine {
class FiniteTimeAction;
class Menu;
class NineSliceSprite;
class MenuItem;
class Sprite;
class Touch;
class TouchListener;
}  // namespace engine
class ModalLayer;

// A computer player's bet: no money moves for it.
struct WipeBet {
    int area = 0;   // BetAreaCode, never the player's own
    int chips = 0;  // 1 to 10
    int won = 0;    // 1 once the stopped number is among the area's numbers
};

// `RouletteState`.
enum RouletteState {
    kStateTableChoice = 0,
    kStateBetting,
    kStatePaid,
    kStateSpinning,
    kStateGauge
};

class RouletteScene : public engine::Layer, public engine::EditBoxDelegate, public ShareDelegate {
public:
    // --- Scene-level tags and depths ---------------------------------------------------
    static constexpr int kTagView = 1;    // the current view's background
    static constexpr int kTagPopup = 11;  // the open popup's dimmer, or the press blocker
    static constexpr int kTagStatusBar = 13;
    static constexpr int kTagNavigationBar = 14;
    static constexpr int kViewZ = 0;
    static constexpr int kPopupZ = 20;
    static constexpr int kStatusBarZ = 13;
    static constexpr int kNavigationBarZ = 12;

    // --- Table choice (children of the view) --------------------------------------------
    static constexpr int kTagTitleBar = 2;  // z 8, its caption tag 3
    static constexpr int kTagTitleCaption = 3;
    static constexpr int kTitleBarZ = 8;
    static constexpr int kTagTableMenuFirst = 17;  // 17, 18, 19: one per table
    static constexpr int kTagTableButton = 1;      // the button in each table menu
    static constexpr int kTagLock = 15;
    static constexpr int kTagPanel = 10;  // a popup's panel in its dimmer
    static constexpr int kPanelZ = 1;
    static constexpr int kTagTableArrow = 16;
    static constexpr int kTagTableBack = 20;

    // --- Bet board ---------------------------------------------------------------------
    static constexpr int kTagTable = 31;  // the table picture, which holds the areas
    static constexpr int kTableZ = 10;
    static constexpr int kAreaZ = 1;
    static constexpr int kTagWipe = 45;  // the reaction window
    static constexpr int kWipeZ = 5;
    static constexpr int kWipeFrontZ = 7;
    static constexpr int kTagBoardBack = 7;  // the back button's menu, z 7
    static constexpr int kBoardBackZ = 7;
    static constexpr int kTagHelpButton = 57;
    static constexpr int kTagRedArrow = 20;  // on the RED area, z 21
    static constexpr int kRedArrowZ = 21;
    static constexpr int kTutorialZ = 20;
    static constexpr int kTagFirstCharacter = 46;  // 46 the player, 47 to 49 the others
    static constexpr int kCharacterZ = 6;

    // --- Chip count entry (on its panel) -----------------------------------------------
    static constexpr int kTagEntryError = 12;
    static constexpr int kTagEntryBox = 5;
    static constexpr int kTagEntryPayout = 21;

    // --- Help popup --------------------------------------------------------------------
    static constexpr int kTagHelpDimmer = 55;  // on the view, z 20
    static constexpr int kTagHelpPanel = 56;   // in the dimmer, z 1

    // --- Bet confirmation (on its panel) -----------------------------------------------
    static constexpr int kTagConfirmPayout = 21;
    static constexpr int kTagHintText = 22;  // in the hint box
    static constexpr int kTagHintBox = 24;
    static constexpr int kTagConfirmItems = 25;
    static constexpr int kTagConfirmFirstIcon = 26;  // items 4, 101, 102, 103: 26 to 29

    // --- Spin, gauge and result (children of the view unless named) ---------------------
    static constexpr int kTagWheel = 32;
    static constexpr int kWheelZ = 10;
    static constexpr int kTagBall = 33;
    static constexpr int kBallZ = 11;
    static constexpr int kTagGaugeBar = 34;  // its parts 35 to 41 carry their grade as tag
    static constexpr int kTagGaugeOutline = 42;
    static constexpr int kTagGaugeMarker = 43;
    static constexpr int kTagSkip = 44;  // the skip button's menu, on the scene
    static constexpr int kTagNumberFrame = 50;
    static constexpr int kTagGaugeItem = 51;
    static constexpr int kTagSpinHelp = 58;
    static constexpr int kBallShakeTag = 10;  // the ball's shaking action
    static constexpr int kTagShareMenu = 30;  // on the retry offer's panel

    static engine::Scene* createScene();
    static RouletteScene* create();
    ~RouletteScene() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    void shareOK() override;
    void shareCancel() override;

    // The table choice and the locked-table popup.
    void showRouletteAreaView();
    void showDoNotEnterAndClose(int table);
    // The bet board of a table.
    void showSelectView(int table);
    // The chip count entry.
    void showSheetInput();
    // The help popup's page (1 to 3).
    void showHelp(int page);
    // The companions in the reaction window and their reaction timer.
    void setWipeChara();
    void wipeCharaMoveTimer(float dt);

    // The wheel table and its arithmetic over m_hitno and m_wheel_diff.
    void setWheelData();
    std::vector<int> hitNoCheck(int area) const;
    int getStopNo(int move) const;

    // The rest of a game: the confirmation, the chips, the spin, the gauge, the result,
    // the payout and the retry offer.
    void showBuyConfirm();
    void randomSerifu(float dt);
    void setChipAction();
    void setWipeChipAction();
    void setwheelAction();
    void startWheelAction();
    void startBallAction(float dt);
    void startLastAction();
    void showGoal(int grade);
    void showResult(bool win);
    void showResultPop(bool win);
    void showRetryChance();

    // Read-only views of the game's fields.
    int getState() const { return m_state; }
    int getTableNo() const { return m_tableno; }
    int getMaxChip() const { return m_maxchip; }
    int getChipValue() const { return m_chipvalue; }
    int getChipNum() const { return m_chipnum; }
    int getRate() const { return m_rate; }
    int getBetArea() const { return m_betarea; }
    const std::vector<std::string>& getPlists() const { return m_plists; }
    const std::vector<engine::Sprite*>& getColorArray() const { return m_color_array; }
    const std::vector<engine::Sprite*>& getRowArray() const { return m_row_array; }
    const std::vector<engine::Sprite*>& getColumnArray() const { return m_column_array; }
    const std::vector<engine::Sprite*>& getNumberArray() const { return m_number_array; }
    const RouletteRules::WheelTable& getWheelArray() const { return m_wheel_array; }
    const std::vector<WipeBet>& getWipeBetArray() const { return m_wipebet_array; }
    const TextTable& getTexts() const { return m_text; }
    int getHitNo() const { return m_hitno; }
    int getWheelDiff() const { return m_wheel_diff; }
    int getStopNumber() const { return m_stopno; }
    int getUseItemNo() const { return m_useitemno; }
    float getBallAngle() const { return m_ballangle; }

    static constexpr const char* kSheets[] = {"rouletteparts.plist", "rouletteparts2.plist",
                                              "rouletteparts3.plist"};
    static constexpr const char* kPressSound = "infl.mp3";
    static constexpr const char* kReactionTimerKey = "wipeCharaMoveTimer";
    static constexpr const char* kTalkTimerKey = "randomSerifu";
    static constexpr const char* kBallTimerKey = "startBallAction";
    static constexpr float kTrembleTickSeconds = 0.2f;
    static constexpr float kTalkTickSeconds = 2.0f;
    static constexpr float kPopupWidthFactor = 1.5f;  // the table and entry panels

private:
    // The press of a button that changes the screen: sound, an invisible blocker on the
    // scene, the bounce, then the blocker goes and the action runs.
    void pressAndBounce(engine::Node* button, std::function<void()> action);
    void playPress() const;
    void removeBlocker();
    // A dimmer on the view (z 20, dimmerTag) holding the nine-slice "popup.png" panel sized
    // by the factors (z 1, panelTag, anchored at its centre); null when there is no view or
    // a piece could not be made.
    engine::Node* addPopupPanel(int dimmerTag, int panelTag, float widthFactor, float heightFactor);
    // The panel (panelTag) of the view's popup dimmer (dimmerTag); null when one is missing.
    engine::Node* popupPanel(int dimmerTag, int panelTag) const;
    // The panel's buttons stop answering: a popup takes one answer.
    static void disableButtons(engine::Node* panel);
    // A tutorial window sliding in to the screen's middle, on the parent.
    // After the delay when one is given.
    void showTutorial(engine::Node* parent, const std::string& name, int z = kTutorialZ,
                      float delay = 0);
    // A hidden arrow that shows after 1 s and blinks for ever.
    static void blinkArrow(engine::Sprite* arrow);

    // Table choice pieces.
    void addTableButton(engine::Node* view, int table, engine::Vec2 anchor, engine::Vec2 place);
    void pressTable(int table);
    void enterWithPass(int table, engine::MenuItem* button);
    void closeLockedPopup();
    void leaveLockedPopup(std::function<void()> then);
    // Board pieces.
    void addBetAreas(engine::Sprite* table);
    void addBoardButtons(engine::Node* board);
    void pressBoardBack(engine::Node* button);
    // The help popup on the view, sliding in, then showing the first page.
    void openHelp(int firstPage);
    void closeHelp(engine::MenuItem* button);
    bool hitGroup(const std::vector<engine::Sprite*>& areas, const char* logFormat,
                  size_t testedCount);
    void chooseArea(engine::Sprite* area, const char* logFormat);
    // Confirmation pieces.
    void showHint(engine::Node* box, int firstKey, int secondKey);
    void pressConfirmItem(int item);
    engine::Node* popupOnScene() const;  // the panel of the scene's dimmer (tags 11, 10)
    void pressConfirmYes();
    void pressConfirmNo();
    void slideTableAway();
    // Chips: a chip placed hidden `height` above its drop's resting place, shown and
    // dropped after the drop's delay; the sound plays as it shows, `landed` after it lands.
    struct ChipFall {
        float height;
        bool easeInOut;
        const char* sound;
        std::function<void()> landed;
        float landedDelay;
    };
    engine::Sprite* dropChip(engine::Node* table, const std::string& frame,
                             const RouletteRules::ChipDrop& drop, const ChipFall& fall);
    void playChipSound(int chips) const;
    engine::Node* betAreaSprite(int code) const;
    void placeWipeBet(int player);
    // Spin pieces.
    void showStartBanner();
    RouletteRules::SpinDraw drawSpin() const;
    void enterBall();
    void pressSkip(engine::MenuItem* skip);
    void skipToStop();
    // A black cover on the scene (tag 11) that swallows touches, transparent at first.
    ModalLayer* addBlackCover();
    // Gauge pieces.
    void buildGauge(engine::Node* board);
    void pressStop(engine::MenuItem* stop);
    // Result pieces.
    void handOver(bool win);
    void popPlayerChips(engine::Node* table);
    void payPlayerChips(engine::Node* table);
    void settleWipeChips(engine::Node* table, int player);
    void pressResultClose(engine::MenuItem* close);
    // Retry offer pieces.
    void pressShare();
    void pressRetryClose();
    void startRetryFade();
    // Chip count entry pieces.
    void pressEntryOk();
    void pressEntryCancel();
    void closeEntry(std::function<void()> then);

    engine::TouchListener* m_listener = nullptr;  // the scene's own, made on entering
    int m_tableno = 0;                            // the chosen table, 1 to 3
    int m_state = kStateTableChoice;              // RouletteState
    int m_maxchip = 0;                            // most chips on one bet
    int m_chipvalue = 0;                          // yen per chip
    int m_chipnum = 0;                            // chips on the player's bet
    int m_rate = 0;                               // payout multiplier of the chosen area
    int m_betarea = 0;                            // BetAreaCode of the chosen area, 0 none
    float m_ballangle = 0;                        // radians, the ball's angle on the wheel
    int m_wheel_diff = 0;               // pockets from m_hitno to the pocket under the pointer
    int m_hitno = 0;                    // the drawn candidate among the covered numbers
    int m_stopno = 0;                   // the final number; 0 when the ball is destroyed
    int m_useitemno = 0;                // ItemNo used up for this game, 0 none
    std::vector<std::string> m_plists;  // sheets released on leaving
    std::vector<engine::Sprite*> m_color_array;   // RED, BLACK (not owned)
    std::vector<engine::Sprite*> m_row_array;     // A to C
    std::vector<engine::Sprite*> m_column_array;  // I to VI
    std::vector<engine::Sprite*> m_number_array;  // 1 to 18
    RouletteRules::WheelTable m_wheel_array;      // the 18 pockets, owned
    std::vector<WipeBet> m_wipebet_array;         // one per computer player
    TextTable m_text;                             // "roulettetext"
    engine::Vec2 m_touchPoint;                    // the last touch, drawing coordinates
    bool m_areaChosen = false;                    // a hit waits for its entry: one entry at a time
    engine::RefPtr<engine::Node> m_retryOffer;    // the open retry offer's dimmer, taken once
    bool m_resultShown = false;                   // the result popup opens once
};
