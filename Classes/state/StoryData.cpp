/*
 * Holds one story step as plain fields: the setters store what they are given without checking it,
 * and the text getters return copies, so changing a returned text leaves the record as it was.
 */
#include "state/StoryData.h"

#include <utility>

StoryData::StoryData() = default;

StoryData::~StoryData() = default;

int StoryData::getNo() const {
    return m_no;
}
void StoryData::setNo(int value) {
    m_no = value;
}

int StoryData::getLevel() const {
    return m_level;
}
void StoryData::setLevel(int value) {
    m_level = value;
}

int StoryData::getPart() const {
    return m_part;
}
void StoryData::setPart(int value) {
    m_part = value;
}

std::string StoryData::getImageName() const {
    return m_imageName;
}
void StoryData::setImageName(std::string value) {
    m_imageName = std::move(value);
}

std::string StoryData::getMessage() const {
    return m_message;
}
void StoryData::setMessage(std::string value) {
    m_message = std::move(value);
}
