/*
 * Holds the fields of one pocket behind plain accessors. A setter stores its value as given, with
 * no range check and no change to related fields, so whoever fills a record must keep angle and
 * neighbours consistent; RouletteRules::setWheelData does so by copying one row of kWheelPockets.
 */
#include "casino/roulette/WheelData.h"

WheelData::WheelData() = default;

WheelData::~WheelData() = default;

int WheelData::getNo() const {
    return m_no;
}
void WheelData::setNo(int value) {
    m_no = value;
}

int WheelData::getColor() const {
    return m_color;
}
void WheelData::setColor(int value) {
    m_color = value;
}

int WheelData::getRow() const {
    return m_row;
}
void WheelData::setRow(int value) {
    m_row = value;
}

int WheelData::getColumun() const {
    return m_columun;
}
void WheelData::setColumun(int value) {
    m_columun = value;
}

int WheelData::getPos() const {
    return m_pos;
}
void WheelData::setPos(int value) {
    m_pos = value;
}

int WheelData::getBNo() const {
    return m_bno;
}
void WheelData::setBNo(int value) {
    m_bno = value;
}

int WheelData::getNNo() const {
    return m_nno;
}
void WheelData::setNNo(int value) {
    m_nno = value;
}

int WheelData::getN2No() const {
    return m_n2no;
}
void WheelData::setN2No(int value) {
    m_n2no = value;
}
