#include "state/TextTable.h"

std::string TextTable::get(int key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? std::string() : it->second;
}
