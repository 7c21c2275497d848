// One hostess of the cabaret club: a row of "kyaba_data".
// A master-data record: one virtual getter and setter per field, in field order; a new
// record holds 0 and empty texts. Loaders hand it out with one reference for the caller.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

class KyabaData : public engine::Ref {
public:
    KyabaData();
    ~KyabaData() override;

    virtual int getNo() const;
    virtual void setNo(int value);
    virtual std::string getName() const;
    virtual void setName(std::string value);
    virtual std::string getBlood() const;
    virtual void setBlood(std::string value);
    virtual std::string getZensyoku() const;
    virtual void setZensyoku(std::string value);
    virtual std::string getSeikaku() const;
    virtual void setSeikaku(std::string value);
    virtual std::string getComment() const;
    virtual void setComment(std::string value);
    virtual std::vector<std::string> getWelcomes() const;
    virtual void setWelcomes(std::vector<std::string> value);
    virtual std::string getPresentComment() const;
    virtual void setPresentComment(std::string value);
    virtual std::string getLime() const;
    virtual void setLime(std::string value);
    virtual std::string getLimeThanks() const;
    virtual void setLimeThanks(std::string value);
    virtual std::string getLimeEigyo() const;
    virtual void setLimeEigyo(std::string value);
    virtual int getLevel() const;
    virtual void setLevel(int value);
    virtual int getItemNo() const;
    virtual void setItemNo(int value);
    virtual int getMitsugiMoney() const;
    virtual void setMitsugiMoney(int value);
    virtual std::vector<std::string> getTalks() const;
    virtual void setTalks(std::vector<std::string> value);
    virtual int getLike1stNo() const;
    virtual void setLike1stNo(int value);
    virtual int getLike2ndNo() const;
    virtual void setLike2ndNo(int value);
    virtual int getLike3rdNo() const;
    virtual void setLike3rdNo(int value);

private:
    int m_no = 0;                         // hostess number
    std::string m_name;                   // name
    std::string m_blood;                  // profile: blood type
    std::string m_zensyoku;               // profile: former job
    std::string m_seikaku;                // profile: character
    std::string m_comment;                // profile comment, with line breaks
    std::vector<std::string> m_welcomes;  // her three welcome lines, with line breaks
    std::string m_presentComment;         // line about presents, with line breaks
    std::string m_lime;                   // message as yesterday's number one, with line breaks
    std::string m_limeThanks;             // thank-you message, with line breaks
    std::string m_limeEigyo;              // sales message, with line breaks
    int m_level = 0;                      // club level she works at, 1-3
    int m_itemNo = 0;                     // item number of the item she gives
    int m_mitsugiMoney = 0;               // gift money value of the master data, yen
    std::vector<std::string> m_talks;     // talk deck of the club table; no loader fills it
    int m_like1stNo = 0;                  // goods number of her favourite present
    int m_like2ndNo = 0;                  // goods number of her second favourite present
    int m_like3rdNo = 0;                  // goods number of her third favourite present
};
