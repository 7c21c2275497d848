// The timing gauge and the settling: the forced first stop, real grading, the items, the
// second gauge after a share, the bomb, the play counter and the hand-over's time.
#include "casino/roulette/RouletteGauge.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "tests/roulette/RouletteFixture.h"
#include "ui/MessageLayer.h"

using namespace engine;

namespace {

// Each gauge part is a child of the board's view, tagged with its grade code, so tests both aim at
// a part and measure it by the same number: 35 to 37 are the three coloured segments and 38 to 41
// the bombs.
class GaugeTest : public RouletteFixture {
protected:
    void SetUp() override {
        RouletteFixture::SetUp();
        Util::setMoney(1000000);
    }
    // The looked-up node is used directly, so call this only while the gauge is on the board.
    float width(int tag) const { return view(std::to_string(tag))->getContentSize().width; }
};

TEST_F(GaugeTest, TheFirstStopEverIsRedThenTheMarkerDecides) {
    RouletteScene* scene = openConfirm(1, 5, 1);
    // This reset has to follow openConfirm, which marks the flag as done; reset any earlier, the
    // first-stop rule would not be exercised.
    Util::setUserDefaultInt("tutorial31", 0);
    answer(true);
    skipToGauge();
    finishTutorial();
    MenuItem* stop = stopButton();
    ASSERT_NE(stop, nullptr);
    // Tapped directly instead of through stopOn, so the marker stays where the gauge put it. The
    // next test shows that this same left end normally hits no part, so the red here can come only
    // from the forced first stop.
    harness->tap(stop);  // the marker is at the bar's left end
    EXPECT_EQ(Util::getUserDefaultInt("tutorial31"), 1);
    EXPECT_EQ(scene->getStopNumber(), scene->getHitNo());  // red lands on the candidate
    EXPECT_EQ(stopButton(), nullptr);                      // one press per gauge
    EXPECT_FALSE(stop->isVisible());
}

// The banner of the cut-in shown on the board, or "".
std::string cutInBanner(Node* board) {
    // The cut-in hangs under the board's own popup tag. Its sprite is recognised by comparing the
    // displayed frame with the five cached banner frames, so the sprite sheets must be loaded.
    Node* dimmer = board ? board->getChildByTag(RouletteScene::kTagPopup) : nullptr;
    if (!dimmer) return "";
    for (Node* child : dimmer->getChildren())
        if (auto* sprite = dynamic_cast<Sprite*>(child))
            for (int i = 1; i <= 5; ++i) {
                const std::string name = "roulette_cutin" + std::to_string(i) + ".png";
                if (sprite->isFrameDisplayed(
                        SpriteFrameCache::getInstance()->getSpriteFrameByName(name)))
                    return name;
            }
    return "";
}

TEST_F(GaugeTest, APressAtOnceHitsNoPart) {
    openConfirm(1, 41, 1);
    answer(true);
    skipToGauge();
    stopOn(0);
    EXPECT_EQ(cutInBanner(view()), "roulette_cutin5.png");
}

class CutIns : public GaugeTest, public testing::WithParamInterface<std::pair<int, const char*>> {};

// The grade goes to stopOn, which puts the marker on that part's centre. The banner is checked
// right after the tap, then again at 1.6 s, just past its 1.5 s life.
TEST_P(CutIns, EachGradeShowsItsBannerForOneAndAHalfSeconds) {
    const auto [grade, banner] = GetParam();
    openConfirm(1, 41, 1);
    answer(true);
    skipToGauge();
    stopOn(grade);
    EXPECT_EQ(cutInBanner(view()), banner);
    harness->advance(1.6f);
    EXPECT_EQ(cutInBanner(view()), "");
}

INSTANTIATE_TEST_SUITE_P(Grades, CutIns,
                         testing::Values(std::pair{35, "roulette_cutin3.png"},
                                         std::pair{36, "roulette_cutin2.png"},
                                         std::pair{37, "roulette_cutin1.png"},
                                         std::pair{40, "roulette_cutin4.png"}));

struct WidthCase {
    int area;
    int item;
    float red, yellow, green;
};

class GaugeWidth : public GaugeTest, public testing::WithParamInterface<WidthCase> {};

TEST_P(GaugeWidth, SegmentsByBetAndItemBombsAlwaysTen) {
    const WidthCase& c = GetParam();
    // The item is granted before openConfirm so that the confirmation can offer it. It is the one
    // item the test grants, which is why the front entry of the item menu is the right one to tap.
    // Item 0 stands for a game without any.
    if (c.item) Util::setUserItem(c.item, 1);
    openConfirm(1, c.area, 1);
    if (c.item) {
        Node* menu = confirmPanel()->getChildByTag(RouletteScene::kTagConfirmItems);
        harness->tap(menuItems(menu).front());
    }
    answer(true);
    skipToGauge();
    EXPECT_NEAR(width(35), c.red, 0.01f);
    EXPECT_NEAR(width(36), c.yellow, 0.01f);
    EXPECT_NEAR(width(37), c.green, 0.01f);
    // Bombs keep width 10 whatever the bet or item; with item 103 on area 5 the coloured parts
    // double while these stay put.
    for (int bomb = 38; bomb <= 41; ++bomb) EXPECT_FLOAT_EQ(width(bomb), 10);
    EXPECT_EQ(view(std::to_string(RouletteScene::kTagGaugeItem)) != nullptr, c.item != 0);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial22"), c.item == 103 ? 1 : 0);
}

// Area 5 starts from 4, 9 and 14, and item 103 doubles them to 8, 18 and 28. On area 41, item 101
// gives 1.3 times the widths seen with item 4: 9 becomes 11.7, 14 becomes 18.2 and 19 becomes
// 24.7.
INSTANTIATE_TEST_SUITE_P(Bets, GaugeWidth,
                         testing::Values(WidthCase{5, 0, 4, 9, 14}, WidthCase{5, 103, 8, 18, 28},
                                         WidthCase{41, 101, 11.7f, 18.2f, 24.7f},
                                         WidthCase{41, 4, 9, 14, 19}));

TEST_F(GaugeTest, ABombAtTheFirstGaugeLosesWithPocketZeroAndOffersTheRetry) {
    RouletteScene* scene = openConfirm(1, 41, 1);
    answer(true);
    skipToGauge();
    stopOn(38);
    EXPECT_EQ(scene->getStopNumber(), 0);
    harness->advance(2.95f);
    EXPECT_FALSE(view(std::to_string(RouletteScene::kTagBall))->isVisible());
    EXPECT_EQ(offerPanel(), nullptr);
    harness->advance(0.6f);  // 3.5 s after the press
    EXPECT_NE(offerPanel(), nullptr);
    // The counter is still untouched while the offer waits for an answer; a loss without an offer
    // would have raised it by now.
    EXPECT_EQ(Util::getKeibaPlayCount(), 0);
}

TEST_F(GaugeTest, TheHandOverComesThreeAndAHalfSecondsAfterThePress) {
    openConfirm(1, 41, 1);
    answer(true);
    skipToGauge();
    stopOn(35);
    // The two checks bracket the 3.5 s hand-over: at 3.4 s the wheel must still exist, at 3.6 s it
    // must be gone.
    harness->advance(3.4f);
    EXPECT_EQ(view(std::to_string(RouletteScene::kTagWheel)) != nullptr, true);
    harness->advance(0.2f);
    EXPECT_EQ(view(std::to_string(RouletteScene::kTagWheel)), nullptr);  // the result
}

class LossCounter : public GaugeTest, public testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(LossCounter, AlossOffersTheRetryAtZeroOrAMultipleOfThree) {
    const auto [count, offer] = GetParam();
    Util::setKeibaPlayCount(count);
    playTo(1, 41, 1, 38);
    EXPECT_EQ(offerPanel() != nullptr, offer);
    // A loss that settles at once counts as a play, so 1 becomes 2 and 2 becomes 3. At 0 and 3 the
    // offer opens instead and the count stays as it was.
    EXPECT_EQ(Util::getKeibaPlayCount(), offer ? count : count + 1);
}

INSTANTIATE_TEST_SUITE_P(Counts, LossCounter,
                         testing::Values(std::pair{0, true}, std::pair{1, false},
                                         std::pair{2, false}, std::pair{3, true}));

TEST_F(GaugeTest, ASecondGaugeKeepsTheStateTimersAndZoomAndReplacesTheGauge) {
    RouletteScene* scene = openConfirm(1, 41, 1);
    answer(true);
    skipToGauge();
    stopOn(38);
    harness->advance(3.6f);
    // The reference keeps the old bar alive after the board drops it, so its parent can still be
    // queried below.
    RefPtr<Node> oldBar(view(std::to_string(RouletteScene::kTagGaugeBar)));
    Node* ball = view(std::to_string(RouletteScene::kTagBall));
    Node* wheel = view(std::to_string(RouletteScene::kTagWheel));
    ASSERT_FALSE(ball->isVisible());
    const float wheelScale = wheel->getScale();
    // Called directly, without a share, to look at the second gauge alone. The bomb has hidden the
    // ball and the wheel is already zoomed, so the ball must come back at gauge zoom and the wheel
    // must not be scaled a second time.
    scene->startLastAction();
    EXPECT_EQ(scene->getState(), kStateGauge);
    EXPECT_FALSE(scene->isScheduled(RouletteScene::kReactionTimerKey));
    EXPECT_TRUE(ball->isVisible());
    EXPECT_FLOAT_EQ(ball->getScale(), RouletteRules::kGaugeZoom);
    EXPECT_FLOAT_EQ(wheel->getScale(), wheelScale);
    EXPECT_FLOAT_EQ(scene->getBallAngle(), -23.6f);
    Node* newBar = view(std::to_string(RouletteScene::kTagGaugeBar));
    EXPECT_NE(newBar, nullptr);
    EXPECT_EQ(oldBar->getParent(), nullptr);
    // A lookup by tag yields a single node and would not reveal a leftover bar, hence the count
    // over the children.
    int bars = 0;
    for (Node* child : view()->getChildren())
        if (child->getTag() == RouletteScene::kTagGaugeBar) ++bars;
    EXPECT_EQ(bars, 1);
    EXPECT_NE(stopButton(), nullptr);
}

}  // namespace
