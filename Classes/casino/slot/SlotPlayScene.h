// The play screen of one slot machine, one visit: the machine body by its value, the
// start, stop and line buttons, the stake label, the pay table, the jackpot frame, the
// status bar, the item bar and the help. The reels (SlotReels.cpp), the stops' outcome
// shaping (SlotStops.cpp), the result check (SlotResult.cpp), the buttons with their
// popups (SlotButtons.cpp) and the help pages (SlotHelp.cpp) are methods of this scene;
// the rules behind them live in SlotReelStrip, SlotOutcome, SlotPayLines and
// SlotPlayLimits. All state of a visit lives here and ends with it.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "casino/slot/Reel.h"
#include "casino/slot/SlotSymbol.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "platform/AdMovieDelegate.h"
#include "platform/AdmobDelegate.h"
#include "platform/ShareDelegate.h"
#include "state/RandomSource.h"
#include "state/TextTable.h"

namespace engine {
class FiniteTimeAction;
class HttpResponse;
class MenuItem;
class Node;
class Sprite;
class Touch;
}  // namespace engine
class HeaderMenuLayer;

class SlotPlayScene : public engine::ColorLayer,
                      public AdMovieDelegate,
                      public ShareDelegate,
                      public AdmobDelegate {
public:
    // --- Children of the scene (tag, drawing order) --------------------------------------
    static constexpr int kTagBackground = 1;      // "bg_none.png", z 0
    static constexpr int kTagBody = 2;            // the machine body, z 4
    static constexpr int kTagStatusBar = 5;       // z 12
    static constexpr int kTagPopup = 19;          // any popup's dimmer, the return blocker, z 15
    static constexpr int kTagPopupPanel = 20;     // the panel in that dimmer
    static constexpr int kTagItemIcon = 22;       // the active item's icon, z 15
    static constexpr int kTagItemBar = 23;        // z 15
    static constexpr int kTagItemArrow = 32;      // the item tutorial's arrow, z 14
    static constexpr int kTagHelp = 59;           // the help popup's dimmer, z 15
    static constexpr int kTagHelpPanel = 60;      // in that dimmer, z 1
    static constexpr int kTagHelpClose = 1;       // on the help panel: the close button's menu
    static constexpr int kTagHelpPages = 2;       // the page buttons' menu
    static constexpr int kTagFeverParticle = 37;  // the mode particle effects
    static constexpr int kTagChanceParticle = 38;
    static constexpr int kTagCutIn = 39;      // in a popup dimmer: the jackpot's cut-in
    static constexpr int kTagBangStrip = 40;  // the slam game's strip, z 15
    static constexpr int kTagBangWindowRight = 41;
    static constexpr int kTagBangWindowLeft = 42;
    static constexpr int kTagBangStaffFirst = 44;   // in the right window
    static constexpr int kTagBangStaffSecond = 45;  // in the left window
    static constexpr int kTagBangMessage = 47;
    static constexpr int kTagBangTutorial = 58;  // z 16
    static constexpr int kTagBangTime = 61;
    static constexpr int kTagCellBase = 10000;  // + reel index x 100 + strip index
    static constexpr int kTagReelStride = 100;
    static constexpr int kBackgroundZ = 0;
    static constexpr int kCellZ = 3;
    static constexpr int kBodyZ = 4;
    static constexpr int kStatusBarZ = 12;
    static constexpr int kHitBarZ = 13;
    static constexpr int kArrowZ = 14;
    static constexpr int kPopupZ = 15;

    // --- Children of the machine body ----------------------------------------------------
    static constexpr int kTagStart = 24;
    static constexpr int kTagStopFirst = 25;  // 25, 26, 27: reels 1, 2, 3
    static constexpr int kTagBetFrame = 28;
    static constexpr int kTagBetLabel = 29;
    static constexpr int kTagLine = 30;
    static constexpr int kTagPayLine = 31;
    static constexpr int kTagStartArrow = 32;
    static constexpr int kTagLineArrow = 33;
    static constexpr int kTagJackpotFrame = 34;   // z 8
    static constexpr int kTagJackpotLabel = 35;   // z 9
    static constexpr int kTagJackpotWinner = 36;  // z 9, while a winner is shown
    static constexpr int kTagButtonMenu = 40;     // the menu holding tags 24 to 27 and 30
    static constexpr int kTagBottomMenu = 41;     // the help and return buttons
    static constexpr int kTagHelpButton = 1;      // in the bottom menu
    static constexpr int kTagReturnButton = 2;    // in the bottom menu
    static constexpr int kPayTableZ = 6;
    static constexpr int kBottomMenuZ = 10;

    static constexpr float kFadeSeconds = 2.5f;  // to the casino hub

    static engine::Scene* createScene();
    static SlotPlayScene* create();
    ~SlotPlayScene() override;
    bool init() override;

    void completeAdMovie() override;
    void cancelAdMovie() override;
    void shareOK() override {}
    void shareCancel() override {}
    void dissmissInterstitial() override;
    // Nothing: the interstitial-closed step schedules it.
    void changeScene(float) {}

    // --- Buttons, limits and the item bar ------------------------------------------------
    void pressStart();
    void pressLine();
    void pressHelp();
    void pressReturn(engine::MenuItem* button);
    void showItemSelectLayer();
    // The chooser calls it after a slot item's use.
    void updateItemUse();
    int getCurrentUseItem() const { return m_useItem; }
    void showCloseStorePopup();
    void showMessagePoupu(const std::string& text);

    // --- Reels ----------------------------------------------------------------------------
    void createReel();
    void startSlot();
    // The next step of a cell, or null once its reel has stopped.
    engine::FiniteTimeAction* createReelAction(int tag);
    static int getLine(int tag) { return (tag - kTagCellBase) / kTagReelStride; }
    void reelStop(int reel);
    void doReelSlow(int reel);
    int getReelCenterKind(int reel, int offset) const;
    int getReelPatternTag(int reel, int offset) const;

    // --- Stops and the result -----------------------------------------------------------
    void stopLine(int reel);
    void reelChange(int reel);
    void showReach(int kind);
    void reelCheck(float);

    // --- Help -----------------------------------------------------------------------------
    void showHelp(int page);

    // --- Jackpot pool (SlotJackpot.cpp) --------------------------------------------------
    void sendMoney(int amount);
    void getJackpot();
    void updateJackpot(float);
    void getJackpotUser(float);
    void updateJackpotCounter(float);
    // --- Jackpot chance and payout (SlotJackpotChance.cpp) -------------------------------
    void startJackpotChance();
    void showJackpotChanceTutorial();
    void checkJackpot();
    void showJackpot(int amount);
    void showJackpotFlower(float);
    // --- Videos and sharing (SlotVideos.cpp) ---------------------------------------------
    void confirmAdMovieShow(const std::string& text);
    void checkAdMovie(float);
    void confirmShare(int amount);
    // --- The slam game (SlotBang.cpp) ----------------------------------------------------
    void showSlotBang();
    void slotBangStaffTimer(float);
    void slotBangLimitTimer(float);
    void closeBangPopup();
    void showBangFail();
    bool onSlamTouchBegan(engine::Touch* touch);
    void onSlamTouchEnded(engine::Touch* touch);
    void onSlamTouchCancelled(engine::Touch* touch);

    // --- Read access for tests and tools --------------------------------------------------
    int getDenomination() const { return denomination; }
    int getBet() const { return m_bet; }
    int getLineMode() const { return m_lineMode; }
    int getPlayCount() const { return m_playCount; }
    int getVisitWin() const { return m_visitWin; }
    bool isSpinning() const { return m_isSpinning == 1; }
    bool isInputLocked() const { return m_isTutorial; }
    bool isReelStopped(int reel) const { return m_isReelStopped[reel - 1]; }
    float reelDelay(int reel) const { return m_reelDelay[reel - 1]; }
    const Reel* reelAt(int tag) const;
    // The kinds of a reel's strip by strip index (Dummy where the cell or its sprite is missing).
    StripKinds stripKinds(int reelIndex) const;
    // Settled spins so far (one per result check).
    int settledSpins() const { return m_settledSpins; }
    // The nine kinds on view (Dummy where a reel still runs).
    SlotWindow window() const;
    // The shuffle's and the draws' source; the game's generator by default.
    void setRandomSource(RandomSource source) { m_random = std::move(source); }
    // Machine state for tests of the modes, the pool, the videos and the slam game.
    void setModes(int feverCount, int chanceCount) {
        m_feverCount = feverCount;
        m_chanceCount = chanceCount;
    }
    void setFreePlay(int freePlay) { m_freePlay = freePlay; }
    void setJackpotPool(int pool) { jackpotPool = pool; }
    int getJackpotPool() const { return jackpotPool; }
    int getJackpotShown() const { return m_jackpotShown; }
    int getChanceCount() const { return m_chanceCount; }
    int getFeverCount() const { return m_feverCount; }
    bool isMovieWait() const { return m_isMovieWait; }
    bool isSlotBank() const { return m_isSlotBank; }
    bool isBangFound() const { return m_isBangFound; }
    int bangTimeLeft() const { return m_bangTimeLeft; }
    int reachReel() const { return m_reachReel; }
    std::array<int, 2> bangStaff() const { return {m_bangStaff1, m_bangStaff2}; }
    // Visit state for tests of the slam game.
    void setVisitWin(int win) { m_visitWin = win; }
    void setReachReel(int reel) { m_reachReel = reel; }
    void setBangTimeLeft(int ms) { m_bangTimeLeft = ms; }
    int getFreePlay() const { return m_freePlay; }
    bool isReelMoving(int reel) const { return m_isReelMoving[reel - 1]; }

private:
    void buildBody(const engine::Size& visible);
    void dressBody(engine::Node* body);
    void buildButtons(engine::Node* body);
    void buildPayTable(engine::Node* body);
    void buildBottomBar(engine::Node* body, const engine::Size& visible);
    void showFirstVisitTutorial(engine::Node* body);
    void buildJackpotDisplay(engine::Node* body);
    void startTimers();
    engine::Node* body() const { return getChildByTag(kTagBody); }
    engine::Node* bodyButton(int tag) const;
    void refreshBetLabel();
    void flashLines();
    // Leaves for the casino hub through the fade, with the interstitial when it is due.
    void leaveForCasino(bool interstitialAfterSpin);
    void playEffect(const char* name, bool loop = false) const;
    // A popup dimmer (tag 19) with a panel sliding in from above; the panel.
    engine::Node* openPopup(engine::Node* panel);
    // As openPopup, the panel waiting 0.75 s above the screen first.
    engine::Node* openPopupAfterWait(engine::Node* panel);
    // Slides that dimmer's panel out, removes that dimmer, then runs then.
    void closeThisPopup(engine::Node* dimmer, std::function<void()> then);
    // Panel dressing shared by the offers: the clerk in the lower right corner.
    void addClerk(engine::Node* panel);
    // The button low on the panel that closes the popup: onPress at once, then after the
    // slide the dimmer goes and then runs (both may be empty).
    void addClosingButton(engine::Node* panel, engine::Node* dimmer, const char* frame,
                          std::function<void()> onPress, std::function<void()> then);
    void schedulePoolTimers();
    void restartPoolTimers();
    void onPoolReply(engine::HttpResponse* response);
    void onWinnerReply(engine::HttpResponse* response);
    // The poll's end: the reward or the message.
    void endAdMovie(bool rewarded);
    void addModeParticles();
    void takeJackpotCapture();
    void slamReel();
    void showItemTutorial();
    // The cell sprite of a reel (1 to 3) whose row is 9 + offset; null while it runs.
    engine::Node* cellAt(int reel, int offset) const;
    void rewriteCell(int tag, int kind);
    void showCutIn(const char* frame, const char* particle);
    void showLineEffects(int line, int mark);
    void showBigWin();
    void flashBackground();
    void addParticle(const std::string& file, engine::Vec2 at, int z);

    // Fields in the machine's order.
    engine::Vec2 m_machinePos;  // where the body stands
    bool m_isPlayed = false;    // the visit's action has been spent
    int denomination = 0;       // the machine's value in yen
    int m_bet = 0;              // unit stake in yen
    int m_flowerCount = 0;      // jackpot celebration steps
    int m_reachReel = -1;       // index of the reel running after a reach, -1 none
    int m_bangStaff1 = 0;       // slam game staff figures
    int m_bangStaff2 = 0;
    int m_bangTimeLeft = 0;                          // slam game ms left
    KindCount m_kindCount;                           // strip cells per kind, before mode rewrites
    bool m_isAddPlayMovie = false;                   // the offered video pays free plays
    int m_freePlay = 0;                              // free spins left
    int m_playCount = 0;                             // paid spins this visit
    int m_chanceCount = 0;                           // chance spins left
    int m_feverCount = 0;                            // fever spins left
    int m_reelLength = kReelLength;                  // cells per strip
    int m_useItem = 0;                               // active item, 0 none
    int m_lineMode = 1;                              // 1, 2, 3: one, three, five lines
    TextTable m_texts;                               // "slottext"
    int m_isSpinning = 0;                            // 1 from a spin's start to its settlement
    std::array<bool, kReelCount> m_isReelMoving{};   // per reel, running
    std::array<bool, kReelCount> m_isReelStopped{};  // per reel, stopped
    bool m_isTutorial = false;    // input lock of the item tutorial and a caught slam
    bool m_isSlotBank = false;    // the slam game is open
    bool m_isBangChance = false;  // a chance came this spin
    bool m_isBangFound = false;   // slammed while watched
    bool m_isMovieWait = false;   // a video's end is polled
    int m_visitWin = 0;           // line wins paid this visit
    int jackpotPool = 0;          // the server's pool; 0 no jackpot
    int m_jackpotShown = 0;       // shown by the counter
    std::map<int, engine::RefPtr<Reel>> m_reelMap;  // cell record by cell tag
    std::vector<float> m_reelDelay;                 // step seconds per reel
    std::vector<std::string> m_spriteSheets;        // loaded while the machine lives

    RandomSource m_random = gameRandom();  // shuffle and draws
    int m_settledSpins = 0;                // result checks done
    bool m_leaving = false;                // the fade to the casino hub is under way
};
