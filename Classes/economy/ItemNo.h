// The catalogue of item numbers that the item list, the item chooser and the shop share:
// ordinary items are numbered below 100, the hostesses' items above 100 (101 to 103 for the
// roulette, 201 to 203 for the slot machine, 301 to 303 for blackjack).
#pragma once

#include <string>

namespace ItemNo {

inline constexpr int kRewindClock = 1;  // the room on the repayment day: one more outing
inline constexpr int kLuckyCat = 2;     // the room: three lucky visitors
inline constexpr int kVipPass = 3;      // the roulette: enter a locked table once
inline constexpr int kDoubleChip = 4;   // the roulette
inline constexpr int kWorkBento = 5;    // the work shift: doubles the pay
inline constexpr int kHostessItemsAbove = 100;

// The four items the shop sells, in its two rows.
inline constexpr int kShopItems[] = {kRewindClock, kLuckyCat, kDoubleChip, kWorkBento};
// The hostesses' items by the game they serve.
inline constexpr int kRouletteItems[] = {101, 102, 103};
inline constexpr int kSlotItems[] = {201, 202, 203};
inline constexpr int kBlackjackItems[] = {301, 302, 303};

bool isHostessItem(int itemNo);
// The item's picture in the item sheets: "item01.png", "item101.png".
std::string pictureFrame(int itemNo);
// The item's icon in the item choosers: "icon_item02.png", "icon_item201.png".
std::string iconFrame(int itemNo);
// The named int a hostess sets when she first gives the item: "item101".
std::string givenKey(int itemNo);
// A hostess item nobody has given yet is drawn as a black silhouette.
bool isSilhouette(int itemNo);

}  // namespace ItemNo
