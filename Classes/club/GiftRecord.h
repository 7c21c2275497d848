// The save writes of a gift: the money, the tutorials it marks seen, the last gift's day and
// hostess, and her satisfaction points with the levels and items they complete. A gift's
// writes form one group, so a failed write keeps none of them.
#pragma once

namespace GiftRecord {

struct Gift {
    int kyabaNo = 0;
    int itemNo = 0;  // her item, one per level gained
    int price = 0;
    int points = 0;
    bool countPoints = true;  // false when a quiz decides the points later
};

// Adds the points to her rate; whole hundreds raise her level and the player's count of her
// item, marking "item%d" as got. Joins an open group. The levels gained.
int addPoints(int kyabaNo, int itemNo, int points);
// Takes the price from the money and records the gift as one group; false (nothing kept)
// when a write fails or the money no longer covers the price. levelsGained is set when kept.
bool give(const Gift& gift, int& levelsGained);

}  // namespace GiftRecord
