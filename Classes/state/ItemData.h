// One item: a row of "item_data".
// A master-data record: one virtual getter and setter per field, in field order; a new
// record holds 0 and empty texts. Loaders hand it out with one reference for the caller.
#pragma once

#include <string>

#include "engine/base/Ref.h"

class ItemData : public engine::Ref {
public:
    ItemData();
    ~ItemData() override;

    virtual int getNo() const;
    virtual void setNo(int value);
    virtual std::string getName() const;
    virtual void setName(std::string value);
    virtual std::string getDetail() const;
    virtual void setDetail(std::string value);

private:
    int m_no = 0;          // item number
    std::string m_name;    // name
    std::string m_detail;  // description, with line breaks
};
