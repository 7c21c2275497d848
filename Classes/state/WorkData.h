// One part-time job: a row of "work_data".
// A master-data record: one virtual getter and setter per field, in field order; a new
// record holds 0 and empty texts. Loaders hand it out with one reference for the caller.
#pragma once

#include <string>

#include "engine/base/Ref.h"

class WorkData : public engine::Ref {
public:
    WorkData();
    ~WorkData() override;

    virtual int getNo() const;
    virtual void setNo(int value);
    virtual std::string getName() const;
    virtual void setName(std::string value);
    virtual int getLevel() const;
    virtual void setLevel(int value);
    virtual int getMoney() const;
    virtual void setMoney(int value);
    virtual int getMin() const;
    virtual void setMin(int value);

private:
    int m_no = 0;        // job number
    std::string m_name;  // job name shown to the player
    int m_level = 0;     // life level that offers the job
    int m_money = 0;     // pay given in the master data, yen
    int m_min = 0;       // length of a shift, minutes
};
