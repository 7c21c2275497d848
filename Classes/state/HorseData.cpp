/*
 * Keeps one horse record's values exactly as given, with no range checks and no link between
 * fields: setting the level leaves the rate unchanged.
 */
#include "state/HorseData.h"

#include <utility>

HorseData::HorseData() = default;

HorseData::~HorseData() = default;

int HorseData::getNo() const {
    return m_no;
}
void HorseData::setNo(int value) {
    m_no = value;
}

std::string HorseData::getName() const {
    return m_name;
}
// Taken by value and moved in, so a temporary string is not copied again.
void HorseData::setName(std::string value) {
    m_name = std::move(value);
}

int HorseData::getLevel() const {
    return m_level;
}
void HorseData::setLevel(int value) {
    m_level = value;
}

int HorseData::getRace() const {
    return m_race;
}
void HorseData::setRace(int value) {
    m_race = value;
}

float HorseData::getRate() const {
    return m_rate;
}
void HorseData::setRate(float value) {
    m_rate = value;
}

int HorseData::getWaku() const {
    return m_waku;
}
void HorseData::setWaku(int value) {
    m_waku = value;
}
