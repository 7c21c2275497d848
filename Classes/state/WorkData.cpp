/*
 * Plain storage for one record, with no checks on the values set and no conversion of pay or time.
 */
#include "state/WorkData.h"

#include <utility>

WorkData::WorkData() = default;

WorkData::~WorkData() = default;

int WorkData::getNo() const {
    return m_no;
}
void WorkData::setNo(int value) {
    m_no = value;
}

std::string WorkData::getName() const {
    return m_name;
}
void WorkData::setName(std::string value) {
    // The parameter is already a separate string, so it is moved in to spare a second copy.
    m_name = std::move(value);
}

int WorkData::getLevel() const {
    return m_level;
}
void WorkData::setLevel(int value) {
    m_level = value;
}

int WorkData::getMoney() const {
    return m_money;
}
void WorkData::setMoney(int value) {
    m_money = value;
}

int WorkData::getMin() const {
    return m_min;
}
void WorkData::setMin(int value) {
    m_min = value;
}
