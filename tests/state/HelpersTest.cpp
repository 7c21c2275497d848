// Number, UTF-8, random and date helpers.
#include <climits>
#include <set>

#include "StateFixture.h"
#include "state/Util.h"

// Only the date and clock cases need the fixture: its TearDown resets the clock they pin.
class HelpersTest : public StateFixture {};

TEST(FormatNumber, GroupsDigitsByThree) {
    struct Case {
        int value;
        const char* text;
    };
    // Zeros inside a group are kept, so 1001 gives "1,001". INT_MIN has no positive int
    // counterpart, so a formatter that negates in int overflows on the last row.
    const Case cases[] = {
        {0, "0"},
        {100, "100"},
        {999, "999"},
        {1000, "1,000"},
        {1001, "1,001"},
        {10000, "10,000"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {INT_MAX, "2,147,483,647"},
        {-5, "-5"},
        {-1500, "-1,500"},
        {-1000001, "-1,000,001"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const Case& c : cases) EXPECT_EQ(Util::formatNumber(c.value), c.text) << c.value;
}

TEST(StrlenUtf8, CountsCharactersNotBytes) {
    struct Case {
        const char* text;
        int count;
    };
    // The first mark and "abc" are separate literals because a hex escape takes every hex digit
    // after it, and a, b and c are hex digits.
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xEF\xBB\xBF"
         "abc",
         3},  // byte-order mark skipped
        {"\xEF\xBB\xBF", 0},
        {"しょみん", 4},
        {"¥500", 4},
        {"a\xF0\x9F\x8E\xB0", 2},  // four-byte character
        {"\x80\x80z", 3},          // stray continuation bytes count one each
        {"\xE3\x81", 1},           // cut short at the end
        {"ab\xEF\xBB\xBF", 3},     // a mark inside the text is a character
    };
    for (const Case& c : cases) EXPECT_EQ(Util::strlen_utf8(c.text), c.count) << c.text;
    EXPECT_EQ(Util::strlen_utf8(nullptr), 0);
}

TEST(GetOneChara, SplitsIntoUtf8Characters) {
    struct Case {
        std::string text;
        std::vector<std::string> letters;
    };
    // In each row the pieces joined together give back the input. A stray byte swallows its
    // neighbour here, while strlen_utf8 counts the two apart.
    const Case cases[] = {
        {"", {}},
        {"aあ", {"a", "あ"}},
        {"[¥1,000]", {"[", "¥", "1", ",", "0", "0", "0", "]"}},
        {"\xEF\xBB\xBFx", {"\xEF\xBB\xBF", "x"}},  // no mark rule here
        {"\xF0\x9F\x8E\xB0!", {"\xF0\x9F\x8E\xB0", "!"}},
        {"\x80z", {"\x80z"}},              // a stray byte takes two
        {"x\xE3\x81", {"x", "\xE3\x81"}},  // cut short at the end
    };
    for (const Case& c : cases) EXPECT_EQ(Util::getOneChara(c.text), c.letters) << c.text;
}

TEST(Trim, DropsOuterBlanksOnly) {
    EXPECT_EQ(Util::trim("  a b  "), "a b");
    EXPECT_EQ(Util::trim("\ta b\n"), "a b");
    EXPECT_EQ(Util::trim("\r\v a b"), "a b");
    EXPECT_EQ(Util::trim("   "), "");
    EXPECT_EQ(Util::trim(""), "");
    // isspace() accepts a form feed, so trim cannot simply be built on it.
    EXPECT_EQ(Util::trim("\fa\f"), "\fa\f") << "a form feed is no blank";
}

TEST(StrReplace, ReplacesEveryOccurrenceOnce) {
    std::string text = "a/b/c";
    Util::strReplace(text, "/", "\n");
    EXPECT_EQ(text, "a\nb\nc");
    // The replacement contains the search text, so the scan has to resume after the inserted "//"
    // or it would never end.
    text = "x/y";
    Util::strReplace(text, "/", "//");
    EXPECT_EQ(text, "x//y");
    // An empty search text matches at every position; it must leave the text alone.
    Util::strReplace(text, "", "z");
    EXPECT_EQ(text, "x//y");
}

TEST(GetRand, SeededDrawsRepeatAndCoverTheRange) {
    Util::seedRand(1234);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Util::getRand(0, 100));
    Util::seedRand(1234);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Util::getRand(0, 100), first[i]);

    std::set<int> seen;
    // With three equally likely values, 300 draws practically cannot miss one.
    for (int i = 0; i < 300; ++i) {
        int v = Util::getRand(0, 2);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Util::getRand(1, 1), 1);
    // Bounds in the wrong order still give a value between them.
    int swapped = Util::getRand(5, 3);
    EXPECT_TRUE(swapped >= 3 && swapped <= 5);
}

TEST_F(HelpersTest, DateIntegerCrossesMonthsAndYears) {
    pinLocal(2024, 1, 31);
    EXPECT_EQ(Util::getDateInteger(0), 20240131);
    EXPECT_EQ(Util::getDateInteger(1), 20240201);
    pinLocal(2024, 1, 1);
    EXPECT_EQ(Util::getDateInteger(-1), 20231231);
    pinLocal(2024, 2, 28);
    EXPECT_EQ(Util::getDateInteger(1), 20240229);
    // The date has to be the local one: east of Greenwich, 00:05 on the 28th is still the 27th in
    // UTC.
    pinLocal(2024, 2, 28, 0, 5);  // just after midnight
    EXPECT_EQ(Util::getDateInteger(0), 20240228);
}

TEST_F(HelpersTest, PastTimeCheckMeasuresFromThePinnedClock) {
    time_t now = pinLocal(2024, 3, 10, 12, 0);
    EXPECT_EQ(Util::getSystemCurrentTimeSec(), int(now));
    EXPECT_EQ(Util::pastTimeCheck(""), 0);
    // The result is now minus the given time: 12:00 less 13:00 is -3600, so a future time is
    // negative.
    EXPECT_NEAR(Util::pastTimeCheck("2024-03-10 13:00:00"), -3600, 1);
    EXPECT_NEAR(Util::pastTimeCheck("2024-03-10 11:59:30"), 30, 1);
    EXPECT_GE(Util::pastTimeCheck("no date"), 0) << "a text without a date counts as passed";
}
