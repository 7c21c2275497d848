/*
 * Holds one step of an episode: its picture, sounds, text and timing. Texts are moved in by the
 * setters and copied out by the getters, and no value is checked, so an empty name or a negative
 * time is kept as given.
 */
#include "state/OmakeStoryData.h"

#include <utility>

OmakeStoryData::OmakeStoryData() = default;

OmakeStoryData::~OmakeStoryData() = default;

int OmakeStoryData::getNo() const {
    return m_no;
}
void OmakeStoryData::setNo(int value) {
    m_no = value;
}

int OmakeStoryData::getEffect() const {
    return m_effect;
}
void OmakeStoryData::setEffect(int value) {
    m_effect = value;
}

// A new record answers 0, so the wait must be set explicitly.
float OmakeStoryData::getNextTime() const {
    return m_nextTime;
}
void OmakeStoryData::setNextTime(float value) {
    m_nextTime = value;
}

std::string OmakeStoryData::getImageName() const {
    return m_imageName;
}
void OmakeStoryData::setImageName(std::string value) {
    m_imageName = std::move(value);
}

std::string OmakeStoryData::getBGM() const {
    return m_bgm;
}
void OmakeStoryData::setBGM(std::string value) {
    m_bgm = std::move(value);
}

std::string OmakeStoryData::getSE() const {
    return m_se;
}
void OmakeStoryData::setSE(std::string value) {
    m_se = std::move(value);
}

std::string OmakeStoryData::getMessage() const {
    return m_message;
}
void OmakeStoryData::setMessage(std::string value) {
    m_message = std::move(value);
}
