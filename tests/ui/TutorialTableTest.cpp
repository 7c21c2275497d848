// The tutorial table through the window: the button id each row stores, the texts it
// queues in order and its closing; names that match no row; every key has our text.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "state/Util.h"
#include "tests/ui/KitFixture.h"
#include "ui/MessageLayer.h"
#include "ui/TutorialTable.h"

using namespace engine;

namespace {

// Checks the tutorial table from two sides. The parameterised test plays single tutorials through
// a MessageLayer, tapping from text to text and comparing what was shown, while the plain tests
// read the rows directly for their order, their counts and the presence of each text.
constexpr int kStoredBefore = 9;  // an id no row stores

struct TableCase {
    const char* name;
    // Equals kStoredBefore where the tutorial leaves the stored id alone.
    int storedAfter;        // the button id stored once the tutorial has started
    std::vector<int> keys;  // the texts shown, in order
};

std::ostream& operator<<(std::ostream& out, const TableCase& c) {
    return out << c.name;
}

class TutorialTableTest : public KitFixture, public ::testing::WithParamInterface<TableCase> {};

TEST_P(TutorialTableTest, StoresItsButtonQueuesItsTextsAndCloses) {
    const TableCase& c = GetParam();
    // A marker value: 0 would not do, because tutorial20 and tutorial24 store 0 themselves.
    Util::setOnlyButton(kStoredBefore);
    MessageLayer* message = MessageLayer::create();
    message->setTutorial(c.name);
    // Checked before the message joins the layer, so setTutorial alone must have stored the id.
    EXPECT_EQ(storedButtonId(), c.storedAfter);
    layer->addChild(message);
    message->setPosition(160, 284);

    std::vector<std::string> shown;
    // The bound allows one pass too many: with two keys, a message that fails to close yields a
    // third entry, so the comparison fails instead of the loop running on.
    while (!message->isClosing() && shown.size() <= c.keys.size()) {
        shown.push_back(message->shownText());
        harness->advance(0.8f);
        harness->tap(Vec2{160, 284});
    }
    std::vector<std::string> expected;
    for (int key : c.keys) expected.push_back(text("messagetext", key));
    if (expected.empty()) {
        EXPECT_TRUE(shown.empty());
    } else {
        EXPECT_EQ(shown, expected);
    }
    EXPECT_TRUE(message->isClosing());
    // Once closed, the message must also remove itself from the layer.
    harness->advance(0.6f);
    EXPECT_TRUE(layer->getChildren().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TutorialTableTest,
    ::testing::Values(
        TableCase{"tutorial1", 3, {1, 2}}, TableCase{"tutorial8", kStoredBefore, {20, 21}},
        TableCase{"tutorial20", 0, {50, 51, 52}}, TableCase{"tutorial24", 0, {58, 60, 61}},
        TableCase{"tutorial39", kStoredBefore, {112, 113, 114, 115, 116}},
        TableCase{"tutorial13", kStoredBefore, {}}, TableCase{"tutorial36", kStoredBefore, {}},
        TableCase{"tutorial40", kStoredBefore, {}}, TableCase{"Tutorial1", kStoredBefore, {}},
        TableCase{"tutorial01", kStoredBefore, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TutorialTableRows, ThirtyNineRowsInOrderWithTheirTextCount) {
    const auto& rows = TutorialTable::rows();
    ASSERT_EQ(rows.size(), 39u);
    size_t texts = 0;
    std::set<int> keys;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, "tutorial" + std::to_string(i + 1));
        // A row closes by itself exactly when it has texts.
        EXPECT_EQ(rows[i].closesAfterLast, !rows[i].keys.empty()) << rows[i].name;
        texts += rows[i].keys.size();
        keys.insert(rows[i].keys.begin(), rows[i].keys.end());
    }
    EXPECT_EQ(texts, 118u);
    // Keys 1 to 116 without 59 make 115, so no other key is unused; 118 uses mean some texts serve
    // more than once.
    EXPECT_EQ(keys.size(), 115u);
    EXPECT_EQ(*keys.begin(), 1);
    EXPECT_EQ(*keys.rbegin(), 116);
    EXPECT_EQ(keys.count(59), 0u);
}

using TutorialTextTest = KitFixture;

TEST_F(TutorialTextTest, EveryKeyOfEveryRowHasOurText) {
    const TextTable texts = Util::getText("messagetext");
    for (const TutorialRow& row : TutorialTable::rows())
        for (int key : row.keys) EXPECT_FALSE(texts.get(key).empty()) << row.name << " key " << key;
}

}  // namespace
