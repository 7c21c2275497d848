#include "club/GiftRecord.h"

#include <string>

#include "club/GiftRules.h"
#include "state/Util.h"

namespace {

// Flags every gift marks as seen: the casino's, the entrance's and the table's tutorials.
constexpr const char* kGiftTutorials[] = {"tutorial10", "tutorial11", "tutorial12", "tutorial14",
                                          "tutorial26"};

}  // namespace

int GiftRecord::addPoints(int kyabaNo, int itemNo, int points) {
    const GiftRules::Satisfaction after =
        GiftRules::addPoints(Util::getKyabaManzokuRate(kyabaNo), points);
    if (after.levelsGained > 0) {
        Util::setKyabaManzokuLevel(kyabaNo,
                                   Util::getKyabaManzokuLevel(kyabaNo) + after.levelsGained);
        Util::setUserItem(itemNo, Util::getUserItemNum(itemNo) + after.levelsGained);
        const std::string got = Util::formatText("item%d", itemNo);
        if (Util::getUserDefaultInt(got) == 0) Util::setUserDefaultInt(got, 1);
    }
    Util::setKyabaManzokuRate(kyabaNo, after.rate);
    return after.levelsGained;
}

bool GiftRecord::give(const Gift& gift, int& levelsGained) {
    const int money = Util::getMoney();
    if (money < gift.price) return false;
    int gained = 0;
    const bool kept = Util::transaction([&] {
        Util::setMoney(money - gift.price);
        for (const char* flag : kGiftTutorials)
            if (Util::getUserDefaultInt(flag) == 0) Util::setUserDefaultInt(flag, 1);
        Util::setLastMistugiDate(Util::getDateInteger(0));
        Util::setLastMistugiGirlNo(gift.kyabaNo);
        if (gift.countPoints) gained = addPoints(gift.kyabaNo, gift.itemNo, gift.points);
    });
    if (kept) levelsGained = gained;
    return kept;
}
