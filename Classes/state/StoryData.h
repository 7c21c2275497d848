// One step of a story: a row of "ending_data" (opening, endings, game over).
// A master-data record: one virtual getter and setter per field, in field order; a new
// record holds 0 and empty texts. Loaders hand it out with one reference for the caller.
#pragma once

#include <string>

#include "engine/base/Ref.h"

class StoryData : public engine::Ref {
public:
    StoryData();
    ~StoryData() override;

    virtual int getNo() const;
    virtual void setNo(int value);
    virtual int getLevel() const;
    virtual void setLevel(int value);
    virtual int getPart() const;
    virtual void setPart(int value);
    virtual std::string getImageName() const;
    virtual void setImageName(std::string value);
    virtual std::string getMessage() const;
    virtual void setMessage(std::string value);

private:
    int m_no = 0;             // row number within the master data
    int m_level = 0;          // story number: 0 opening, 1-10 endings, 91-93 game over
    int m_part = 0;           // number of the step's picture within its story
    std::string m_imageName;  // sprite-frame name of the face in the message box, "0" for none
    std::string m_message;    // the step's text, with line breaks
};
