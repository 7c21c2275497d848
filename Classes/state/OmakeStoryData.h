// One step of the bonus episodes: a row of "omake_data".
// A master-data record: one virtual getter and setter per field, in field order; a new
// record holds 0 and empty texts. Loaders hand it out with one reference for the caller.
#pragma once

#include <string>

#include "engine/base/Ref.h"

class OmakeStoryData : public engine::Ref {
public:
    OmakeStoryData();
    ~OmakeStoryData() override;

    virtual int getNo() const;
    virtual void setNo(int value);
    virtual int getEffect() const;
    virtual void setEffect(int value);
    virtual float getNextTime() const;
    virtual void setNextTime(float value);
    virtual std::string getImageName() const;
    virtual void setImageName(std::string value);
    virtual std::string getBGM() const;
    virtual void setBGM(std::string value);
    virtual std::string getSE() const;
    virtual void setSE(std::string value);
    virtual std::string getMessage() const;
    virtual void setMessage(std::string value);

private:
    int m_no = 0;             // row number, the order of the steps
    int m_effect = 0;         // 1: the next step starts under a fade through black
    float m_nextTime = 0.0f;  // seconds before the next step
    std::string m_imageName;  // image file of the full-screen picture
    std::string m_bgm;        // looping music of the step, empty for silence
    std::string m_se;         // sound effect played once, empty for none
    std::string m_message;    // the step's text, with line breaks, empty for none
};
