// The table's items (301 to 303), each in force for five rounds once armed: while one is in
// force both first cards turn as the hand choice opens, and 302 or 303 also fix the rank of
// hand 1's first card (see BlackjackDeck.h). A round is counted when the hand is chosen.
#pragma once

#include <string>

namespace blackjack {

constexpr int kItemShowCards = 301;  // both first cards turn when the hand choice opens
constexpr int kItemFaceCard = 302;   // and hand 1's first card is a jack, queen or king
constexpr int kItemAce = 303;        // and hand 1's first card is an ace
constexpr int kItemRounds = 5;       // rounds an armed item stays in force

// True while an item is in force at the table.
bool isItemInForce(int activeItem, int itemRoundsLeft);
// Arms itemNo for five rounds, replacing any item in force; 0 arms nothing.
void armItem(int itemNo, int& activeItem, int& itemRoundsLeft);
// Counts one round of the item in force; true when it has just run out (both are then 0).
bool countItemRound(int& activeItem, int& itemRoundsLeft);
// The jumping icon of an item: "icon_item301.png".
std::string itemIconFrame(int itemNo);

}  // namespace blackjack
