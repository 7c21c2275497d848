// The keys of the club's two text tables: "kyabatext" (the entrance and the ranking scene)
// and "kyabafloortext" (a hostess's table).
#pragma once

namespace ClubTextKey {
inline constexpr int kRankingTitle = 1;     // after yesterday's date "%d/%d/%d"
inline constexpr int kRankingHeading = 3;   // heading of the player's own result
inline constexpr int kRankingUnranked = 4;  // own result without a rank
inline constexpr int kRankFormat = 5;       // one int: a rank
inline constexpr int kMoneyFormat = 6;      // one text: a grouped amount
inline constexpr int kChoiceTitle = 7;
inline constexpr int kBlood = 8;          // one text
inline constexpr int kZensyoku = 9;       // one text
inline constexpr int kSeikaku = 10;       // one text
inline constexpr int kManzokuLevel = 11;  // one int
inline constexpr int kItemName = 12;      // one text
inline constexpr int kProfileClosing = 13;
inline constexpr int kLocked = 14;          // an int (the life level) and a text (its name)
inline constexpr int kFirstListTitle = 15;  // 15, 16, 17: the lists of clubs 1, 2, 3
}  // namespace ClubTextKey

namespace FloorTextKey {
inline constexpr int kManzokuLevel = 1;  // one text: the level as formatNumber gives it
inline constexpr int kNoTalk = 2;        // idle line of a hostess without talk lines
inline constexpr int kGoodsTitle = 3;
inline constexpr int kMoneyShort = 4;
inline constexpr int kGiveQuestion = 5;
inline constexpr int kNoThanks = 6;
inline constexpr int kItemWon = 7;  // her name, the item's name, the number won
}  // namespace FloorTextKey
