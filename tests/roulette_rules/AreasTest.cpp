// Area multipliers and names, chip values, table access, and the chip count entry's checks.
#include <gtest/gtest.h>

#include <string>

#include "casino/roulette/RouletteAreas.h"

using namespace RouletteRules;

// Checks the pure rules behind the board with tables of inputs and expected results, without a
// scene. An area code selects a multiplier and a name by its range, and a table number selects the
// chip value and the clears it needs. The entry's text passes through one check that reads a count
// and then tests it against the maximum, the money and the first game's fixed bet. Cancelling is
// tied to that same bet, so the player cannot get stuck in the entry.
TEST(AreaRate, ByKindOfCode) {
    struct Case {
        int code;
        int rate;
    };
    // The rate goes by range and not by a list of valid codes: 0 to 19 pay 18, 20 to 29 pay 6, 30
    // to 39 pay 3, and from 40 on 2. The edges 19, 20, 29, 30, 39 and 40 pin the limits.
    const Case cases[] = {
        {1, 18},
        {17, 18},
        {18, 18},
        {21, 6},
        {24, 6},
        {26, 6},
        {31, 3},
        {33, 3},
        {41, 2},
        {42, 2},
        // codes no board area has: a computer bet's ranges, 2 from 50
        {0, 18},
        {19, 18},
        {20, 6},
        {29, 6},
        {30, 3},
        {39, 3},
        {40, 2},
        {49, 2},
        {50, 2},
        {99, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(areaRate(c.code), c.rate) << c.code;
}

TEST(AreaName, NumbersColumnsRowsColours) {
    struct Case {
        int code;
        const char* name;
    };
    // Codes inside a range but without an area take the first name of that range, so 27 reads as
    // I, 34 as A and 43 as RED. From 50 on the name is empty, although the rate there is still 2.
    const Case cases[] = {
        {0, "0"},  // the pocket of a destroyed ball
        {1, "1"},    {17, "17"},  {18, "18"},  {19, "19"}, {21, "I"}, {22, "Ⅱ"},   {23, "Ⅲ"},
        {24, "Ⅳ"},   {25, "Ⅴ"},   {26, "Ⅵ"},   {20, "I"},  {27, "I"}, {29, "I"},   {31, "A"},
        {32, "B"},   {33, "C"},   {30, "A"},   {34, "A"},  {39, "A"}, {41, "RED"}, {42, "BLACK"},
        {40, "RED"}, {43, "RED"}, {49, "RED"}, {50, ""},   {120, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(areaName(c.code), c.name) << c.code;
    // The Latin letter and the Roman numeral one look alike on screen, so the bytes are compared
    // to catch a swap that the table above would hide from a reader.
    EXPECT_EQ(areaName(21), "\x49") << "column I is the Latin letter";
    EXPECT_EQ(areaName(22), "\xE2\x85\xA1") << "column II is U+2161";
}

TEST(Tables, ChipValueAndClearsNeeded) {
    struct Case {
        int table;
        int chipValue;
        int clears;
    };
    // Table numbers outside 1 to 3 fall back to the values of table 1.
    const Case cases[] = {{1, 500, 0}, {2, 5000, 2}, {3, 50000, 5}, {0, 500, 0}, {4, 500, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(chipValue(c.table), c.chipValue) << c.table;
        EXPECT_EQ(requiredClears(c.table), c.clears) << c.table;
    }
}

TEST(Tables, OpeningAndEntryPass) {
    struct Case {
        int table;
        int clears;
        int passes;
        bool open;
        bool passOffered;
    };
    // A pass is offered only for a shut table whose predecessor is open, and only if the player
    // has one. Table 2 therefore gets the offer from 0 clears, table 3 from 2 to 4 clears; at 5 it
    // is open and the offer ends.
    const Case cases[] = {
        {1, 0, 0, true, false}, {2, 0, 2, false, true},  {3, 0, 2, false, false},
        {2, 1, 1, false, true}, {3, 1, 1, false, false}, {2, 1, 0, false, false},
        {2, 2, 1, true, false}, {2, 3, 0, true, false},  {3, 3, 0, false, false},
        {3, 2, 1, false, true}, {3, 4, 1, false, true},  {3, 5, 1, true, false},
        {2, 5, 0, true, false}, {3, 9, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "table " << c.table << " clears " << c.clears);
        // The last argument is the item armed for use; 0 means none, so only the clears decide
        // here. Owning passes does not open a table by itself.
        EXPECT_EQ(isTableOpen(c.table, c.clears, 0), c.open);
        EXPECT_EQ(isPassOffered(c.table, c.clears, c.passes), c.passOffered);
    }
    EXPECT_TRUE(isTableOpen(3, 0, kEntryPassItem)) << "an armed pass opens any table";
    // Another item number must not work as a pass.
    EXPECT_FALSE(isTableOpen(3, 0, 4));
}

TEST(CheckChipCount, RefusalsAndReadings) {
    struct Case {
        const char* text;
        int error;
        int count;
    };
    // Table 1 (500 yen a chip) with 100,000 yen, after the first game.
    const Case cases[] = {
        {"", kErrorNotACount, 0},
        {"   ", kErrorNotACount, 0},
        {" \t\r\n", kErrorNotACount, 0},
        {"-5", kErrorNotACount, 0},
        {"+5", kErrorNotACount, 0},
        {"a", kErrorNotACount, 0},
        {"5a", kErrorNotACount, 0},
        {"１０", kErrorNotACount, 0},  // full-width digits are no digits
        {"7\n7", kErrorNotACount, 0},  // a line break inside is no blank
        {"0", kErrorNotACount, 0},
        {"00", kErrorNotACount, 0},
        {"0 5", kErrorNotACount, 0},
        {"123456", kErrorTooLong, 0},
        {"000010", kErrorTooLong, 0},
        {"51", kErrorOverMaximum, 51},
        {"99999", kErrorOverMaximum, 99999},
        {"50", 0, 50},
        {"1", 0, 1},
        {"  7 ", 0, 7},
        {"\t7\n", 0, 7},
        {"7 7", 0, 7},
        {"5 0", 0, 5},
        {"00010", 0, 10},
    };
    for (const Case& c : cases) {
        // With 100,000 yen even the full 50 chips cost only 25,000, so neither money nor the first
        // game can be the cause of a refusal in this table.
        ChipCountCheck check = checkChipCount(c.text, kMaxChips, 500, 100000, false);
        EXPECT_EQ(check.error, c.error) << '"' << c.text << '"';
        // Reading skips leading blanks and ends at the first blank after the digits, so "5 0"
        // gives 5 and "0 5" gives a refused 0. The length limit goes by digits and not by value:
        // "000010" is too long while "00010" is 10.
        EXPECT_EQ(check.count, c.count) << '"' << c.text << '"';
        // A count over the maximum is still reported, 51 for example, but marked as out of range,
        // and texts without a usable count report 0.
        EXPECT_EQ(check.inRange, c.count >= 1 && c.count <= kMaxChips) << '"' << c.text << '"';
    }
}

TEST(CheckChipCount, MoneyAndFirstGame) {
    struct Case {
        const char* text;
        int chipValue;
        int money;
        bool firstGame;
        int error;
    };
    // The rows fix the order of the checks: maximum, then money, then the first game's count of
    // ten. In the last row 51 chips would cost 25,500 of 30,000 yen, so money is no obstacle and
    // the maximum must answer before the tutorial rule does.
    const Case cases[] = {
        {"10", 500, 5000, false, 0},  // the stake equals the money
        {"10", 500, 4999, false, kErrorOverMoney},
        {"50", 50000, 2500000, false, 0},
        {"50", 50000, 2499999, false, kErrorOverMoney},
        {"9", 500, 30000, true, kErrorTutorialCount},
        {"11", 500, 30000, true, kErrorTutorialCount},
        {"10", 500, 30000, true, 0},
        {"10", 500, 4999, true, kErrorOverMoney},  // money is checked first
        {"51", 500, 30000, true, kErrorOverMaximum},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkChipCount(c.text, kMaxChips, c.chipValue, c.money, c.firstGame).error,
                  c.error)
            << c.text << " at " << c.chipValue << " with " << c.money;
    }
}

TEST(CheckChipCount, CountRefusedForMoneyStillTakesTheBox) {
    // Twelve chips of 5,000 yen cost 60,000 and the player has 50,000. The number itself is valid,
    // so it comes back with the error.
    ChipCountCheck check = checkChipCount("12", kMaxChips, 5000, 50000, false);
    EXPECT_EQ(check.error, kErrorOverMoney);
    EXPECT_EQ(check.count, 12);
    EXPECT_TRUE(check.inRange);
}

// During the first game only 10 chips pass: cancel must close when 10 cannot be paid.
TEST(CanCancelChipEntry, FirstGameOnlyWhenTenChipsAreTooDear) {
    // After the first game cancelling is possible whatever the money, even with none.
    EXPECT_TRUE(canCancelChipEntry(false, 500, 30000));
    EXPECT_TRUE(canCancelChipEntry(false, 500, 0));
    EXPECT_FALSE(canCancelChipEntry(true, 500, 30000));
    // Ten chips at 500 yen cost exactly 5,000, which can still be paid, so the entry stays
    // compulsory; one yen less frees the player.
    EXPECT_FALSE(canCancelChipEntry(true, 500, 5000));
    EXPECT_TRUE(canCancelChipEntry(true, 500, 4999));
    EXPECT_TRUE(canCancelChipEntry(true, 50000, 499999));
}
