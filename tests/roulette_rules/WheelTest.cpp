// The wheel table, its records, the numbers each area covers and the pocket under the
// pointer of a stopped wheel.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "WheelFixture.h"
#include "casino/roulette/RouletteWheel.h"

using namespace RouletteRules;

TEST(WheelData, EachAccessorKeepsItsOwnField) {
    // The test itself owns this record, so the release in the last line has to let it go.
    auto* record = new WheelData();
    EXPECT_EQ(record->getNo() + record->getColor() + record->getRow() + record->getColumun() +
                  record->getPos() + record->getBNo() + record->getNNo() + record->getN2No(),
              0);
    // The eight values differ and are read back only after all are set, so a setter that writes
    // into another's field leaves at least one wrong value.
    record->setNo(1);
    record->setColor(2);
    record->setRow(3);
    record->setColumun(4);
    record->setPos(5);
    record->setBNo(6);
    record->setNNo(7);
    record->setN2No(8);
    EXPECT_EQ(record->getNo(), 1);
    EXPECT_EQ(record->getColor(), 2);
    EXPECT_EQ(record->getRow(), 3);
    EXPECT_EQ(record->getColumun(), 4);
    EXPECT_EQ(record->getPos(), 5);
    EXPECT_EQ(record->getBNo(), 6);
    EXPECT_EQ(record->getNNo(), 7);
    EXPECT_EQ(record->getN2No(), 8);
    record->release();
}

// Every stored field follows from the number and the circle, so a typo shows here.
TEST(WheelTable, FieldsAgreeWithNumbersAndCircle) {
    std::vector<int> seen;
    for (int i = 0; i < kPocketCount; ++i) {
        const Pocket& p = kWheelPockets[i];
        SCOPED_TRACE(p.no);
        seen.push_back(p.no);
        // Worked for the number 12 at index 1: it is even, so colour 2; row 11 % 3 + 1 = 3;
        // columun 11 / 3 + 1 = 4; and position (20 + 350) % 360 = 10.
        EXPECT_EQ(p.color, p.no % 2 == 1 ? 1 : 2);
        EXPECT_EQ(p.row, (p.no - 1) % 3 + 1);
        EXPECT_EQ(p.columun, (p.no - 1) / 3 + 1);
        EXPECT_EQ(p.pos, (20 * i + 350) % 360);
        // Adding 17 and taking the remainder goes one pocket back without a negative index: from
        // index 0 it reaches index 17, so the pocket before 1 is 16.
        EXPECT_EQ(p.bno, kWheelPockets[(i + 17) % 18].no);
        EXPECT_EQ(p.nno, kWheelPockets[(i + 1) % 18].no);
        EXPECT_EQ(p.n2no, kWheelPockets[(i + 2) % 18].no);
        EXPECT_NE(p.color, kWheelPockets[(i + 1) % 18].color) << "colours alternate";
    }
    // Once sorted, the list must read 1 to 18, which proves that each number stands on the wheel
    // exactly once.
    std::sort(seen.begin(), seen.end());
    for (int n = 1; n <= 18; ++n) EXPECT_EQ(seen[n - 1], n);
}

TEST(WheelTable, RebuildingKeepsEighteenRecordsOwnedOnce) {
    WheelTable table;
    setWheelData(table);
    WheelData* first = table[0].get();
    // The extra reference keeps the old record alive through the rebuild, so that its count can
    // still be read. A count of 1 then means that only this test holds it.
    first->retain();
    setWheelData(table);
    // A second build that added to the first would give 36 records. The loop below reads
    // kWheelPockets at the same index, so a wrong size must end the test here.
    ASSERT_EQ(table.size(), 18u);
    EXPECT_EQ(first->getReferenceCount(), 1) << "the first build's records were let go";
    first->release();
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i]->getReferenceCount(), 1);
        EXPECT_EQ(table[i]->getNo(), kWheelPockets[i].no);
        EXPECT_EQ(table[i]->getPos(), kWheelPockets[i].pos);
        EXPECT_EQ(table[i]->getN2No(), kWheelPockets[i].n2no);
    }
}

TEST(HitNoCheck, CoveredNumbersInWheelOrder) {
    struct Case {
        int area;
        std::vector<int> numbers;
    };
    // Areas 21 to 26 cover three numbers running, 31 to 33 every third number, 41 the odd and 42
    // the even ones. The order counts too: 12 stands at wheel index 1 and so comes before 10 and
    // 11. spinDraw picks its candidate by an index into this list, so another order would change
    // which number an index yields.
    const Case cases[] = {
        {1, {1}},
        {17, {17}},
        {18, {18}},
        {21, {1, 2, 3}},
        {22, {4, 5, 6}},
        {23, {7, 8, 9}},
        {24, {12, 10, 11}},
        {25, {13, 14, 15}},
        {26, {18, 17, 16}},
        {31, {1, 7, 13, 4, 10, 16}},
        {32, {2, 8, 17, 14, 5, 11}},
        {33, {12, 18, 3, 9, 15, 6}},
        {41, {1, 7, 13, 3, 17, 9, 5, 15, 11}},
        {42, {12, 2, 18, 8, 4, 14, 10, 6, 16}},
    };
    WheelTable table = builtWheel();
    for (const Case& c : cases) EXPECT_EQ(hitNoCheck(table, c.area), c.numbers) << c.area;
}

TEST(HitNoCheck, UnusedCodesCoverNothing) {
    WheelTable table = builtWheel();
    // Most of these codes lie beside the used ranges 1 to 18, 21 to 26, 31 to 33 and 41 to 42,
    // where a loose bound would let them in.
    for (int area : {-5, -1, 0, 19, 20, 27, 28, 29, 30, 34, 39, 40, 43, 49, 50, 51, 99}) {
        EXPECT_TRUE(hitNoCheck(table, area).empty()) << area;
    }
    EXPECT_TRUE(hitNoCheck(WheelTable(), 41).empty()) << "an empty table covers nothing";
}

TEST(GetStopNo, TheTwoWorkedStops) {
    struct Case {
        int hitNo;
        int wheelDiff;
        int move;
        int stopNo;
    };
    // The pocket read is the candidate's index + move - offset, wrapped round the wheel. For 12 at
    // index 1 with offset 2, move 0 gives -1, which wraps to index 17, the number 16; move 2 gives
    // index 1 again, the candidate itself.
    const Case cases[] = {
        {1, -1, -1, 1}, {1, -1, 0, 12}, {1, -1, 1, 7},  {1, -1, 2, 2},  {12, 2, -1, 11},
        {12, 2, 0, 16}, {12, 2, 1, 1},  {12, 2, 2, 12}, {12, 2, 5, 16},  // any other move reads the
                                                                         // pointer's pocket
    };
    WheelTable table = builtWheel();
    for (const Case& c : cases) {
        EXPECT_EQ(getStopNo(table, c.hitNo, c.wheelDiff, c.move), c.stopNo)
            << c.hitNo << " offset " << c.wheelDiff << " move " << c.move;
    }
}

// The pointer stands `offset` pockets before the candidate; a move lands move - offset
// pockets after it, and the move equal to the offset lands on the candidate.
TEST(GetStopNo, EveryNumberOffsetAndMove) {
    WheelTable table = builtWheel();
    for (int no = 1; no <= 18; ++no) {
        for (int offset : {-1, 0, 1, 2}) {
            EXPECT_EQ(getStopNo(table, no, offset, offset), no) << no << " offset " << offset;
            for (int move : {-1, 0, 1, 2}) {
                // The 18 keeps the dividend positive: the lowest case, index 0 with move -1 and
                // offset 2, gives -3 + 18 = 15.
                int at = (wheelIndexOf(no) + move - offset + 18) % 18;
                EXPECT_EQ(getStopNo(table, no, offset, move), kWheelPockets[at].no)
                    << no << " offset " << offset << " move " << move;
            }
        }
    }
}

TEST(GetStopNo, NoPocketUnderThePointerGivesZero) {
    WheelTable table = builtWheel();
    for (int offset : {-1, 0, 1, 2}) {
        // 0 is also what spinDraw returns as the candidate when nothing is covered, so that result
        // can be passed on and names no pocket.
        EXPECT_EQ(getStopNo(table, 0, offset, 0), 0) << "no candidate, offset " << offset;
        EXPECT_EQ(getStopNo(table, 19, offset, 1), 0) << "no such number, offset " << offset;
        EXPECT_EQ(getStopNo(WheelTable(), 1, offset, 0), 0) << "empty table";
    }
    // Positions run from 10 to 350 in steps of 20, so 0 cannot be mistaken for the place of a
    // pocket.
    EXPECT_EQ(pocketPos(table, 19), 0);
    EXPECT_EQ(pocketPos(table, 16), 330);
}
