// Building the room: its two modes, the due amount, the tutorial rooms, and the family,
// props and rain by life level.
#include <gtest/gtest.h>

#include "economy/ItemSelectLayer.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "room/RoomFigures.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "tests/room/RoomFixture.h"
#include "ui/MessageLayer.h"

using namespace engine;

namespace {

// Looks at direct children only and keeps their order; subclasses of T match too, and a null
// parent gives an empty list.
template <typename T>
std::vector<T*> childrenOf(Node* parent) {
    std::vector<T*> found;
    if (!parent) return found;
    for (Node* child : parent->getChildren())
        if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    return found;
}

}  // namespace

class RoomBuildTest : public RoomFixture {
protected:
    // Null when no message window hangs directly on the background, which the tests read as no
    // tutorial being shown.
    MessageLayer* tutorialWindow() const {
        auto windows = childrenOf<MessageLayer>(background());
        return windows.empty() ? nullptr : windows.front();
    }
    // The arrows on the room layer (the tutorial rooms').
    std::vector<Sprite*> sceneArrows() const {
        // Picked by depth 17 alone, so another sprite placed at that depth on the room layer would
        // be counted as an arrow.
        std::vector<Sprite*> arrows;
        for (Sprite* sprite : childrenOf<Sprite>(room()))
            if (sprite->getLocalZOrder() == 17) arrows.push_back(sprite);
        return arrows;
    }
};

// Both flags are one-shot: building a room consumes them, so the second room, built without
// setting anything, comes out in normal mode.
TEST_F(RoomBuildTest, TheFlagsAreClearedSoTheNextRoomIsNormal) {
    store()->setBoolForKey("isHensai", true);
    store()->setBoolForKey("isAllHensai", true);
    RoomScene* first = buildRoom();
    EXPECT_TRUE(first->isHensaiMode());
    EXPECT_TRUE(first->isAllHensai());
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kRoomRepayment);
    // Reading with a default of true makes the check strict: the key has to hold a stored false,
    // since a missing one would read as true.
    EXPECT_FALSE(store()->getBoolForKey("isHensai", true));
    EXPECT_FALSE(store()->getBoolForKey("isAllHensai", true));
    RoomScene* second = buildRoom();
    EXPECT_FALSE(second->isHensaiMode());
    EXPECT_FALSE(second->isAllHensai());
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kRoom);
}

TEST_F(RoomBuildTest, RepaymentModeKeepsTheColumnOfItemOneAndSkipsEveryTutorial) {
    // The fixture marks these as seen; undoing that leaves repayment mode as the only reason for
    // the tutorials to stay away.
    for (const char* unseen : {"tutorial1", "tutorial15", "tutorial16"})
        Util::setUserDefaultInt(unseen, 0);
    // Both items are owned, so the offered list of just item 1 below comes from the scene's rule
    // and not from an empty stock.
    Util::setUserItem(1, 1);
    Util::setUserItem(2, 1);
    store()->setBoolForKey("isHensai", true);
    RecordingRoom* repayment = buildRecordingRoom();
    EXPECT_EQ(tutorialWindow(), nullptr);
    ASSERT_NE(column(), nullptr);
    EXPECT_EQ(column()->getLocalZOrder(), RoomScene::kColumnZ);
    EXPECT_EQ(ItemSelectLayer::offeredItems(SceneId::kRoomRepayment), std::vector<int>{1});
    EXPECT_GT(column()->getContentSize().height, 0);
    EXPECT_FALSE(room()->getChildByTag(RoomTag::kNavigation)->isVisible());
    EXPECT_FALSE(onBackground(RoomTag::kChild)->isVisible());
    EXPECT_TRUE(onBackground(RoomTag::kWife)->isVisible());
    // No door, no wife talk; the collector's entrance once, after 0.75 s.
    EXPECT_FALSE(room()->isScheduled(RoomScene::kVisitorTimerKey));
    EXPECT_FALSE(room()->isScheduled(RoomScene::kWifeTalkTimerKey));
    // The steps bracket the 0.75 s delay: nothing by 0.7 s, one call by 0.8 s, and still one after
    // two more seconds.
    harness->advance(0.7f);
    EXPECT_TRUE(repayment->calls.empty());
    harness->advance(0.1f);
    EXPECT_EQ(repayment->calls, std::vector<std::string>{"startHensaiScene"});
    harness->advance(2);
    EXPECT_EQ(repayment->calls.size(), 1u);
}

// The due amount is the smaller of the month's 50000 and the debt: a debt of 1000000 gives 50000,
// a debt of 12345 gives 12345.
TEST_F(RoomBuildTest, TheDueAmountIsTheMonthsRepaymentAtMostTheDebt) {
    Util::setLevel(5);
    Util::setSyakin(1000000);
    EXPECT_EQ(buildRoom()->getDueAmount(), 50000);
    Util::setSyakin(12345);
    EXPECT_EQ(buildRoom()->getDueAmount(), 12345);
}

TEST_F(RoomBuildTest, TheFirstTutorialRoomsShowTheirArrowAndNothingElse) {
    struct Case {
        const char* unseen;
        float arrowWidths;
    } cases[] = {{"tutorial1", 1.5f}, {"tutorial15", 5.2f}};
    for (const Case& c : cases) {
        // Both are marked seen before one is reopened, so each pass meets exactly one of the two
        // tutorials whatever the previous pass left.
        Util::setUserDefaultInt("tutorial1", 1);
        Util::setUserDefaultInt("tutorial15", 1);
        Util::setUserDefaultInt(c.unseen, 0);
        // Forced work is on so that the missing forced-work timer below is the tutorial's doing;
        // without it the check would prove little.
        Util::setForceWork(true);
        buildRoom();
        SCOPED_TRACE(c.unseen);
        ASSERT_NE(tutorialWindow(), nullptr);
        EXPECT_EQ(tutorialWindow()->getLocalZOrder(), 17);
        EXPECT_EQ(room()->getChildByTag(RoomTag::kItemColumn), nullptr);
        EXPECT_FALSE(room()->isScheduled(RoomScene::kVisitorTimerKey));
        EXPECT_FALSE(room()->isScheduled(RoomScene::kWifeTalkTimerKey));
        EXPECT_FALSE(room()->isScheduled(RoomScene::kForceWorkTimerKey));
        auto arrows = sceneArrows();
        ASSERT_EQ(arrows.size(), 1u);
        Sprite* arrow = arrows.front();
        EXPECT_TRUE(arrow->isFlippedY());
        const Size size = arrow->getContentSize();
        Node* navigation = room()->getChildByTag(RoomTag::kNavigation);
        // The column is given in widths of the arrow itself, 1.5 for the first tutorial and 5.2
        // for the other, so it scales with the picture.
        EXPECT_FLOAT_EQ(arrow->getPositionX(), c.arrowWidths * size.width);
        // For nodes anchored at their centres this puts the arrow's lower edge on the navigation
        // bar's upper edge: half the bar's height plus half the arrow's above the bar's position.
        EXPECT_FLOAT_EQ(
            arrow->getPositionY(),
            navigation->getPositionY() + navigation->getContentSize().height / 2 + size.height / 2);
        // The arrow is built hidden and appears only after about a second.
        EXPECT_FALSE(arrow->isVisible());
        harness->advance(1.05f);
        EXPECT_TRUE(arrow->isVisible());
        // A long wait, in which a door, a bubble or a popup from a timer left running would have
        // time to show up.
        harness->advance(12);
        EXPECT_EQ(onBackground(RoomTag::kDoor), nullptr);
        EXPECT_EQ(onBackground(RoomTag::kBubble), nullptr);
        EXPECT_EQ(onBackground(RoomTag::kPopup), nullptr);
        Util::setForceWork(false);
    }
}

TEST_F(RoomBuildTest, TheItemTutorialRoomGivesItemTwoOnlyWhenNoneIsOwned) {
    // Here the value 1 asks for the tutorial, the reverse of tutorial1 and tutorial15 above, where
    // 0 makes the room show it.
    Util::setUserDefaultInt("tutorial22", 1);
    Util::setUserItem(2, 0);
    buildRoom();
    EXPECT_EQ(Util::getUserItemNum(2), 1);
    ASSERT_NE(tutorialWindow(), nullptr);
    EXPECT_EQ(room()->getChildByTag(RoomTag::kItemColumn),
              nullptr);  // untagged: the shop leaves it
    // Without the tag the column can only be found by its type, and column() of the fixture would
    // return null here.
    auto columns = childrenOf<ItemSelectLayer>(room());
    ASSERT_EQ(columns.size(), 1u);
    auto arrows = sceneArrows();
    ASSERT_EQ(arrows.size(), 1u);
    // Unlike the arrows of the first tutorial rooms this one is not flipped, and it shares its x
    // with the item column.
    EXPECT_FALSE(arrows.front()->isFlippedY());
    EXPECT_FLOAT_EQ(arrows.front()->getPositionX(), columns.front()->getPositionX());
    EXPECT_FALSE(room()->isScheduled(RoomScene::kVisitorTimerKey));
    // Refreshing the items has to work although no column carries the tag; the room built next
    // finds item 2 owned and adds no second one.
    room()->updateItem();
    buildRoom();
    EXPECT_EQ(Util::getUserItemNum(2), 1);
}

TEST_F(RoomBuildTest, TheTitleBarLeavesAfterThreeSeconds) {
    buildRoom();
    // The bar has no tag to ask for, so it is found by its depth; should several children share
    // it, the last one wins.
    Node* bar = nullptr;
    for (Node* child : background()->getChildren())
        if (child->getLocalZOrder() == RoomScene::kTitleBarZ) bar = child;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(firstText(bar), Util::getCurrentLifeLevelName());
    // Steps to 2.9 s and then 3.1 s put the three-second limit between the two checks.
    harness->advance(2.9f);
    EXPECT_TRUE(bar->isVisible());
    harness->advance(0.2f);
    EXPECT_FALSE(bar->isVisible());
}

// One row for each life level: whether the wife's talk timer runs, whether it rains, and how many
// props stand in the room.
struct LevelCase {
    int level;
    bool wifeTalks;
    bool rain;
    int props;  // in normal mode
    const char* name;
};

// Inherits the helpers of RoomBuildTest and adds the level row; the base fixture's own tests are
// not repeated for each row.
class RoomLevelTest : public RoomBuildTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(RoomLevelTest, FiguresPropsRainAndTheWifesTalkFollowTheLevel) {
    const LevelCase& c = GetParam();
    Util::setLevel(c.level);
    buildRoom();
    Node* bg = background();
    ASSERT_NE(bg, nullptr);
    const Size visible = Director::getInstance()->getVisibleSize();
    EXPECT_EQ(room()->isScheduled(RoomScene::kWifeTalkTimerKey), c.wifeTalks);
    EXPECT_TRUE(room()->isScheduled(RoomScene::kVisitorTimerKey));
    EXPECT_EQ(childrenOf<ParticleSystem>(bg).size(), c.rain ? 1u : 0u);
    // A prop is an untagged child at depth 4; the tag test keeps a figure that shares that depth
    // out of the count.
    int props = 0;
    for (Node* child : bg->getChildren())
        props += child->getLocalZOrder() == 4 && child->getTag() == Node::kInvalidTag;
    EXPECT_EQ(props, c.props);
    // A level without pictures gets a background of exactly the visible size and no figures, so
    // there are no places to compare.
    if (!RoomFigures::hasPictures(c.level)) {
        EXPECT_FLOAT_EQ(bg->getContentSize().width, visible.width);
        EXPECT_FLOAT_EQ(bg->getContentSize().height, visible.height);
        for (int tag : {RoomTag::kFather, RoomTag::kWife, RoomTag::kChild})
            EXPECT_EQ(bg->getChildByTag(tag), nullptr);
        return;
    }
    // The expected place is worked out from each node's real size, so this proves that the room
    // uses RoomFigures::place; the arithmetic of that function is checked by RoomFiguresTest.
    const Size area = bg->getContentSize();
    using RoomFigures::Figure;
    for (auto [figure, tag] :
         {std::pair{Figure::Father, RoomTag::kFather}, std::pair{Figure::Wife, RoomTag::kWife},
          std::pair{Figure::Child, RoomTag::kChild}}) {
        Node* node = bg->getChildByTag(tag);
        ASSERT_NE(node, nullptr) << tag;
        const RoomFigures::Place place =
            RoomFigures::place(figure, c.level, area, node->getContentSize());
        EXPECT_EQ(node->getPosition(), place.position) << tag;
        EXPECT_EQ(node->getLocalZOrder(), place.z) << tag;
    }
}

// Among these rows only level 1 rains and only level 10 has a prop in normal mode; the last field
// becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    Levels, RoomLevelTest,
    ::testing::Values(LevelCase{1, true, true, 0, "one"}, LevelCase{2, true, false, 0, "two"},
                      LevelCase{5, false, false, 0, "five"}, LevelCase{9, false, false, 0, "nine"},
                      LevelCase{10, true, false, 1, "ten"}, LevelCase{0, true, false, 0, "zero"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoomFiguresTest, ThePlacesOfTheTableAreWorkedOutAsWritten) {
    using RoomFigures::Figure;
    // The centre of this area is (160, 284), the base of most places below. The child at level 1,
    // for instance, stands at x = 50 / 1.4, about 35.7, and y = 284 - 80 / 6, about 270.7.
    const Size area{320, 568};
    const Size own{50, 80};
    struct Case {
        Figure figure;
        int level;
        Vec2 at;
        int z;
    } cases[] = {
        {Figure::Father, 1, {160, 204}, 7},
        {Figure::Wife, 1, {float(320 - 50 / 1.4), 304}, 6},
        {Figure::Child, 1, {float(50 / 1.4), float(284 - 80 / 6.0)}, 5},
        {Figure::Wife, 2, {float(320 - 50 / 1.2), float(284 - 80 / 3.5)}, 8},
        {Figure::Father, 9, {160, float(284 + 50 / 14.0)}, 7},  // his width, not his height
        {Figure::Child, 9, {float(50 / 1.5), 284 - 120}, 5},
        {Figure::Father, 10, {float(160 - 50 / 4.0), 289}, 3},
        {Figure::Father, 0, {float(50 / 1.2), float(284 - 80 / 3.0)}, 7},  // level 5's place
    };
    // Only x and y are compared as floats, since the quotients are not exact; the depth must match
    // exactly.
    for (const Case& c : cases) {
        const RoomFigures::Place place = RoomFigures::place(c.figure, c.level, area, own);
        EXPECT_FLOAT_EQ(place.position.x, c.at.x) << c.level;
        EXPECT_FLOAT_EQ(place.position.y, c.at.y) << c.level;
        EXPECT_EQ(place.z, c.z) << c.level;
    }
}

// The frames are told apart by their texture rectangles: unchanged after the first short step,
// different after the second, so the change falls between the two.
TEST_F(RoomBuildTest, TheWifeAtLevelTwoChangesFrameFiveTimesAsOften) {
    Util::setLevel(2);
    buildRoom();
    Sprite* wife = dynamic_cast<Sprite*>(onBackground(RoomTag::kWife));
    ASSERT_NE(wife, nullptr);
    const Rect first = wife->getTextureRect();
    harness->advance(0.04f);  // with the building frame, 0.05 s in
    EXPECT_EQ(wife->getTextureRect(), first);
    harness->advance(0.04f);
    EXPECT_NE(wife->getTextureRect(), first);
}

TEST_F(RoomBuildTest, RepaymentModeAtLevelsFourAndFiveAddsTheTableAndTheChair) {
    for (int level : {4, 5}) {
        Util::setLevel(level);
        // Set again for each level, because building a room clears the flag.
        store()->setBoolForKey("isHensai", true);
        buildRecordingRoom();
        Node* father = onBackground(RoomTag::kFather);
        ASSERT_NE(father, nullptr);
        Node* prop = nullptr;
        for (Node* child : background()->getChildren())
            if (child->getLocalZOrder() == 4 && child->getTag() == Node::kInvalidTag) prop = child;
        ASSERT_NE(prop, nullptr) << level;
        // At level 5 the prop stands 10 to the left of the father, at level 4 straight in line
        // with him; in both it lies a quarter of its own height below his position.
        EXPECT_FLOAT_EQ(prop->getPositionX(), father->getPositionX() - (level == 5 ? 10 : 0));
        EXPECT_FLOAT_EQ(prop->getPositionY(),
                        father->getPositionY() - prop->getContentSize().height / 4);
    }
}
