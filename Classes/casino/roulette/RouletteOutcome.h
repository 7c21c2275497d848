// The settling of a game after the gauge: the move from the pocket under the pointer that
// a grade gives, the final number and the win, the ball's hops into the final pocket, the
// cut-in of each grade, whether a loss offers the retry by sharing, and the share post.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "casino/roulette/RouletteWheel.h"
#include "engine/base/Types.h"

namespace RouletteRules {

// Grade none draws the move: the scene draws 1 to 100 only when this is true.
inline constexpr int kNoneDrawMin = 1;
inline constexpr int kNoneDrawMax = 100;
bool gradeNeedsDraw(int grade);
// The move for grade none: 1-45 0, 46-90 -1, 91-99 +1, 100 +2.
int noneMove(int draw);

struct GoalOutcome {
    bool bomb = false;  // the ball is destroyed: a loss, the final number kept
    int move = 0;       // pockets on from the pointer (the hops); 0 after a bomb
    int stopNo = 0;     // the final number
    bool win = false;
};
// Settles a grade (`GaugeGrade`) for the candidate hitNo and offset wheelDiff: a bomb keeps
// previousStopNo; red moves by wheelDiff onto the candidate and wins; yellow and green move
// by the offset or search 0, -1 (+1 for yellow) for a covered pocket; any other grade moves
// by noneMove(noneDraw). covered is hitNoCheck of the bet.
GoalOutcome settleGoal(int grade, const WheelTable& table, const std::vector<int>& covered,
                       int hitNo, int wheelDiff, int previousStopNo, int noneDraw);

// The ball's hops into the final pocket: moves on the board, 0.03 s each. Empty for a
// move other than -1, 0, 1, 2.
inline constexpr float kHopSeconds = 0.03f;
std::span<const engine::Vec2> ballHops(int move);

struct CutIn {
    const char* banner;
    const char* character;
    const char* particle;  // null for none
};
// The cut-in pictures and effect of a grade; an unknown grade is none's.
CutIn cutInFor(int grade);

// Timings of the settling, from the STOP press.
inline constexpr float kHopDelaySeconds = 2.0f;  // the ball stops shaking and hops
inline constexpr float kHandOverSeconds = 3.5f;  // the result or the retry offer

// What follows the settling, with the play count ("kaiba_play_count") to store: a win
// shows the result and keeps the count; a loss at a count of 0 or a multiple of 3 offers
// the retry by sharing and keeps it; any other loss raises it by one and shows the result.
struct HandOver {
    bool retryOffer;
    int playCount;
};
HandOver handOverAfterGoal(bool win, int playCount);

// The share post: text29, the debt with digit groups, text30, a blank, text31, a line
// break, two blanks, "#" and the game's title, a blank, a line break and a blank.
inline constexpr const char* kGameTitle = "Zelvorin";
std::string postText(const std::string& text29, int debt, const std::string& text30,
                     const std::string& text31);

}  // namespace RouletteRules
