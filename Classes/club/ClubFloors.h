// The three clubs on their floors: each opens at a life level, and its list, sign, music and
// pictures are picked by its number (1 to 3).
#pragma once

#include <string>

namespace ClubFloors {

inline constexpr int kFirstClub = 1;
inline constexpr int kMiddleClub = 2;  // its sign stands at the middle
inline constexpr int kLastClub = 3;

// The life level that opens the club (3, 6, 8); 0 for a number that is no club.
int openingLevel(int club);
// The club stays shut while the life level is below its opening level; no club is open at 0.
bool isLocked(int club, int lifeLevel);
// "1F", "2F", "3F".
std::string floorLabel(int club);
// The music of the club's tables.
std::string music(int club);
// "kyababg%d.png" of the club.
std::string background(int club);

}  // namespace ClubFloors
