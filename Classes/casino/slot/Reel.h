// One cell of a reel strip: the row it stands in or is stepping into (0 to 19), its symbol
// kind and whether it is stepping. The machine keeps one per cell, keyed by the cell's tag.
#pragma once

#include "engine/base/Ref.h"

class Reel : public engine::Ref {
public:
    static Reel* create();
    ~Reel() override = default;

    virtual int getPos() const { return m_pos; }
    virtual void setPos(int pos) { m_pos = pos; }
    virtual int getKind() const { return m_kind; }
    virtual void setKind(int kind) { m_kind = kind; }
    virtual bool getIsReel() const { return m_isReel; }
    virtual void setIsReel(bool moving) { m_isReel = moving; }

private:
    int m_pos = 0;          // row, 0 to 19
    int m_kind = 0;         // SlotSymbol as int
    bool m_isReel = false;  // the cell is stepping
};
