/*
 * Fills the wheel table from fixed rows and answers questions over it by linear search.
 * setWheelData has to run first: on an empty table hitNoCheck returns an empty list and the two
 * lookups return 0. getStopNo chains the rest: pocketPos turns the candidate into an angle, topPos
 * shifts that angle by the stopping offset, and the record at the result supplies its own number
 * or a stored neighbour. No state is kept here between calls; the table is passed in each time.
 */
#include "casino/roulette/RouletteWheel.h"

#include "casino/roulette/RouletteAreas.h"
#include "engine/base/Log.h"

namespace RouletteRules {

namespace {

constexpr int kFullTurn = 360;

// Pointer offsets from the candidate, in pockets.
constexpr int kDiffPast = -1;   // the pointer one pocket past the candidate
constexpr int kDiffShort1 = 1;  // one pocket short
constexpr int kDiffShort2 = 2;  // two pockets short

// Moves from the pocket under the pointer.
constexpr int kMoveBefore = -1;
constexpr int kMoveAfter = 1;
constexpr int kMoveTwoAfter = 2;

// The angle under the pointer when the wheel stopped wheelDiff pockets short of hitPos.
int topPos(int hitPos, int wheelDiff) {
    // An offset other than -1, 1 or 2 leaves the angle as it is.
    int top = hitPos;
    if (wheelDiff == kDiffPast) {
        top = hitPos + kPocketDegrees;
        // Pocket angles run from 10 to 350, so only 350 wraps: 350 + 20 = 370 becomes 10.
        if (top > kFullTurn) top -= kFullTurn;
    } else if (wheelDiff == kDiffShort1 || wheelDiff == kDiffShort2) {
        top = hitPos - kPocketDegrees * wheelDiff;
        // For number 12 at angle 10 and an offset of 2, 10 - 40 = -30 becomes 330, the pocket of
        // 16.
        if (top < 0) top += kFullTurn;
    }
    return top;
}

// The field of a record that an area code is matched against, and its wanted value.
bool covers(const WheelData& pocket, int area) {
    switch (areaKindOf(area)) {
        case AreaKind::Number:
            return pocket.getNo() == area;
        case AreaKind::Column:
            return pocket.getColumun() == area - kColumnBase;
        case AreaKind::Row:
            return pocket.getRow() == area - kRowBase;
        case AreaKind::Colour:
            return pocket.getColor() == area - kColourBase;
        case AreaKind::None:
            break;
    }
    return false;
}

}  // namespace

// The last three values of a row are stored, not computed, so moving a pocket means correcting the
// rows around it as well. They wrap at the ends: 1 at 350 has 16 before it and 12 and 7 after it.
const std::array<Pocket, kPocketCount> kWheelPockets = {{
    {1, 1, 1, 1, 350, 16, 12, 7},
    {12, 2, 3, 4, 10, 1, 7, 2},
    {7, 1, 1, 3, 30, 12, 2, 13},
    {2, 2, 2, 1, 50, 7, 13, 18},
    {13, 1, 1, 5, 70, 2, 18, 3},
    {18, 2, 3, 6, 90, 13, 3, 8},
    {3, 1, 3, 1, 110, 18, 8, 17},
    {8, 2, 2, 3, 130, 3, 17, 4},
    {17, 1, 2, 6, 150, 8, 4, 9},
    {4, 2, 1, 2, 170, 17, 9, 14},
    {9, 1, 3, 3, 190, 4, 14, 5},
    {14, 2, 2, 5, 210, 9, 5, 10},
    {5, 1, 2, 2, 230, 14, 10, 15},
    {10, 2, 1, 4, 250, 5, 15, 6},
    {15, 1, 3, 5, 270, 10, 6, 11},
    {6, 2, 3, 2, 290, 15, 11, 16},
    {11, 1, 2, 4, 310, 6, 16, 1},
    {16, 2, 1, 6, 330, 11, 1, 12},
}};

void setWheelData(WheelTable& table) {
    table.clear();
    for (const Pocket& p : kWheelPockets) {
        auto* record = new WheelData();
        record->setNo(p.no);
        record->setColor(p.color);
        record->setRow(p.row);
        record->setColumun(p.columun);
        record->setPos(p.pos);
        record->setBNo(p.bno);
        record->setNNo(p.nno);
        record->setN2No(p.n2no);
        table.emplace_back(record);
        record->release();  // the table's reference is the only one
    }
}

std::vector<int> hitNoCheck(const WheelTable& table, int area) {
    std::vector<int> numbers;
    for (const auto& pocket : table) {
        if (!covers(*pocket, area)) continue;
        numbers.push_back(pocket->getNo());
        engine::logDebug("hitno=%d", pocket->getNo());
    }
    return numbers;
}

int pocketPos(const WheelTable& table, int no) {
    for (const auto& pocket : table) {
        if (pocket->getNo() == no) return pocket->getPos();
    }
    // No pocket stands at angle 0, nor at 0 shifted by any of the offsets, so getStopNo also ends
    // in 0 for an unknown number.
    return 0;
}

int getStopNo(const WheelTable& table, int hitNo, int wheelDiff, int move) {
    engine::logDebug("getStopNo   m_wheel_diff=%d  m_hitno=%d", wheelDiff, hitNo);
    int hitPos = pocketPos(table, hitNo);
    int top = topPos(hitPos, wheelDiff);
    engine::logDebug("hitpos=%d   toppos=%d", hitPos, top);
    for (const auto& pocket : table) {
        if (pocket->getPos() != top) continue;
        // For hitNo 12 and wheelDiff 2 the pointer reads 16, whose number two after is 12 again.
        switch (move) {
            case kMoveBefore:
                return pocket->getBNo();
            case kMoveAfter:
                return pocket->getNNo();
            case kMoveTwoAfter:
                return pocket->getN2No();
            default:
                return pocket->getNo();
        }
    }
    return 0;
}

}  // namespace RouletteRules
