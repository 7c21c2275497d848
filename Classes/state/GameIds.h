// The ids the game stores while it runs: the main scene that is showing (`SceneId`, under
// "current_scene") and the one button a tutorial leaves working (`ButtonId`, under
// "only_button_id").
#pragma once

namespace SceneId {
inline constexpr int kRoom = 1;
inline constexpr int kClub = 3;
inline constexpr int kCasino = 4;
inline constexpr int kRoulette = 5;
inline constexpr int kSlot = 6;
inline constexpr int kBlackjack = 7;
inline constexpr int kWork = 8;
inline constexpr int kShop = 9;
inline constexpr int kRoomRepayment = 10;  // the room on the repayment day
inline constexpr int kSetting = 11;        // the status popup
inline constexpr int kBuy = 15;            // the wing packs and the other menu
}  // namespace SceneId

namespace ButtonId {
inline constexpr int kAll = 0;  // every button reacts
inline constexpr int kShop = 1;
inline constexpr int kStatus = 2;
inline constexpr int kCasino = 3;
inline constexpr int kClub = 4;
inline constexpr int kWork = 5;
inline constexpr int kRoom = 6;
inline constexpr int kNone = 7;  // none of the eight
inline constexpr int kSlot = 8;
inline constexpr int kBlackjack = 9;
}  // namespace ButtonId
