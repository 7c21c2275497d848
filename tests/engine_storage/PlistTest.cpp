/*
 * Proves that the plist writer and reader agree, and that broken input fails in one defined way.
 * Good input is checked by comparing whole maps after a trip through memory, through a file or
 * from hand-written text, so a changed type counts as a failure just like a changed character. Bad
 * input must make Plist::parse return false with an empty map. One sample map feeds both round
 * trips and is also the raw material for the random damage at the end.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "tests/engine_storage/TempDir.h"

using namespace engine;

namespace engine {
// Readable failure output: the plist text of a map, the type and text of a value.
void PrintTo(const ValueMap& map, std::ostream* os) {
    *os << Plist::write(map);
}
void PrintTo(const Value& value, std::ostream* os) {
    *os << "type " << int(value.getType()) << " \"" << value.asString() << "\"";
}
}  // namespace engine

namespace {

ValueMap sampleMap() {
    ValueMap inner;
    inner["count"] = 3;
    inner["list"] = ValueVector{Value("a"), Value(ValueVector{Value(1), Value(2.5)}), Value(false)};
    ValueMap map;
    // Ends in text that already looks escaped. The writer must escape that ampersand once more, or
    // reading back would shorten it to a plain ampersand.
    map["escapes"] = "<tag attr=\"x\" other='y'> & </tag> &amp;";
    map["japanese"] = "借金を返す父親、あと１２３万円！";
    map["spaces"] = "  leading and trailing  ";
    map["blank"] = " ";
    map["empty"] = "";
    // XML parsers commonly turn \r\n into \n, and \x01 is not a legal XML 1.0 character, so both
    // need special treatment to come back unchanged.
    map["lines"] = "one\ntwo\tthree\r\nfour\x01";
    // Written as a subtraction because 2147483648 does not fit an int, so a plain -2147483648
    // would have a wider type.
    map["int"] = -2147483647 - 1;
    map["real"] = 0.1;
    map["yes"] = true;
    map["no"] = false;
    map["nested"] = inner;
    map["emptyArray"] = ValueVector{};
    map["emptyDict"] = ValueMap{};
    map["key <&> \"quoted\""] = "odd key";
    return map;
}

}  // namespace

TEST(Plist, RoundTripKeepsTypesEscapesAndNesting) {
    const ValueMap map = sampleMap();
    const std::string xml = Plist::write(map);
    // A writer and a reader that both ignored escaping could still agree with each other, so the
    // raw text is searched as well.
    EXPECT_NE(xml.find("&lt;tag"), std::string::npos) << xml;
    EXPECT_NE(xml.find("&amp;amp;"), std::string::npos) << xml;

    ValueMap back;
    std::string error;
    ASSERT_TRUE(Plist::parse(xml, back, error)) << error;
    EXPECT_EQ(back, map);
    EXPECT_EQ(
        back["nested"].asValueMap().at("list").asValueVector()[1].asValueVector()[1].getType(),
        Value::Type::Double);
}

TEST(Plist, FileRoundTripThroughFileUtils) {
    TempDir dir;
    FileUtils* files = FileUtils::getInstance();
    const ValueMap map = sampleMap();
    ASSERT_TRUE(files->writeValueMapToFile(map, dir / "reward.svd"));
    EXPECT_EQ(files->getValueMapFromFile(dir / "reward.svd"), map);
    EXPECT_TRUE(files->getValueMapFromFile(dir / "missing.svd").empty());
}

TEST(Plist, ReadsHandWrittenDocuments) {
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
  <dict>
    <key>listArray</key>
    <array>
      <string>jp.example.one</string>
      <string>jp.example.two</string>
    </array>
    <key>big</key><integer>99999999999</integer>
    <key>plus</key><integer>+7</integer>
    <key>real</key><real>2.5e3</real>
    <key>cdata</key><string><![CDATA[a<b]]></string>
  </dict>
</plist>)";
    const ValueMap map = FileUtils::getInstance()->getValueMapFromData(xml);
    ASSERT_EQ(map.at("listArray").asValueVector().size(), 2u);
    EXPECT_EQ(map.at("listArray").asValueVector()[1].asString(), "jp.example.two");
    // 99999999999 is above the int maximum of 2147483647, so the integer element becomes a Double
    // instead of wrapping.
    EXPECT_EQ(map.at("big").getType(), Value::Type::Double);
    EXPECT_DOUBLE_EQ(map.at("big").asDouble(), 99999999999.0);
    EXPECT_EQ(map.at("plus"), Value(7));
    EXPECT_EQ(map.at("real"), Value(2500.0));
    EXPECT_EQ(map.at("cdata").asString(), "a<b");
    // A bare root dictionary is accepted too.
    EXPECT_EQ(FileUtils::getInstance()->getValueMapFromData("<dict><key>a</key><true/></dict>"),
              (ValueMap{{"a", Value(true)}}));
}

class MalformedPlist : public ::testing::TestWithParam<std::string> {};

TEST_P(MalformedPlist, GivesAnEmptyMap) {
    // The old entry must be gone after the failure, which shows that parse clears its output
    // rather than leaving earlier data in place.
    ValueMap map{{"stale", Value(1)}};
    std::string error;
    EXPECT_FALSE(Plist::parse(GetParam(), map, error));
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromData(GetParam()).empty());
}

// The nan and inf rows use spellings that C number parsing accepts but this reader must refuse,
// even inside an array under a bare root dictionary.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedPlist,
                         ::testing::Values("", "not xml at all",
                                           "<plist><dict><key>a</key><string>x</dict></plist>",
                                           "<plist><array><string>x</string></array></plist>",
                                           "<plist><dict><key>a</key></dict></plist>",
                                           "<plist><dict><string>no key</string></dict></plist>",
                                           "<plist><dict><key>a</key><blob/></dict></plist>",
                                           "<plist><dict><key>a</key><string>x</string>",
                                           "<plist></plist>",
                                           "<plist><dict><key>a</key><real>nan</real></dict></plist>",
                                           "<plist><dict><key>a</key><real>-inf</real></dict></plist>",
                                           "<plist><dict><key>a</key><integer>inf</integer></dict></plist>",
                                           "<dict><key>a</key><array><real>NaN</real></array></dict>"));

TEST(Plist, DeepNestingIsRejectedWithoutCrashing) {
    std::string xml = "<plist><dict><key>a</key>";
    // The tags all match, so the nesting depth is what gets refused. A reader that recursed
    // without a limit could run out of stack here.
    const int depth = 100000;
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    xml += "</dict></plist>";
    ValueMap map;
    std::string error;
    EXPECT_FALSE(Plist::parse(xml, map, error));
    EXPECT_TRUE(map.empty());
}

TEST(Plist, MangledDocumentsNeverCrash) {
    // Cut, flipped and spliced copies of a valid document: each parses or fails cleanly.
    const std::string good = Plist::write(sampleMap());
    // The fixed seed gives the same sequence each time, so a failing run can be repeated with the
    // same build.
    std::mt19937 random(20240131);
    constexpr int kRuns = 3000;
    int parsed = 0;
    for (int run = 0; run < kRuns; ++run) {
        std::string xml = good;
        const int edits = 1 + int(random() % 4);
        // An earlier cut can leave nothing, and random() % 0 would be undefined.
        for (int e = 0; e < edits && !xml.empty(); ++e) {
            const size_t at = random() % xml.size();
            switch (random() % 4) {
                case 0:
                    xml.resize(at);
                    break;
                case 1:
                    xml[at] = char(random() % 256);
                    break;
                case 2:
                    xml.erase(at, 1 + random() % 16);
                    break;
                case 3:
                    xml.insert(at, good.substr(random() % good.size(), random() % 64));
                    break;
            }
        }
        ValueMap map;
        std::string error;
        if (Plist::parse(xml, map, error))
            ++parsed;
        else
            EXPECT_TRUE(map.empty());
    }
    // Both bounds keep the loop meaningful: a reader that refused everything or accepted
    // everything would fail one of them.
    EXPECT_GT(parsed, 0);
    EXPECT_LT(parsed, kRuns);
}
