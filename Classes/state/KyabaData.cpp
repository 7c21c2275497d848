/*
 * Holds one hostess record in memory, with no logic beyond storing and returning values. Setters
 * take their texts and lists by value and move them into the record, so a caller passing a
 * temporary pays for no second copy. Getters return copies, so changing a result leaves the record
 * as it was. Nothing is validated: numbers are kept as given.
 */
#include "state/KyabaData.h"

#include <utility>

KyabaData::KyabaData() = default;

// The destructor is virtual through the base, so deleting by a base pointer still frees the texts
// and lists.
KyabaData::~KyabaData() = default;

int KyabaData::getNo() const {
    return m_no;
}
void KyabaData::setNo(int value) {
    m_no = value;
}

std::string KyabaData::getName() const {
    return m_name;
}
void KyabaData::setName(std::string value) {
    m_name = std::move(value);
}

std::string KyabaData::getBlood() const {
    return m_blood;
}
void KyabaData::setBlood(std::string value) {
    m_blood = std::move(value);
}

std::string KyabaData::getZensyoku() const {
    return m_zensyoku;
}
void KyabaData::setZensyoku(std::string value) {
    m_zensyoku = std::move(value);
}

std::string KyabaData::getSeikaku() const {
    return m_seikaku;
}
void KyabaData::setSeikaku(std::string value) {
    m_seikaku = std::move(value);
}

std::string KyabaData::getComment() const {
    return m_comment;
}
void KyabaData::setComment(std::string value) {
    m_comment = std::move(value);
}

// Each call builds a new list, so keep the result in a variable: begin() and end() taken from two
// calls belong to different lists.
std::vector<std::string> KyabaData::getWelcomes() const {
    return m_welcomes;
}
void KyabaData::setWelcomes(std::vector<std::string> value) {
    m_welcomes = std::move(value);
}

std::string KyabaData::getPresentComment() const {
    return m_presentComment;
}
void KyabaData::setPresentComment(std::string value) {
    m_presentComment = std::move(value);
}

std::string KyabaData::getLime() const {
    return m_lime;
}
void KyabaData::setLime(std::string value) {
    m_lime = std::move(value);
}

std::string KyabaData::getLimeThanks() const {
    return m_limeThanks;
}
void KyabaData::setLimeThanks(std::string value) {
    m_limeThanks = std::move(value);
}

std::string KyabaData::getLimeEigyo() const {
    return m_limeEigyo;
}
void KyabaData::setLimeEigyo(std::string value) {
    m_limeEigyo = std::move(value);
}

int KyabaData::getLevel() const {
    return m_level;
}
void KyabaData::setLevel(int value) {
    m_level = value;
}

int KyabaData::getItemNo() const {
    return m_itemNo;
}
void KyabaData::setItemNo(int value) {
    m_itemNo = value;
}

int KyabaData::getMitsugiMoney() const {
    return m_mitsugiMoney;
}
void KyabaData::setMitsugiMoney(int value) {
    m_mitsugiMoney = value;
}

// Empty until setTalks is called, so check the size before indexing.
std::vector<std::string> KyabaData::getTalks() const {
    return m_talks;
}
void KyabaData::setTalks(std::vector<std::string> value) {
    m_talks = std::move(value);
}

// Stays 0 until set, as do the second and third favourites.
int KyabaData::getLike1stNo() const {
    return m_like1stNo;
}
void KyabaData::setLike1stNo(int value) {
    m_like1stNo = value;
}

int KyabaData::getLike2ndNo() const {
    return m_like2ndNo;
}
void KyabaData::setLike2ndNo(int value) {
    m_like2ndNo = value;
}

int KyabaData::getLike3rdNo() const {
    return m_like3rdNo;
}
void KyabaData::setLike3rdNo(int value) {
    m_like3rdNo = value;
}
