// A freshly built wheel table and the place of a number on it.
#pragma once

#include "casino/roulette/RouletteWheel.h"

inline RouletteRules::WheelTable builtWheel() {
    RouletteRules::WheelTable table;
    RouletteRules::setWheelData(table);
    return table;
}

// Index of a number in wheel order; -1 when it is no pocket's.
inline int wheelIndexOf(int no) {
    for (int i = 0; i < RouletteRules::kPocketCount; ++i) {
        if (RouletteRules::kWheelPockets[i].no == no) return i;
    }
    return -1;
}
