// The roulette's bet areas and tables: area codes (`BetAreaCode`) and their kinds,
// multipliers and names, the chip value and the opening of each table, and the checks of
// an entered chip count. Pure rules: no nodes, no save data; callers pass what they read.
#pragma once

#include <string>

namespace RouletteRules {

// --- Bet area codes ---------------------------------------------------------------------
// 1 to 18 a number, 21 to 26 the columns I to VI, 31 to 33 the rows A to C, 41 RED and
// 42 BLACK; 0 no area. The other codes are unused but still have a kind (below).
inline constexpr int kNoArea = 0;
inline constexpr int kFirstNumber = 1;
inline constexpr int kLastNumber = 18;
inline constexpr int kFirstColumn = 21;
inline constexpr int kLastColumn = 26;
inline constexpr int kFirstRow = 31;
inline constexpr int kLastRow = 33;
inline constexpr int kRed = 41;
inline constexpr int kBlack = 42;

// The kind of a code, by its range: below 20 a number, 20 to 29 a column, 30 to 39 a row,
// 40 to 49 a colour, 50 and above none. The code minus the range's base (20, 30, 40) is
// the column, row or colour.
enum class AreaKind { Number, Column, Row, Colour, None };
inline constexpr int kColumnBase = 20;
inline constexpr int kRowBase = 30;
inline constexpr int kColourBase = 40;
AreaKind areaKindOf(int code);

// Payout multiplier of an area: 18 a number, 6 a column, 3 a row, 2 a colour, and 2 for
// a code of no kind. Serves the player's bet and a computer player's alike.
int areaRate(int code);

// The name shown for a code (a bet area or a final number): "%d" below 20 (0 is the
// pocket of a destroyed ball), "I" and then "Ⅱ" to "Ⅵ" for the columns, "A" to "C",
// "RED", "BLACK"; an unused code of a kind takes its kind's first name; empty from 50.
std::string areaName(int code);

// --- Tables -----------------------------------------------------------------------------
inline constexpr int kTableCount = 3;
inline constexpr int kEntryPassItem = 3;  // opens a locked table
// Yen per chip: table 2 5,000, table 3 50,000, any other table 500.
int chipValue(int table);
// Clears a table needs: 0 for table 1 (and any unknown table), 2 for table 2, 5 for 3.
int requiredClears(int table);
// A table opens with enough clears or with the entry pass armed.
bool isTableOpen(int table, int clearCount, int armedItem);
// The locked popup offers the pass when one is owned and the table is 2 below 2 clears,
// or 3 with 2 to 4 clears.
bool isPassOffered(int table, int clearCount, int passCount);

// --- Chip count entry -------------------------------------------------------------------
inline constexpr int kMaxChips = 50;       // most chips on one bet
inline constexpr int kTutorialChips = 10;  // the first game's only count
inline constexpr int kMaxEntryLength = 5;  // characters read at most
// Text keys of the entry's refusals.
inline constexpr int kErrorNotACount = 4;  // empty, not digits and blanks, or not above 0
inline constexpr int kErrorTooLong = 5;
inline constexpr int kErrorOverMaximum = 6;
inline constexpr int kErrorOverMoney = 10;
inline constexpr int kErrorTutorialCount = 28;

struct ChipCountCheck {
    int error = 0;         // 0 accepted, else the text key of the refusal
    int count = 0;         // the count read, once it could be read
    bool inRange = false;  // the count passed 1..maxChips: it becomes the scene's count
};

// The OK button's chain on the box's text, first failure wins: empty 4; trimmed, a
// character other than digits, space and tab (or nothing left) 4; over 5 characters 5;
// the leading decimal number not above 0 4; above maxChips 6; the stake above the money
// 10 (equal passes); during the first game a count other than 10 28.
ChipCountCheck checkChipCount(const std::string& text, int maxChips, int chipValue, int money,
                              bool firstGame);

// Whether cancel closes the entry: always after the first game; during it only when ten
// chips of the table cost more than the money, so that the entry can always be left.
bool canCancelChipEntry(bool firstGame, int chipValue, int money);

}  // namespace RouletteRules
