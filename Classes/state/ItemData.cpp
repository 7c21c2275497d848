/*
 * Keeps one item's values as given, without checks; the text getters return copies, so changing a
 * returned string leaves the record alone.
 */
#include "state/ItemData.h"

#include <utility>

ItemData::ItemData() = default;

ItemData::~ItemData() = default;

int ItemData::getNo() const {
    return m_no;
}
void ItemData::setNo(int value) {
    m_no = value;
}

std::string ItemData::getName() const {
    return m_name;
}
void ItemData::setName(std::string value) {
    m_name = std::move(value);
}

std::string ItemData::getDetail() const {
    return m_detail;
}
void ItemData::setDetail(std::string value) {
    m_detail = std::move(value);
}
