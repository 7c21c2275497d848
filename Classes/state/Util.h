// The game's state and helpers: static functions only, no instance. Save data in "app.db",
// key-value settings, master-data loaders, server checks, text, number, date, random,
// sprite, music and button helpers.
#pragma once

#include <string>
#include <utility>
#include <vector>

class Util {
public:
    Util() = delete;

    // --- Save database and start-up ---------------------------------------------------

    // --- Player status ----------------------------------------------------------------
    static int getMoney();
    static void setMoney(int money);
    static int getGoldWing();
    static void setGoldWing(int goldWing);
    static int getActionCount();
    static void setActionCount(int count);

    // --- Named ints and key-value settings --------------------------------------------

    // --- Club, item and side save tables ----------------------------------------------
    static void clearAdPriority();
    static void setAdPriority(int priority, int adno, int typeno, int os);
    static std::vector<std::pair<int, int>> getAdPriorityArray(int typeno, int os);

    // --- Text, number, random and date helpers ----------------------------------------

    // --- Text tables and highlighted labels -------------------------------------------

    // --- Master-data loaders ----------------------------------------------------------

    // --- Server clock and resume checks -----------------------------------------------

    // --- Cross-promotion and pre-registration checks ----------------------------------

    // --- Sprite, music and button helpers ---------------------------------------------
};
