// Seeds the game's generator so that its next draws come out as a test needs: the first
// seed whose draws make the predicate true (it draws through Util) is set again, so that
// the game's own next draws repeat them. False when none of the first ten thousand does.
#pragma once

#include <functional>

#include "state/Util.h"

namespace testing_support {

inline bool seedFor(const std::function<bool()>& drawsIt) {
    constexpr unsigned kSeeds = 10000;
    for (unsigned seed = 1; seed < kSeeds; ++seed) {
        Util::seedRand(seed);
        if (!drawsIt()) continue;
        Util::seedRand(seed);
        return true;
    }
    return false;
}

// The quiz's one draw after a favourite's gift asks her question (2 or 4 of 1 to 5).
inline bool seedForQuiz() {
    return seedFor([] {
        const int draw = Util::getRand(1, 5);
        return draw == 2 || draw == 4;
    });
}

}  // namespace testing_support
