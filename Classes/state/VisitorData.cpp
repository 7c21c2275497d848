/*
 * Plain storage for one record: the setters keep what they are given without range checks, and the
 * two level limits are not compared with each other.
 */
#include "state/VisitorData.h"

#include <utility>

VisitorData::VisitorData() = default;

VisitorData::~VisitorData() = default;

int VisitorData::getNo() const {
    return m_no;
}
void VisitorData::setNo(int value) {
    m_no = value;
}

int VisitorData::getTarget() const {
    return m_target;
}
void VisitorData::setTarget(int value) {
    m_target = value;
}

float VisitorData::getRate() const {
    return m_rate;
}
void VisitorData::setRate(float value) {
    m_rate = value;
}

int VisitorData::getMinLevel() const {
    return m_minLevel;
}
void VisitorData::setMinLevel(int value) {
    m_minLevel = value;
}

int VisitorData::getMaxLevel() const {
    return m_maxLevel;
}
void VisitorData::setMaxLevel(int value) {
    m_maxLevel = value;
}

// Returns a copy, so changing the result does not change the record; setAsk is the way to do that.
std::string VisitorData::getAsk() const {
    return m_ask;
}
void VisitorData::setAsk(std::string value) {
    m_ask = std::move(value);
}

std::string VisitorData::getAnswer() const {
    return m_answer;
}
void VisitorData::setAnswer(std::string value) {
    m_answer = std::move(value);
}
