#include "economy/ItemNo.h"

#include <cstdio>

#include "state/Util.h"

bool ItemNo::isHostessItem(int itemNo) {
    return itemNo > kHostessItemsAbove;
}

std::string ItemNo::pictureFrame(int itemNo) {
    char name[32];
    std::snprintf(name, sizeof name, "item%02d.png", itemNo);
    return name;
}

std::string ItemNo::givenKey(int itemNo) {
    return "item" + std::to_string(itemNo);
}

bool ItemNo::isSilhouette(int itemNo) {
    return isHostessItem(itemNo) && Util::getUserDefaultInt(givenKey(itemNo)) == 0;
}
