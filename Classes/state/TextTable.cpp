/*
 * Looks up texts and reports missing keys: operator[] inserts the absent key, so it reports it
 * once, while get reports it at each call.
 */
#include "state/TextTable.h"

#include "engine/base/MissingAsset.h"

std::string& TextTable::operator[](int key) {
    if (!contains(key)) reportMissing(key);
    return texts_[key];
}

std::string TextTable::get(int key) const {
    auto it = texts_.find(key);
    if (it != texts_.end()) return it->second;
    reportMissing(key);
    return {};
}

void TextTable::reportMissing(int key) const {
    engine::reportMissingAsset(engine::AssetKind::Text, name_ + " " + std::to_string(key));
}
