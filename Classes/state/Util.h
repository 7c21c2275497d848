// The game's state and helpers: static functions only, no instance. Save data in "app.db",
// key-value settings, master-data loaders, server checks, text, number, date, random,
// sprite, music and button helpers.
#pragma once

#include <string>
#include <vector>

class Util {
public:
    Util() = delete;

    // --- Save database and start-up ---------------------------------------------------

    // --- Player status ----------------------------------------------------------------

    // --- Named ints and key-value settings --------------------------------------------

    // --- Club, item and side save tables ----------------------------------------------

    // --- Text, number, random and date helpers ----------------------------------------

    // --- Text tables and highlighted labels -------------------------------------------

    // --- Master-data loaders ----------------------------------------------------------

    // --- Server clock and resume checks -----------------------------------------------

    // --- Cross-promotion and pre-registration checks ----------------------------------

    // --- Sprite, music and button helpers ---------------------------------------------
};
