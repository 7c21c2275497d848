#include "room/ScratchDraw.h"

#include <algorithm>

#include "state/Util.h"

std::vector<int> ScratchDraw::losingAreas(std::vector<int> others, std::mt19937& generator) {
    std::shuffle(others.begin(), others.end(), generator);
    if (others.size() > kLosingAreas) others.resize(kLosingAreas);
    return others;
}

std::mt19937 ScratchDraw::newGenerator() {
    return std::mt19937(Util::pickSeed());
}
