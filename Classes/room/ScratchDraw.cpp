/*
 * Shuffles a fixed set of marks and prices a draw by its leading entries alone.
 */
#include "room/ScratchDraw.h"

#include <algorithm>

#include "state/Util.h"

std::vector<int> ScratchDraw::drawMarks(std::mt19937& generator) {
    std::vector<int> marks(kMarks - kLosingMarks, kWinningMark);
    for (size_t i = 0; i < kLosingMarks; ++i) marks.push_back(kFirstLosingMark + int(i));
    std::shuffle(marks.begin(), marks.end(), generator);
    return marks;
}

int ScratchDraw::wingsOf(const std::vector<int>& marks) {
    const size_t picks = std::min(kLaterPicks, marks.size());
    // Marks 1, 3, 1, 2, 4 pay 2: the sure wing plus one winner among the first two.
    return 1 + int(std::count(marks.begin(), marks.begin() + long(picks), kWinningMark));
}

std::mt19937 ScratchDraw::newGenerator() {
    return std::mt19937(Util::pickSeed());
}
