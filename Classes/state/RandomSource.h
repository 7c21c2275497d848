// One source of uniform random ints for the games' rules. Rules take it as a parameter so
// that tests can script every draw; the default is the game's shared, seedable generator.
#pragma once

#include <functional>

// An int from min to max, both included.
using RandomSource = std::function<int(int min, int max)>;

// The game's generator (Util::getRand).
RandomSource gameRandom();
