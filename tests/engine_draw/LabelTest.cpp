// Label measurement and letters, with no renderer at all.
#include <gtest/gtest.h>

#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace draw_test {
namespace {

constexpr const char* kFont = "fonts/DuvedaRazir.ttf";

// harness_ is a member, so it is built before SetUp touches the director. No renderer is set on
// it, so whatever passes here works from the fonts alone.
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->setContentScaleFactor(2); }
    testing_support::Harness harness_;
};

// Sizes are in design units even though the content scale is 2: a kana at size 20 measures 20
// wide, not 40. The tolerances leave room for rounding to pixels.
TEST_F(LabelTest, MeasuresFromFontMetricsWithoutARenderer) {
    ASSERT_EQ(Director::getInstance()->getRenderer(), nullptr);
    Label* one = Label::createWithTTF("あ", kFont, 20);
    Label* three = Label::createWithTTF("あいう", kFont, 20);
    ASSERT_TRUE(one && three);
    EXPECT_NEAR(one->getContentSize().width, 20, 1.0);  // a full-width kana is one em
    EXPECT_NEAR(three->getContentSize().width, 60, 1.5);
    EXPECT_GE(one->getContentSize().height, 20);
    EXPECT_LT(one->getContentSize().height, 32);

    Label* twoLines = Label::createWithTTF("あ\nい", kFont, 20);
    EXPECT_EQ(twoLines->getStringNumLines(), 2);
    // Line height is the same for each line, so two lines are twice as high as one.
    EXPECT_NEAR(twoLines->getContentSize().height, 2 * one->getContentSize().height, 1.0);

    Label* outlined = Label::createWithTTF("あ", kFont, 20);
    outlined->enableOutline({0, 0, 0, 255}, 2);
    // The outline adds its 2 units on both sides: 20 + 2 * 2 = 24.
    EXPECT_NEAR(outlined->getContentSize().width, one->getContentSize().width + 4, 0.6);

    // A font that cannot be found gives no label at all, while empty text gives a usable label of
    // size zero. Callers have to check for null only because of the first.
    EXPECT_EQ(Label::createWithTTF("x", "fonts/missing.ttf", 20), nullptr);
    Label* empty = Label::createWithTTF("", kFont, 20);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
}

TEST_F(LabelTest, WrapsAtTheMaximumLineWidthAndKeepsFixedDimensions) {
    Label* label = Label::createWithTTF("かきくけこさしすせそ", kFont, 10);
    label->setMaxLineWidth(45);
    // Four kana take 40 of the 45 units and a fifth would need 50, so ten kana fall into lines of
    // 4, 4 and 2.
    EXPECT_EQ(label->getStringNumLines(), 3);  // four a line, Japanese breaks anywhere
    EXPECT_LE(label->getContentSize().width, 45);

    Label* words = Label::createWithTTF("pay the debt", kFont, 10);
    words->setMaxLineWidth(40);
    EXPECT_EQ(words->getStringNumLines(), 2);  // "pay the" / "debt": words stay whole

    Label* boxed = Label::createWithTTF("かきくけこ", kFont, 10, Size(30, 50), TextHAlignment::CENTER,
                                        TextVAlignment::CENTER);
    // With fixed dimensions the content size is the box, whatever the text needs. Its width still
    // wraps the text: three kana fit in 30 units, so five make two lines.
    EXPECT_EQ(boxed->getContentSize(), Size(30, 50));
    EXPECT_EQ(boxed->getStringNumLines(), 2);

    // Punctuation does not start a line.
    Label* punct = Label::createWithTTF("かきくけ。", kFont, 10);
    // Four kana fill 40 of the 41 units, which leaves no room for the full stop. It must stay on
    // the first line all the same, past the limit.
    punct->setMaxLineWidth(41);
    EXPECT_EQ(punct->getStringNumLines(), 1);
}

// The two known names must lead to different font files. A name nobody knows still gives a label,
// and it measures the same as the W3 one, so text is never lost over a font name.
TEST_F(LabelTest, SystemFontNamesMapToInstalledFaces) {
    Label* bold = Label::createWithSystemFont("借金", "HiraKakuProN-W6", 16);
    Label* regular = Label::createWithSystemFont("借金", "HiraKakuProN-W3", 16);
    Label* unknown = Label::createWithSystemFont("借金", "NoSuchFont-W9", 16);
    ASSERT_TRUE(bold && regular && unknown);
    EXPECT_NEAR(bold->getContentSize().width, 32, 1.0);
    EXPECT_EQ(unknown->getContentSize(), regular->getContentSize());
    EXPECT_NE(FontLibrary::getInstance()->resolveSystemFont("HiraKakuProN-W6").path,
              FontLibrary::getInstance()->resolveSystemFont("HiraKakuProN-W3").path);
}

// The system font size is kept apart from the size of a TTF label: created at 16, it still reports
// 12. Only a label made with a system font takes it from its creation.
TEST_F(LabelTest, SystemFontSizeIsTwelveUntilSet) {
    Label* ttf = Label::createWithTTF("借金", kFont, 16);
    ASSERT_TRUE(ttf);
    EXPECT_EQ(ttf->getSystemFontSize(), 12);
    ttf->setSystemFontSize(20);
    EXPECT_EQ(ttf->getSystemFontSize(), 20);
    Label* system = Label::createWithSystemFont("借金", "HiraKakuProN-W3", 16);
    ASSERT_TRUE(system);
    EXPECT_EQ(system->getSystemFontSize(), 16);
}

struct LetterCase {
    const char* text;
    // Counts characters from 0, not bytes, and a line break takes an index too.
    int index;
    bool hasNode;
};

// LabelTest already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class LabelLetterTest : public LabelTest, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(LabelLetterTest, IndexIsTheUtf8CharacterAndBlanksHaveNoNode) {
    const LetterCase& c = GetParam();
    Label* label = Label::createWithTTF(c.text, kFont, 12);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLetter(c.index) != nullptr, c.hasNode) << c.text << " [" << c.index << "]";
}

// In the text with a line break, index 2 is the break and 3 the first character after it. The wide
// space counts as blank like the plain one. Index 3 of the yen text is its last character,
// although that one starts at byte 8; 4 is past the end and, like -1, gives null.
INSTANTIATE_TEST_SUITE_P(Letters, LabelLetterTest,
                         ::testing::Values(LetterCase{"a b", 0, true}, LetterCase{"a b", 1, false},
                                           LetterCase{"a b", 2, true}, LetterCase{"a b", 3, false},
                                           LetterCase{"a b", -1, false}, LetterCase{"借金\n返済", 2, false},
                                           LetterCase{"借金\n返済", 3, true}, LetterCase{"借　金", 1, false},
                                           LetterCase{"￥¥！Ⅱ", 3, true}, LetterCase{"￥¥！Ⅱ", 4, false}));

// A letter's position is the centre of its glyph cell in the label: the second kana spans x 20 to
// 40, so it sits at 30, and the one starting the next line at 10. Index 2 is the line break, which
// is why the third kana is 3.
TEST_F(LabelTest, LetterSitsOverItsGlyphAndFollowsRelayout) {
    Label* label = Label::createWithTTF("あい\nう", kFont, 20);
    Sprite* second = label->getLetter(1);
    Sprite* third = label->getLetter(3);
    ASSERT_TRUE(second && third);
    EXPECT_EQ(second->getParent(), label);
    EXPECT_NEAR(second->getPositionX(), 30, 1.0);
    EXPECT_GT(second->getPositionY(), third->getPositionY());  // first line above the second
    EXPECT_NEAR(third->getPositionX(), 10, 1.0);
    label->setString("かき");  // new text: old letters go
    // Letters are made when asked for, so right after the change there are none, and getLetter
    // makes a new one for the new text. The pointers taken before setString belong to the old text
    // and are not used again.
    EXPECT_EQ(label->getChildrenCount(), 0u);
    EXPECT_NE(label->getLetter(1), nullptr);
}

// The painted rect bounds the ink and may be smaller than the content size or reach outside it, so
// code that needs to know where glyphs are drawn cannot rely on the box.
TEST_F(LabelTest, PaintedRectHoldsTheGlyphsWhereverTheyFallAgainstTheBox) {
    Label* free = Label::createWithTTF("あいう", kFont, 20);
    const Rect tight = free->getPaintedRect();
    EXPECT_GT(tight.size.width, 50);
    EXPECT_LE(tight.getMaxX(), free->getContentSize().width + 0.5f);
    EXPECT_LT(tight.size.height, free->getContentSize().height);  // ink, not the line height

    // Centred in a box far larger than the text: the ink stays in the middle.
    Label* boxed = Label::createWithTTF("あいう", kFont, 20, {200, 100}, TextHAlignment::CENTER,
                                        TextVAlignment::CENTER);
    const Rect inBox = boxed->getPaintedRect();
    EXPECT_NEAR(inBox.getMidX(), 100, 1.5);
    // The height gets more tolerance than the width, because ink is not evenly spread between the
    // top and bottom of a line.
    EXPECT_NEAR(inBox.getMidY(), 50, 3);
    EXPECT_NEAR(inBox.size.width, tight.size.width, 1);

    // A box too low for two lines: the glyphs run out past its top and bottom.
    Label* low = Label::createWithTTF("あ\nい", kFont, 20, {100, 10}, TextHAlignment::LEFT,
                                      TextVAlignment::CENTER);
    // Two lines are at least 40 units high. Centred on the box's middle at 5 they reach from -15
    // to 25 or further, so the ink passes -5 and 15 even with some blank margin.
    EXPECT_LT(low->getPaintedRect().getMinY(), -5);
    EXPECT_GT(low->getPaintedRect().getMaxY(), 15);
    // A space takes up width but leaves no ink, so the rect is empty though the text is not.
    EXPECT_EQ(Label::createWithTTF(" ", kFont, 20)->getPaintedRect().size, Size(0, 0));
}

}  // namespace
}  // namespace draw_test
