// The reaction window's rules: where the player and the three computer players stand,
// their pictures, how they fidget on a reaction tick, how fast they tremble during the
// spin, and which talk bubbles a talk tick shows. Character 0 is the player, 1 to 3 the
// computer players of the table.
#pragma once

#include <string>

namespace RouletteRules {

inline constexpr int kCharacters = 4;

// The x of a character in a window w wide: the player 3w/5 + 10, the computer players
// w/5 - 20, 2w/5 - 10 and 4w/5 + 20.
float characterX(int character, float windowWidth);

enum class Mood { Normal = 1, Won = 2, Lost = 3 };
// "roulette_wipechara<picture>_<mood>.png": the player's picture is 1 at every table, the
// computer players' 2 to 4 at table 1, 5 to 7 at table 2, 8 to 10 at table 3 (any other
// table as table 1).
std::string characterPicture(int character, int table, Mood mood);

// A reaction tick draws 0 to 10 for all four while the wheel has not started.
inline constexpr int kReactionDrawMin = 0;
inline constexpr int kReactionDrawMax = 10;
enum class Fidget { BobSlow, BobFast, Normal };
inline constexpr float kBobHeight = 2.0f;
inline constexpr float kBobSlowSeconds = 0.3f;  // each move up and down
inline constexpr float kBobFastSeconds = 0.2f;
// The player bobs slowly at 0-4, fast at 5-6; computer player 1 slowly at 8-10, fast at
// 0-2; player 2 slowly at 7, fast at 8-10; player 3 slowly at 5-10, fast at 2-4; any
// other draw shows the normal picture.
Fidget fidgetFor(int character, int draw);

// During the spin each character trembles by 1 up and down, at its own pace: the player
// 0.03 s a move, the computer players 0.05, 0.06 and 0.04 s.
inline constexpr float kTrembleHeight = 1.0f;
float trembleSeconds(int character);

// At the result a winner jumps twice, 3 high, in 0.8 s.
inline constexpr float kCheerJumpHeight = 3.0f;
inline constexpr int kCheerJumps = 2;
inline constexpr float kCheerSeconds = 0.8f;

// A talk tick draws 0 to 2 for each absent bubble: bubbles 0 and 1 (tags 52, 53) show on
// 0, bubble 2 (tag 54) on 1 or 2. A bubble shows line `bubble` of the tick's lines.
inline constexpr int kBubbleDrawMin = 0;
inline constexpr int kBubbleDrawMax = 2;
inline constexpr int kBubbles = 3;
inline constexpr int kFirstBubbleTag = 52;
bool showsBubble(int bubble, int draw);

}  // namespace RouletteRules
