// One quiz of a hostess: a row of "kyaba_question_data".
// A master-data record: one virtual getter and setter per field, in field order; a new
// record holds 0 and empty texts. Loaders hand it out with one reference for the caller.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

class KyabaQuestion : public engine::Ref {
public:
    KyabaQuestion();
    ~KyabaQuestion() override;

    virtual int getGirlsNo() const;
    virtual void setGirlsNo(int value);
    virtual std::string getQuestion() const;
    virtual void setQuestion(std::string value);
    virtual std::vector<std::string> getSelect() const;
    virtual void setSelect(std::vector<std::string> value);
    virtual int getAnswerNo() const;
    virtual void setAnswerNo(int value);
    virtual std::string getValidMessage() const;
    virtual void setValidMessage(std::string value);
    virtual std::string getInvalidMessage() const;
    virtual void setInvalidMessage(std::string value);

private:
    int m_girlsNo = 0;                  // hostess number the quiz was asked for
    std::string m_question;             // question text
    std::vector<std::string> m_select;  // the three answers offered, in row order
    int m_answerNo = 0;                 // number of the right answer, counted from 1
    std::string m_validMessage;         // reply to a right answer, with line breaks
    std::string m_invalidMessage;       // reply to a wrong answer, with line breaks
};
