/*
 * Holds one present's values, moving texts in and returning copies of them, with no check on level
 * or price, so a negative price would be kept as given.
 */
#include "state/KyabaGoodsData.h"

#include <utility>

KyabaGoodsData::KyabaGoodsData() = default;

KyabaGoodsData::~KyabaGoodsData() = default;

int KyabaGoodsData::getNo() const {
    return m_no;
}
void KyabaGoodsData::setNo(int value) {
    m_no = value;
}

std::string KyabaGoodsData::getName() const {
    return m_name;
}
void KyabaGoodsData::setName(std::string value) {
    m_name = std::move(value);
}

int KyabaGoodsData::getLevel() const {
    return m_level;
}
void KyabaGoodsData::setLevel(int value) {
    m_level = value;
}

int KyabaGoodsData::getPrice() const {
    return m_price;
}
void KyabaGoodsData::setPrice(int value) {
    m_price = value;
}
