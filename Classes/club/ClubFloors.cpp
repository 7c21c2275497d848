/*
 * Looks up what belongs to a club number, keeping no state; music and background take any number
 * unchecked, music falling back to the first club's track.
 */
#include "club/ClubFloors.h"

#include "state/Util.h"

namespace {

constexpr int kOpeningLevels[] = {3, 6, 8};  // clubs 1, 2, 3

bool isClub(int club) {
    return club >= ClubFloors::kFirstClub && club <= ClubFloors::kLastClub;
}

}  // namespace

int ClubFloors::openingLevel(int club) {
    // The check guards the table: club 2 reads index 1, level 6, while club 4 gives 0.
    return isClub(club) ? kOpeningLevels[club - kFirstClub] : 0;
}

bool ClubFloors::isLocked(int club, int lifeLevel) {
    return !isClub(club) || lifeLevel < openingLevel(club);
}

std::string ClubFloors::floorLabel(int club) {
    return std::to_string(club) + "F";
}

std::string ClubFloors::music(int club) {
    if (club == kMiddleClub) return "red_bird.mp3";
    if (club == kLastClub) return "houou.mp3";
    return "uzura.mp3";
}

std::string ClubFloors::background(int club) {
    return Util::formatText("kyababg%d.png", club);
}
