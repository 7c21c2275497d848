// One race horse: a row of "horse_data" (horse-race tables no scene uses).
// A master-data record: one virtual getter and setter per field, in field order; a new
// record holds 0 and empty texts. Loaders hand it out with one reference for the caller.
#pragma once

#include <string>

#include "engine/base/Ref.h"

class HorseData : public engine::Ref {
public:
    HorseData();
    ~HorseData() override;

    virtual int getNo() const;
    virtual void setNo(int value);
    virtual std::string getName() const;
    virtual void setName(std::string value);
    virtual int getLevel() const;
    virtual void setLevel(int value);
    virtual int getRace() const;
    virtual void setRace(int value);
    virtual float getRate() const;
    virtual void setRate(float value);
    virtual int getWaku() const;
    virtual void setWaku(int value);

private:
    int m_no = 0;         // horse number
    std::string m_name;   // name
    int m_level = 0;      // the horse's class, from which its odds follow
    int m_race = 0;       // number of the race it runs in
    float m_rate = 0.0f;  // odds
    int m_waku = 0;       // starting gate; no loader sets it
};
