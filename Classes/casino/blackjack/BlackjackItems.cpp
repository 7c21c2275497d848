/*
 * Arms, counts down and ends the table's item, working on two ints that the caller keeps and
 * passes in by reference.
 */
#include "casino/blackjack/BlackjackItems.h"

#include "state/TextFormat.h"

namespace blackjack {

bool isItemInForce(int activeItem, int itemRoundsLeft) {
    return activeItem != 0 && itemRoundsLeft > 0;
}

void armItem(int itemNo, int& activeItem, int& itemRoundsLeft) {
    if (itemNo == 0) return;
    activeItem = itemNo;
    itemRoundsLeft = kItemRounds;
}

bool countItemRound(int& activeItem, int& itemRoundsLeft) {
    if (activeItem == 0) return false;
    // After arming with 5, four calls leave 4 to 1 and the fifth ends the item.
    if (--itemRoundsLeft >= 1) return false;
    itemRoundsLeft = 0;
    activeItem = 0;
    return true;
}

std::string itemIconFrame(int itemNo) {
    return TextFormat::format("icon_item%02d.png", {itemNo});
}

}  // namespace blackjack
