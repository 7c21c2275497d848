// One pocket of the roulette wheel: its number, where the number sits on the bet board and
// on the wheel, and its neighbours around the wheel. A plain record: one virtual getter and
// setter per field, in field order; a new record holds 0 everywhere.
#pragma once

#include "engine/base/Ref.h"

class WheelData : public engine::Ref {
public:
    WheelData();
    ~WheelData() override;

    virtual int getNo() const;
    virtual void setNo(int value);
    virtual int getColor() const;
    virtual void setColor(int value);
    virtual int getRow() const;
    virtual void setRow(int value);
    virtual int getColumun() const;
    virtual void setColumun(int value);
    virtual int getPos() const;
    virtual void setPos(int value);
    virtual int getBNo() const;
    virtual void setBNo(int value);
    virtual int getNNo() const;
    virtual void setNNo(int value);
    virtual int getN2No() const;
    virtual void setN2No(int value);

private:
    int m_no = 0;       // pocket number, 1 to 18
    int m_color = 0;    // 1 odd (red), 2 even (black)
    int m_row = 0;      // board row 1 to 3 (A to C)
    int m_columun = 0;  // board column 1 to 6 (I to VI)
    int m_pos = 0;      // angle on the wheel picture, whole degrees
    int m_bno = 0;      // number of the pocket before (Pos - 20)
    int m_nno = 0;      // number of the pocket after (Pos + 20)
    int m_n2no = 0;     // number of the pocket two after (Pos + 40)
};
