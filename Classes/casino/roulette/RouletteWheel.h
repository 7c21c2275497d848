// The wheel's 18 pockets (no zero) and the pocket arithmetic over them: which numbers a
// bet area covers, where a number sits on the wheel, and which number the top pointer of
// the stopped wheel reads. The table is fixed here; the scene keeps it as WheelData
// records, which these functions read.
#pragma once

#include <array>
#include <vector>

#include "casino/roulette/WheelData.h"
#include "engine/base/Ref.h"

namespace RouletteRules {

// One pocket as plain values, the fields of WheelData in order.
struct Pocket {
    int no;       // 1 to 18
    int color;    // 1 odd (red), 2 even (black)
    int row;      // (no - 1) mod 3 + 1
    int columun;  // (no - 1) div 3 + 1
    int pos;      // angle: (20 * index - 10) mod 360
    int bno;      // number before
    int nno;      // number after
    int n2no;     // number two after
};

inline constexpr int kPocketCount = 18;
inline constexpr int kPocketDegrees = 20;  // angle between neighbouring pockets

// The wheel in wheel order: 1, 12, 7, 2, 13, 18, 3, 8, 17, 4, 9, 14, 5, 10, 15, 6, 11, 16.
extern const std::array<Pocket, kPocketCount> kWheelPockets;

// The scene's wheel table; each element holds one reference to its record.
using WheelTable = std::vector<engine::RefPtr<WheelData>>;

// Empties the table and appends the 18 pockets as new records, in wheel order.
void setWheelData(WheelTable& table);

// The numbers an area covers, in wheel order: the number itself (codes up to 19), its
// column (20 to 29), row (30 to 39) or colour (40 to 49); nothing for 50 and above, for an
// unused code or an empty table.
std::vector<int> hitNoCheck(const WheelTable& table, int area);

// The angle (Pos) of the first pocket numbered no; 0 when there is none.
int pocketPos(const WheelTable& table, int no);

// The number under the top pointer of the wheel stopped for the candidate hitNo with the
// offset wheelDiff (move 0), or its neighbour before (-1), after (1) or two after (2); any
// other move reads as 0. The pointer stands wheelDiff pockets before the candidate, so a
// move equal to wheelDiff gives the candidate. 0 when no pocket stands there.
int getStopNo(const WheelTable& table, int hitNo, int wheelDiff, int move);

}  // namespace RouletteRules
