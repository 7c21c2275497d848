// The limits of a visit at a machine: the machine's value and unit stake, the line modes,
// what a press of the start button does (item tutorial, free spin, money short, store
// closed, paid spin with its upload), the leaving interstitial and, at each settled spin,
// the count-down of the fever and chance modes.
#pragma once

constexpr int kStoreLimit = 50;        // paid spins a visit outside chance mode
constexpr int kUploadPeriod = 5;       // every fifth paid spin uploads ...
constexpr int kUploadFactor = 5;       // ... five times that spin's stake
constexpr int kItemTutorialAfter = 4;  // the item tutorial comes after more paid spins

// What a press of the start button does, past the input lock and an open slam game.
enum class StartAction {
    ItemTutorial,  // the item tutorial opens; no spin
    FreeSpin,      // a free spin: no stake, not counted
    VideoOffer,    // money short in a mode with a video ready: the free-play video offer
    MoneyShort,    // money short: text 10
    StoreClosed,   // 50 paid spins outside chance mode: the closed-store popup
    PaidSpin,      // the stake is taken and the spin starts
};

// The machine's fields and the player's state that a press reads.
struct StartPress {
    int feverCount = 0;             // fever spins left
    int chanceCount = 0;            // chance spins left
    int playCount = 0;              // paid spins started on this visit
    bool itemTutorialSeen = false;  // the named int "tutorial34" is not 0
    int freePlay = 0;               // free spins left
    bool isPlayed = false;          // the visit's action has been spent
    int money = 0;                  // the player's money in yen
    int bet = 0;                    // m_bet
    int lineMode = 1;               // m_lineMode
    bool adMovieReady = false;      // a reward video is ready to start
};

// The press's outcome and the fields as they are afterwards.
struct StartDecision {
    StartAction action = StartAction::MoneyShort;
    int cost = 0;               // the stake of a paid spin, m_bet x m_lineMode
    int money = 0;              // money after the stake
    int playCount = 0;          // m_playCount afterwards
    int freePlay = 0;           // m_freePlay afterwards
    int upload = 0;             // stake to upload with sendMoney; 0 for none
    bool spendsAction = false;  // the visit's first spin: Util::doAction() once
};

// The result check's count-down of the modes, one settled spin.
struct ModeCountdown {
    int feverCount = 0;          // afterwards
    int chanceCount = 0;         // afterwards
    bool feverCounted = false;   // a fever spin was counted: one counter tick
    bool feverEnded = false;     // fever reached 0: the jackpot frame's picture returns
    bool chanceCounted = false;  // a chance spin was counted: one counter tick
    bool modesOver = false;      // neither left: "slot.mp3" again, mode particles stop
    bool showsItemBar = false;   // below the store limit with no mode: the item bar returns
};

class SlotPlayLimits {
public:
    // The machine of a stored "slot_no": one of the five values; any other (absent, 0,
    // unknown) plays as the 100-yen machine, so that its wins pay.
    static int denominationOf(int slotNo);
    // m_bet, the unit stake: the machine's value.
    static int betOf(int denomination);
    // The stake of a spin: 1, 3 or 5 lines cost 1, 2 or 3 times the bet.
    static int stakeOf(int bet, int lineMode);
    // Line mode after a press of the line button: 1, 2, 3, 1.
    static int nextLineMode(int lineMode);

    // The start button does nothing while the reels spin or the input lock is set.
    static bool isStartLocked(bool spinning, bool tutorialLock);
    // The rest of the press, in the order of its checks.
    static StartDecision decideStart(const StartPress& press);
    // The stock of item 203 once the item tutorial has made sure that the player owns one.
    static int itemTutorialStock(int stock);
    // Leaving shows an interstitial only after a spin and with "tutorial28" at 1.
    static bool showsInterstitialOnLeave(bool isPlayed, int tutorial28);

    // Fever and chance each count one spin down; then what the check shows again.
    static ModeCountdown countDownModes(int feverCount, int chanceCount, int playCount);
};
