/*
 * Turns a gift into save writes and can undo its points. give checks the money, then runs all
 * writes in one transaction and passes the points to addPoints, whose Counted result tells what
 * changed. The caller keeps that result and hands it to takeBack, which reverses exactly those
 * steps. GiftRules does the arithmetic; the values themselves live in Util.
 */
#include "club/GiftRecord.h"

#include <string>

#include "club/GiftRules.h"
#include "state/Util.h"

namespace {

// Flags every gift marks as seen: the casino's, the entrance's and the table's tutorials.
constexpr const char* kGiftTutorials[] = {"tutorial10", "tutorial11", "tutorial12", "tutorial14",
                                          "tutorial26"};

std::string itemMark(int itemNo) {
    return Util::formatText("item%d", itemNo);
}

}  // namespace

GiftRecord::Counted GiftRecord::addPoints(int kyabaNo, int itemNo, int points) {
    const GiftRules::Satisfaction after =
        GiftRules::addPoints(Util::getKyabaManzokuRate(kyabaNo), points);
    Counted counted{points, after.levelsGained, false};
    // Rate 90 plus 30 points is 120: one level and one item more, and 20 left as the rate.
    if (after.levelsGained > 0) {
        Util::setKyabaManzokuLevel(kyabaNo,
                                   Util::getKyabaManzokuLevel(kyabaNo) + after.levelsGained);
        Util::setUserItem(itemNo, Util::getUserItemNum(itemNo) + after.levelsGained);
        const std::string got = itemMark(itemNo);
        // Only a mark that goes from 0 to 1 here is reported, so takeBack leaves alone a mark set
        // by an earlier gift.
        if (Util::getUserDefaultInt(got) == 0) {
            Util::setUserDefaultInt(got, 1);
            counted.itemMarked = true;
        }
    }
    Util::setKyabaManzokuRate(kyabaNo, after.rate);
    return counted;
}

bool GiftRecord::give(const Gift& gift, Counted& counted) {
    const int money = Util::getMoney();
    if (money < gift.price) return false;
    // Filled inside the group and copied out only once it is kept, so a failed gift leaves the
    // caller's counted untouched.
    Counted added;
    const bool kept = Util::transaction([&] {
        Util::setMoney(money - gift.price);
        for (const char* flag : kGiftTutorials)
            if (Util::getUserDefaultInt(flag) == 0) Util::setUserDefaultInt(flag, 1);
        Util::setLastMistugiDate(Util::getDateInteger(0));
        Util::setLastMistugiGirlNo(gift.kyabaNo);
        added = addPoints(gift.kyabaNo, gift.itemNo, gift.points);
    });
    if (kept) counted = added;
    return kept;
}

bool GiftRecord::takeBack(int kyabaNo, int itemNo, const Counted& counted) {
    return Util::transaction([&] {
        const int gained = counted.levelsGained;
        if (gained > 0) {
            Util::setKyabaManzokuLevel(kyabaNo, Util::getKyabaManzokuLevel(kyabaNo) - gained);
            Util::setUserItem(itemNo, Util::getUserItemNum(itemNo) - gained);
            if (counted.itemMarked) Util::setUserDefaultInt(itemMark(itemNo), 0);
        }
        // Works from the present rate: 20 with one level gained and 30 points goes back to 20 +
        // 100 - 30 = 90.
        Util::setKyabaManzokuRate(kyabaNo, GiftRules::rateBefore(Util::getKyabaManzokuRate(kyabaNo),
                                                                 counted.points, gained));
    });
}
