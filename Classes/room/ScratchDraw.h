// The daily scratch card's one draw: once the first area is scratched, three of the other
// five areas are given the losing marks 2, 3 and 4, one each; the first and the two left
// keep the winning mark. Apart from the card so that tests can seed or count it.
#pragma once

#include <random>
#include <vector>

namespace ScratchDraw {

inline constexpr size_t kLosingAreas = 3;

// The areas for marks 2, 3 and 4, in that order: the first three of the others shuffled
// uniformly with the generator (fewer when fewer are given).
std::vector<int> losingAreas(std::vector<int> others, std::mt19937& generator);
// A generator for one draw, seeded from the system's random device (another seed when the
// device cannot be opened; the game's fixed seed while one is set).
std::mt19937 newGenerator();

}  // namespace ScratchDraw
