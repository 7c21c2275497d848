// The jackpot pool as the machine sees it: the pool fetch's reply, where the counter starts
// when a pool arrives, each counter tick and its text, the winner label's text, the start
// of a chance mode and the payout of the pool. Requests and timers stay with the scene.
#pragma once

#include <optional>
#include <string>

// Chance-mode spins that three Jackpot symbols start.
constexpr int kJackpotChanceSpins = 5;

// One tick of the pool counter.
struct CounterTick {
    int shown = 0;     // m_jackpotShown after the tick
    std::string text;  // the pool label's text
};

// The payout of three JackpotChance symbols.
struct JackpotPayout {
    int amount = 0;            // the pool paid
    int money = 0;             // money afterwards, held to the int range
    bool sendsClaim = false;   // the claim goes to the server only for a pool above 0
    bool offersShare = false;  // and only then is the jackpot offered for sharing
};

class SlotJackpotPool {
public:
    // The pool fetch: the pool in the reply, or nothing for no jackpot (a failed fetch,
    // "-1", a character other than digits, blank and tab, no number, past the int range).
    static std::optional<int> parsePool(bool succeeded, const std::string& body);
    // m_jackpotShown as a pool arrives: the old pool, or 2,000 below the new one (not below
    // 0) when the pool stood at 0.
    static int shownOnArrival(int oldPool, int newPool);
    // The counter: the chance text over the fever text over the amount, which climbs by 10
    // a tick while below the pool (it may end up to 9 above).
    static CounterTick counterTick(int shown, int pool, int chanceCount, int feverCount);

    // The winner's name to show from the winner fetch's reply: a leading byte-order mark
    // and surrounding blanks dropped; nothing for "-1", "-999", an empty reply, invalid
    // UTF-8 or control characters; cut to 20 characters.
    static std::optional<std::string> winnerName(const std::string& body);
    // The winner label's text: the name as the argument of text 14 (never as a format);
    // nothing for a failed fetch, while a mode runs, or when winnerName gives nothing.
    static std::optional<std::string> winnerText(bool succeeded, int feverCount, int chanceCount,
                                                 const std::string& body,
                                                 const std::string& format);

    // m_chanceCount as the chance starts: 5 at once once the chance tutorial has been seen;
    // otherwise it stays until the tutorial's OK sets kJackpotChanceSpins.
    static int chanceCountAtStart(int chanceCount, bool tutorialSeen);
    // The pool paid into the money.
    static JackpotPayout payJackpot(int money, int pool);
};
