// A visitor at the room's door: a row of "visitor_data".
// A master-data record: one virtual getter and setter per field, in field order; a new
// record holds 0 and empty texts. Loaders hand it out with one reference for the caller.
#pragma once

#include <string>

#include "engine/base/Ref.h"

class VisitorData : public engine::Ref {
public:
    VisitorData();
    ~VisitorData() override;

    virtual int getNo() const;
    virtual void setNo(int value);
    virtual int getTarget() const;
    virtual void setTarget(int value);
    virtual float getRate() const;
    virtual void setRate(float value);
    virtual int getMinLevel() const;
    virtual void setMinLevel(int value);
    virtual int getMaxLevel() const;
    virtual void setMaxLevel(int value);
    virtual std::string getAsk() const;
    virtual void setAsk(std::string value);
    virtual std::string getAnswer() const;
    virtual void setAnswer(std::string value);

private:
    int m_no = 0;          // visitor number, picks his pictures; 4 is nobody at the door
    int m_target = 0;      // kind of visitor carried from the row (unused by the room)
    float m_rate = 0.0f;   // percent: > 0 gives of the month's repayment, < 0 takes of money
    int m_minLevel = 0;    // lowest life level the visitor comes at
    int m_maxLevel = 0;    // highest life level the visitor comes at
    std::string m_ask;     // his request, with line breaks
    std::string m_answer;  // his closing line, with line breaks
};
