// The daily scratch card driven headless: six winning areas at first, the day, the one draw
// and its prize stored at the first scratch, the three-area limit with the label counting
// down, when the result comes and what it shows, the come-back-tomorrow popup and the way to
// the room.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "room/RoomScene.h"
#include "room/ScratchCardLayer.h"
#include "room/ScratchLayer.h"
#include "state/Util.h"
#include "tests/scratchcard/ScratchFixture.h"
#include "ui/MessageLayer.h"

using namespace engine;

namespace {

// Tags run row by row from 1000: row 0 gives 1000 to 1002, row 1 gives 1003 to 1005.
std::vector<int> allTags() {
    std::vector<int> tags;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) tags.push_back(1000 + 3 * row + column);
    return tags;
}

}  // namespace

class ScratchCardTest : public ScratchFixture {
protected:
    // The base stores yesterday as the last scratch day, so runCard() opens a card that can be
    // played. Setting tutorial28 keeps the tutorial message off the card; the test that wants the
    // message sets the flag back to 0 before runCard().
    void SetUp() override {
        ScratchFixture::SetUp();
        Util::setUserDefaultInt("tutorial28", 1);
    }
    std::string remaining(int left) const { return Util::formatText(text(1), left); }
    std::string labelText(ScratchCardLayer* card) const {
        const auto texts = labelTexts(card->getChildByTag(ScratchCardLayer::kLabelTag));
        return texts.empty() ? "" : texts.front();
    }
    // The popup of an already used card carries the same tag, so this tells a result only on a
    // card that was playable when opened.
    Node* result(ScratchCardLayer* card) const {
        return card->getChildByTag(ScratchCardLayer::kDimmerTag);
    }
    // Counts the children itself, because a lookup by tag hands back one node and cannot show that
    // a second result was added.
    int resultCount(ScratchCardLayer* card) const {
        return int(
            std::count_if(card->getChildren().begin(), card->getChildren().end(),
                          [](Node* n) { return n->getTag() == ScratchCardLayer::kDimmerTag; }));
    }
    // Each tag must name an area on the card, since the pointer is used at once. Marks 1, 3 and 1
    // on three areas count as 2 wins.
    int winsAmong(ScratchCardLayer* card, const std::vector<int>& tags) const {
        int wins = 0;
        for (int tag : tags) wins += area(card, tag)->getAtari() ? 1 : 0;
        return wins;
    }
};

TEST_F(ScratchCardTest, AllSixAreasStartWinningInTwoRowsOfThreeApart) {
    ScratchCardLayer* card = runCard();
    ASSERT_NE(card->getChildByTag(ScratchCardLayer::kCardTag), nullptr);
    EXPECT_EQ(card->getAreaTags(), allTags());
    std::vector<Rect> boxes;
    for (int tag : allTags()) {
        ScratchLayer* a = area(card, tag);
        ASSERT_NE(a, nullptr) << tag;
        EXPECT_TRUE(a->getAtari());
        EXPECT_EQ(markShown(a), 1);
        boxes.push_back(a->getBoundingBox());
    }
    // Each of the 15 pairs must be apart on at least one axis. The comparisons are strict, so two
    // boxes that share an edge fail as well.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_TRUE(boxes[i].getMaxX() < boxes[j].getMinX() ||
                        boxes[j].getMaxX() < boxes[i].getMinX() ||
                        boxes[i].getMaxY() < boxes[j].getMinY() ||
                        boxes[j].getMaxY() < boxes[i].getMinY())
                << i << " and " << j;
    EXPECT_EQ(labelText(card), remaining(3));
}

TEST_F(ScratchCardTest, TheFirstScratchStoresTodayWithThePrizeThatTheLaterAreasShow) {
    const int wings = Util::getGoldWing();
    ScratchCardLayer* card = runCard();
    const auto marks = [&] {
        std::vector<int> shown;
        for (int tag : allTags()) shown.push_back(markShown(area(card, tag)));
        return shown;
    };
    // The first scratched area shows mark 1 and the other five hold two more 1s and 2, 3 and 4, so
    // the sorted marks are the same however they are dealt. Each call also checks that getAtari()
    // follows the mark shown.
    const auto dealt = [&] {
        std::vector<int> sorted = marks();
        std::sort(sorted.begin(), sorted.end());
        for (int tag : allTags())
            EXPECT_EQ(area(card, tag)->getAtari(), markShown(area(card, tag)) == 1) << tag;
        return sorted == std::vector<int>{1, 1, 1, 2, 3, 4};
    };
    harness->touchDown(harness->worldCenter(area(card, 1004)));
    EXPECT_EQ(store()->getIntegerForKey("last_scratch_day", 0), kYesterday);  // a touch alone
    harness->touchMove(harness->worldCenter(area(card, 1004)) + Vec2(1, 0));
    EXPECT_EQ(store()->getIntegerForKey("last_scratch_day", 0), kToday);
    harness->touchUp(harness->worldCenter(area(card, 1004)));
    // The whole prize is already paid here, with two areas still to choose; the last check of the
    // test shows that later scratches add nothing.
    const int prize = Util::getGoldWing() - wings;
    EXPECT_GE(prize, 1);
    EXPECT_LE(prize, 3);
    EXPECT_EQ(markShown(area(card, 1004)), 1);
    EXPECT_TRUE(dealt());

    // Each later area keeps the mark it shows once scratched; the three pay the prize.
    begin(area(card, 1000));
    const int second = markShown(area(card, 1000));
    EXPECT_TRUE(dealt());
    begin(area(card, 1002));
    EXPECT_TRUE(dealt());
    EXPECT_EQ(markShown(area(card, 1004)), 1);
    EXPECT_EQ(markShown(area(card, 1000)), second);
    EXPECT_EQ(winsAmong(card, {1004, 1000, 1002}), prize);
    EXPECT_EQ(Util::getGoldWing(), wings + prize);
}

TEST_F(ScratchCardTest, ThreeBegunAreasCountDownAndDisableTheOtherThree) {
    ScratchCardLayer* card = runCard();
    const std::vector<int> order = {1003, 1001, 1005};
    for (size_t i = 0; i < order.size(); ++i) {
        begin(area(card, order[i]));
        // The label drops when an area is begun, not when it is finished: 2, 1, then 0 left.
        EXPECT_EQ(labelText(card), remaining(int(2 - i)));
    }
    EXPECT_EQ(card->getScratchedTags(), order);
    // A touch with a move on the remaining areas must leave no scratch, and the list of scratched
    // tags must not grow.
    for (int tag : {1000, 1002, 1004}) {
        EXPECT_TRUE(area(card, tag)->isTouchDisabled()) << tag;
        begin(area(card, tag));
        EXPECT_FALSE(area(card, tag)->getScratched()) << tag;
    }
    EXPECT_EQ(card->getScratchedTags(), order);
    for (int tag : order) EXPECT_FALSE(area(card, tag)->isTouchDisabled());
}

TEST_F(ScratchCardTest, BegunButNotFinishedShowsTheResultFiveSecondsAfterTheTouchEnds) {
    ScratchCardLayer* card = runCard();
    for (int tag : {1000, 1001, 1002}) begin(area(card, tag));
    // The two waits add up to 5.1 seconds, so the result has to appear between 4.8 and 5.1 seconds
    // after the last lift.
    harness->advance(4.8f);
    EXPECT_EQ(result(card), nullptr);
    harness->advance(0.3f);
    EXPECT_NE(result(card), nullptr);
}

TEST_F(ScratchCardTest, AllFinishedShowsTheResultAtOnceAndPaysWhatItShowsOnce) {
    ScratchCardLayer* card = runCard();
    const int wings = Util::getGoldWing();
    const std::vector<int> chosen = {1002, 1003, 1004};
    for (int tag : chosen) {
        EXPECT_EQ(result(card), nullptr);
        scratchFully(area(card, tag));
        EXPECT_TRUE(area(card, tag)->getAllScratched()) << tag;
    }
    ASSERT_NE(result(card), nullptr);
    const int wins = winsAmong(card, chosen);
    // At least 1, because the first scratched area wins in every draw.
    EXPECT_GE(wins, 1);
    EXPECT_LE(wins, 3);
    EXPECT_EQ(Util::getGoldWing(), wings + wins);
    const auto texts = labelTexts(result(card));
    EXPECT_NE(std::find(texts.begin(), texts.end(), Util::formatText(text(2), wins)), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::to_string(wins)), texts.end());

    // Further touch ends and waits give no second result and no second payment.
    harness->tap(Vec2{20, 20});
    harness->tap(Vec2{20, 20});
    // Longer than the five-second wait, so a second result still pending from these touch ends
    // would have appeared by now.
    harness->advance(5.5f);
    EXPECT_EQ(resultCount(card), 1);
    EXPECT_EQ(Util::getGoldWing(), wings + wins);
}

TEST_F(ScratchCardTest, SeveralTouchEndsWhileWaitingGiveOneResult) {
    ScratchCardLayer* card = runCard();
    const int wings = Util::getGoldWing();
    // The touches end at about 0, 1 and 2 seconds and the test runs to about 8, past five seconds
    // from each of them. A separate wait for each touch end would therefore show up as more than
    // one result.
    for (int tag : {1000, 1004, 1005}) begin(area(card, tag));
    harness->advance(1.0f);
    begin(area(card, 1000));
    harness->advance(1.0f);
    begin(area(card, 1004));
    harness->advance(6.0f);
    EXPECT_EQ(resultCount(card), 1);
    EXPECT_EQ(Util::getGoldWing(), wings + winsAmong(card, {1000, 1004, 1005}));
}

TEST_F(ScratchCardTest, OkOnTheResultSetsTheTutorialAndFadesToTheRoom) {
    Util::setUserDefaultInt("tutorial28", 0);
    ScratchCardLayer* card = runCard();
    harness->advance(1.0f);
    MessageLayer* message = nullptr;
    for (Node* child : card->getChildren())
        if (auto* m = dynamic_cast<MessageLayer*>(child)) message = m;
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->shownText(), Util::getText("messagetext").get(74));
    message->removeFromParent();

    // Called directly, with no area scratched, to reach the OK button without playing the card.
    card->showResult();
    EXPECT_EQ(Util::getUserDefaultInt("tutorial28"), 1);
    harness->advance(0.6f);
    harness->tap(okButton(card));
    harness->advance(0.6f);
    EXPECT_EQ(result(card), nullptr);
    EXPECT_TRUE(card->getChildByTag(ScratchCardLayer::kCardTag)->getChildren().empty());
    EXPECT_TRUE(Director::getInstance()->isInTransition());
    harness->advance(2.6f);
    EXPECT_NE(dynamic_cast<RoomScene*>(runningLayer()), nullptr);
}

// The parameter is the stored last scratch day. The base is ScratchFixture itself, so SetUp() here
// does not set tutorial28 as ScratchCardTest does.
class UsedCardTest : public ScratchFixture, public ::testing::WithParamInterface<int> {};

TEST_P(UsedCardTest, ShowsOnlyTheComeBackTomorrowPopupWhoseOkLeadsToTheRoom) {
    // Replaces the day from SetUp() and has to come before runCard(), as the card is opened
    // against the stored day.
    store()->setIntegerForKey("last_scratch_day", GetParam());
    ScratchCardLayer* card = runCard();
    EXPECT_EQ(card->getChildByTag(ScratchCardLayer::kCardTag), nullptr);
    EXPECT_EQ(card->getChildByTag(ScratchCardLayer::kLabelTag), nullptr);
    Node* popup = card->getChildByTag(ScratchCardLayer::kDimmerTag);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(labelTexts(popup), (std::vector<std::string>{text(4), text(5)}));
    // Longer than the one second after which the tutorial test finds its message, so a tutorial
    // would be among the children by now.
    harness->advance(1.2f);
    EXPECT_EQ(card->getChildrenCount(), 1u);  // no tutorial over it
    harness->tap(okButton(card));
    harness->advance(0.6f);
    EXPECT_TRUE(Director::getInstance()->isInTransition());
    harness->advance(2.6f);
    EXPECT_NE(dynamic_cast<RoomScene*>(runningLayer()), nullptr);
    // Opening a used card and leaving it writes no new day.
    EXPECT_EQ(store()->getIntegerForKey("last_scratch_day", 0), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Days, UsedCardTest, ::testing::Values(20260315, 20260316));
