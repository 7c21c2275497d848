/*
 * Derives an item's picture names and its saved-int key from its number. isSilhouette() combines
 * the number test with that key: above 100 and still saved as 0.
 */
#include "economy/ItemNo.h"

#include <cstdio>

#include "state/Util.h"

bool ItemNo::isHostessItem(int itemNo) {
    return itemNo > kHostessItemsAbove;
}

namespace {
std::string numbered(const char* format, int itemNo) {
    char name[40];
    std::snprintf(name, sizeof name, format, itemNo);
    return name;
}
}  // namespace

std::string ItemNo::pictureFrame(int itemNo) {
    return numbered("item%02d.png", itemNo);
}

std::string ItemNo::iconFrame(int itemNo) {
    return numbered("icon_item%02d.png", itemNo);
}

// Unlike the picture names, the key is not padded: item 1 gives "item1".
std::string ItemNo::givenKey(int itemNo) {
    return "item" + std::to_string(itemNo);
}

bool ItemNo::isSilhouette(int itemNo) {
    return isHostessItem(itemNo) && Util::getUserDefaultInt(givenKey(itemNo)) == 0;
}
