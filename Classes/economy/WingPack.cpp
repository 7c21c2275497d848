/*
 * Looks up packs by a linear scan of kWingPacks; a null or unknown id gives null, or zero wings.
 */
#include "economy/WingPack.h"

#include <cstring>

const WingPack* findWingPack(const char* productId) {
    if (!productId) return nullptr;
    for (const WingPack& pack : kWingPacks)
        if (std::strcmp(productId, pack.productId) == 0) return &pack;
    return nullptr;
}

int wingsOfPack(const char* productId) {
    const WingPack* pack = findWingPack(productId);
    return pack ? pack->wings : 0;
}
