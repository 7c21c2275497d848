// The daily scratch card's one draw, made at the first scratch: the marks that the areas
// scratched after the first one show, in the order they are scratched: the winning mark
// twice and the losing marks 2, 3 and 4 once each, shuffled uniformly. It fixes what the
// card pays at that moment: one gold wing for the first area (it always wins) and one for
// each winning mark among the next two. Apart from the card so that tests can seed or count it.
#pragma once

#include <random>
#include <vector>

namespace ScratchDraw {

inline constexpr int kWinningMark = 1;
inline constexpr int kFirstLosingMark = 2;
inline constexpr size_t kLosingMarks = 3;
inline constexpr size_t kMarks = 5;       // under the areas other than the first scratched
inline constexpr size_t kLaterPicks = 2;  // areas the player scratches after the first

// The five marks in the order the later areas reveal them.
std::vector<int> drawMarks(std::mt19937& generator);
// The wings a card with these marks pays.
int wingsOf(const std::vector<int>& marks);
// A generator for one draw, seeded from the system's random device (another seed when the
// device cannot be opened; the game's fixed seed while one is set).
std::mt19937 newGenerator();

}  // namespace ScratchDraw
