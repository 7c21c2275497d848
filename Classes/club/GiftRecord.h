// The save writes of a gift: the money, the tutorials it marks seen, the last gift's day and
// hostess, and her satisfaction points with the levels and items they complete. A gift's
// writes form one group, so a failed write keeps none of them. A gift that brings her quiz
// counts its points at once too, so that a kill before the answer loses neither the money
// nor the points; the answer then adds the doubling or takes the points back.
#pragma once

namespace GiftRecord {

struct Gift {
    int kyabaNo = 0;
    int itemNo = 0;  // her item, one per level gained
    int price = 0;
    int points = 0;
};

// What points did once added: how many, the levels they gained and whether they marked her
// item as got ("item%d" from 0 to 1).
struct Counted {
    int points = 0;
    int levelsGained = 0;
    bool itemMarked = false;
};

// Adds the points to her rate; whole hundreds raise her level and the player's count of her
// item, marking "item%d" as got. Joins an open group.
Counted addPoints(int kyabaNo, int itemNo, int points);
// Takes the price from the money and records the gift with its points as one group; false
// (nothing kept) when a write fails or the money no longer covers the price. counted is
// set when kept.
bool give(const Gift& gift, Counted& counted);
// Undoes counted points as one group: her rate, level, item count and item mark as before
// they were added. False (nothing changed) when a write fails.
bool takeBack(int kyabaNo, int itemNo, const Counted& counted);

}  // namespace GiftRecord
