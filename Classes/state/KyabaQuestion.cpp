/*
 * Holds one quiz in memory: its question, the answers offered, the number of the right one and the
 * two replies. Setters move texts and lists in, getters return copies.
 */
#include "state/KyabaQuestion.h"

#include <utility>

KyabaQuestion::KyabaQuestion() = default;

KyabaQuestion::~KyabaQuestion() = default;

int KyabaQuestion::getGirlsNo() const {
    return m_girlsNo;
}
void KyabaQuestion::setGirlsNo(int value) {
    m_girlsNo = value;
}

std::string KyabaQuestion::getQuestion() const {
    return m_question;
}
void KyabaQuestion::setQuestion(std::string value) {
    m_question = std::move(value);
}

std::vector<std::string> KyabaQuestion::getSelect() const {
    return m_select;
}
void KyabaQuestion::setSelect(std::vector<std::string> value) {
    m_select = std::move(value);
}

// Counts from 1 while the list from getSelect counts from 0: answer 1 is element 0, so subtract
// one before indexing.
int KyabaQuestion::getAnswerNo() const {
    return m_answerNo;
}
void KyabaQuestion::setAnswerNo(int value) {
    m_answerNo = value;
}

std::string KyabaQuestion::getValidMessage() const {
    return m_validMessage;
}
void KyabaQuestion::setValidMessage(std::string value) {
    m_validMessage = std::move(value);
}

std::string KyabaQuestion::getInvalidMessage() const {
    return m_invalidMessage;
}
void KyabaQuestion::setInvalidMessage(std::string value) {
    m_invalidMessage = std::move(value);
}
