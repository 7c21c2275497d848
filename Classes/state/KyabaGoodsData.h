// One present for a hostess: a row of "kyaba_goods_data".
// A master-data record: one virtual getter and setter per field, in field order; a new
// record holds 0 and empty texts. Loaders hand it out with one reference for the caller.
#pragma once

#include <string>

#include "engine/base/Ref.h"

class KyabaGoodsData : public engine::Ref {
public:
    KyabaGoodsData();
    ~KyabaGoodsData() override;

    virtual int getNo() const;
    virtual void setNo(int value);
    virtual std::string getName() const;
    virtual void setName(std::string value);
    virtual int getLevel() const;
    virtual void setLevel(int value);
    virtual int getPrice() const;
    virtual void setPrice(int value);

private:
    int m_no = 0;        // goods number, compared with a hostess's favourites
    std::string m_name;  // name
    int m_level = 0;     // club level that sells it
    int m_price = 0;     // price, yen
};
