// Text tables from "text/*.csv", the field splitter and the checked text formatter.
#include "StateFixture.h"
#include "engine/base/MissingAsset.h"
#include "state/Util.h"

// Covers three text helpers of Util: loading a CSV table, splitting a line into fields and
// formatting with checked arguments. The table tests use this fixture because they write a CSV
// asset first and then load it by its bare name. The splitter and formatter tests touch no files,
// so they are plain tests that compare results with expected values.
class TextTest : public StateFixture {};

TEST_F(TextTest, TableSkipsHeaderAndBlankLinesAndBreaksAtSlashes) {
    writeAsset("text/roomtext.csv",
               "1,header line is never a text\n"
               "\n"
               "5,今日も/がんばろう\n"
               "\n"
               "12,first,second\n"
               "no comma here\n"
               "  -3,negative key\n"
               "x,no digits\n"
               "5,later line wins\n"
               "\n\n");
    // The four keys are 5, 12, -3 and 0. Key 1 goes with the header, the second 5 replaces the
    // first, "x" reads as 0, and the line without a comma adds no fifth key.
    TextTable table = Util::getText("roomtext");
    EXPECT_EQ(table.size(), 4u);
    EXPECT_FALSE(table.contains(1));
    EXPECT_EQ(table.get(5), "later line wins");
    EXPECT_EQ(table.get(12), "first");
    EXPECT_EQ(table.get(-3), "negative key");
    EXPECT_EQ(table.get(0), "no digits");
    EXPECT_EQ(table.get(99), "");
    EXPECT_FALSE(table.contains(99));
    // This lookup has to come after the contains check above, because it changes the table.
    EXPECT_EQ(table[99], "");
    EXPECT_TRUE(table.contains(99)) << "lookup by [] adds the key";
}

TEST_F(TextTest, SlashBecomesALineBreak) {
    writeAsset("text/titletext.csv", "key,text\n12,今日も/がんばろう\n");
    EXPECT_EQ(Util::getText("titletext")[12], "今日も\nがんばろう");
}

TEST_F(TextTest, WindowsLineEndsStayOnTheText) {
    writeAsset("text/win.csv", "key,text\r\n1,one\r\n2,two\r\n");
    TextTable table = Util::getText("win");
    // Lines are cut at the newline alone, so the carriage return remains the last character of the
    // text.
    EXPECT_EQ(table.get(1), "one\r");
    EXPECT_EQ(table.get(2), "two\r");
}

TEST_F(TextTest, MissingEmptyOrHeaderOnlyFilesGiveEmptyTables) {
    EXPECT_TRUE(Util::getText("absent").empty());
    writeAsset("text/empty.csv", "");
    EXPECT_TRUE(Util::getText("empty").empty());
    writeAsset("text/header.csv", "key,text\n");
    EXPECT_TRUE(Util::getText("header").empty());
}

TEST_F(TextTest, AbsentTablesAndKeysAreReportedMissing) {
    std::vector<std::string> reports;
    // The observer holds a reference to the local list, so it is removed below before that list
    // goes out of scope.
    engine::setMissingAssetObserver([&](engine::AssetKind kind, const std::string& name) {
        if (kind == engine::AssetKind::Text) reports.push_back(name);
    });
    writeAsset("text/roomtext.csv", "key,text\n5,five\n");
    TextTable table = Util::getText("roomtext");
    EXPECT_EQ(table.get(5), "five");
    EXPECT_EQ(table.get(6), "");
    EXPECT_EQ(table[7], "");
    Util::getText("absent");
    engine::setMissingAssetObserver(nullptr);
    // Reports come in call order. A missing key is reported as path and key, through get and []
    // alike; a missing file gives its path only, and the key that was found gives nothing.
    EXPECT_EQ(reports, (std::vector<std::string>{"text/roomtext.csv 6", "text/roomtext.csv 7", "text/absent.csv"}));
}

TEST(Split, FollowsStreamLineReading) {
    struct Case {
        std::string text;
        std::vector<std::string> fields;
    };
    // A separator ends a field and does not open a new one: "a,b," gives two fields, "," gives one
    // empty field, and an empty text gives none.
    const Case cases[] = {
        {"", {}},          {"abc", {"abc"}},     {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}}, {"a,b,", {"a", "b"}}, {",", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Util::split(c.text, ','), c.fields) << c.text;
}

TEST(FormatText, FormatsWhenTheArgumentsFit) {
    EXPECT_EQ(Util::formatText("¥%s を返済", Util::formatNumber(50000)), "¥50,000 を返済");
    EXPECT_EQ(Util::formatText("%d日目 %s", 3, "月曜"), "3日目 月曜");
    EXPECT_EQ(Util::formatText("%05d|%-4d|%+d", 42, 7, 9), "00042|7   |+9");
    // The second value is the largest unsigned 64-bit number, so this line needs a platform where
    // long has 64 bits.
    EXPECT_EQ(Util::formatText("%ld %lu", 5000000000L, 18446744073709551615UL),
              "5000000000 18446744073709551615");
    EXPECT_EQ(Util::formatText("%.2f%%", 12.345), "12.35%");
    EXPECT_EQ(Util::formatText("%x %u", -1, -1), "ffffffff 4294967295");
    // Each star takes an argument of its own: 4 is the width for 7, and 2 is the number of
    // characters taken from "abc".
    EXPECT_EQ(Util::formatText("%*d|%.*s", 4, 7, 2, "abc"), "   7|ab");
    EXPECT_EQ(Util::formatText("100%% off"), "100% off");
    EXPECT_EQ(Util::formatText("%ld", 12), "12") << "integers of any width fit an integer";
    EXPECT_EQ(Util::formatText(std::string("%s"), std::string("名前")), "名前");
}

TEST(FormatText, MismatchGivesTheRawText) {
    struct Case {
        const char* name;
        std::string result;
        const char* raw;
    };
    // The results are computed while the array is built, and the loop only compares them. One bad
    // argument returns the whole format untouched: "%d and %d" with a single 1 does not become a
    // half-filled "1 and".
    const Case cases[] = {
        {"text for %d", Util::formatText("残り%d回", "three"), "残り%d回"},
        {"number for %s", Util::formatText("¥%s", 500), "¥%s"},
        {"int for %f", Util::formatText("%f", 1), "%f"},
        {"double for %d", Util::formatText("%d", 1.5), "%d"},
        {"too few", Util::formatText("%d and %d", 1), "%d and %d"},
        {"too many", Util::formatText("%d", 1, 2), "%d"},
        {"none given", Util::formatText("%s"), "%s"},
        {"null text", Util::formatText("%s", static_cast<const char*>(nullptr)), "%s"},
        {"%n refused", Util::formatText("%n", 1), "%n"},
        {"unknown", Util::formatText("%y", 1), "%y"},
        {"trailing %", Util::formatText("50%", 1), "50%"},
        {"huge width", Util::formatText("%99999d", 1), "%99999d"},
        {"wide text", Util::formatText("%ls", "a"), "%ls"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.raw) << c.name;
}
