// The chips laid after yes, the computer bets, the talk bubbles, the spin's timeline, the
// stopped wheel and the skip.
#include <cmath>

#include "casino/roulette/RouletteChips.h"
#include "casino/roulette/RouletteSpin.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "tests/roulette/RouletteFixture.h"

using namespace engine;

namespace {

// Walks a bet from the yes of the confirmation to the grade gauge and checks what is on screen at
// set moments. Each test opens the confirmation, answers it and moves the harness time forward,
// then reads the scene's state, its timers and its nodes by tag. The order under test is the
// player's chips, three computer bets, the spinning wheel with its talk bubbles, and the gauge. A
// skip cuts the spin short but must end in the same kind of stopped wheel and a single gauge.
class SpinTest : public RouletteFixture {
protected:
    // The base set-up gives the player 30,000 yen, so the richer state has to be written after it.
    // The dearest bet here, 25 chips at table 2, costs 125,000 yen, and five clears open every
    // table.
    void SetUp() override {
        RouletteFixture::SetUp();
        Util::setMoney(1000000);
        Util::setClearCount(5);
    }
    Node* table() const { return view(std::to_string(RouletteScene::kTagTable)); }
    // A chip that does not exist and one that exists but is still hidden both count as not shown,
    // so a test need not know when the node is created.
    bool shown(int tag) const {
        Node* chip = table()->getChildByTag(tag);
        return chip && chip->isVisible();
    }
    // Advances to `seconds` after yes.
    void at(float seconds) {
        // Only the difference to the last call is advanced, so the times a test passes must not go
        // backwards, and a plain harness advance in between would leave the clock behind.
        harness->advance(seconds - clock);
        clock = seconds;
    }
    float clock = 0;
};

struct ChipCase {
    int chips;
    std::vector<std::pair<float, int>> shownBy;  // seconds after the chips start, a tag
    float wipeBetsBy;                            // seconds after the chips start
};

class ChipTimeline : public SpinTest, public testing::WithParamInterface<ChipCase> {};

TEST_P(ChipTimeline, StacksThenLooseChipsThenTheComputerBets) {
    const ChipCase& c = GetParam();
    RouletteScene* scene = openConfirm(2, 5, c.chips);
    answer(true);
    at(0.4f);  // the chips start
    for (const auto& [seconds, tag] : c.shownBy) {
        // Skipped when an earlier entry has already moved the clock past this moment. With 10
        // chips, tag 2000 leaves the clock at 0.85 s, so the check at 0.78 s for tag 2090 falls
        // away and only its presence is tested.
        if (0.4f + seconds - 0.02f > clock) {
            at(0.4f + seconds - 0.02f);
            EXPECT_FALSE(shown(tag)) << tag;
        }
        at(0.4f + seconds + 0.05f);
        EXPECT_TRUE(shown(tag)) << tag;
    }
    // For 25 chips the computer bets are due 0.84 + 0.03 + 0.4 + 0.3 = 1.57 s after the chips
    // start, so the list must be empty at 1.92 s and hold three bets at 2.02 s.
    at(0.4f + c.wipeBetsBy - 0.05f);
    EXPECT_TRUE(scene->getWipeBetArray().empty());
    at(0.4f + c.wipeBetsBy + 0.05f);
    EXPECT_EQ(scene->getWipeBetArray().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Bets, ChipTimeline,
    testing::Values(
        // one stack at 0.4 s; the computer bets 0.3 s after it lands
        ChipCase{10, {{0.4f, 2000}, {0.4f, 2090}}, 0.4f + 0.03f + 0.3f},
        // stacks at 0.4 and 0.6 s, five loose chips on stack 0 from 0.6 s, 0.06 s apart
        ChipCase{25,
                 {{0.4f, 2000}, {0.6f, 2001}, {0.6f, 2100}, {0.84f, 2104}},
                 0.84f + 0.03f + 0.4f + 0.3f},
        // no stack: seven loose chips from 0 s
        ChipCase{7, {{0.06f, 2101}, {0.36f, 2106}}, 0.36f + 0.03f + 0.4f + 0.3f}));

class WipeBetSeeds : public SpinTest, public testing::WithParamInterface<unsigned> {};

TEST_P(WipeBetSeeds, NoComputerPlayerBetsOnThePlayersArea) {
    Util::seedRand(GetParam());
    // Odd seeds bet on 18 and even ones on 42, each the last area of its kind, where a draw of the
    // player's own area has to step down to a neighbour.
    RouletteScene* scene = openConfirm(1, GetParam() % 2 ? 18 : 42, 1);
    answer(true);
    // A single loose chip lets the computer bets follow at 0.4 + 0.03 + 0.4 + 0.3 = 1.13 s, just
    // inside this wait.
    harness->advance(1.2f);
    ASSERT_EQ(scene->getWipeBetArray().size(), 3u);
    for (const WipeBet& bet : scene->getWipeBetArray()) {
        EXPECT_NE(bet.area, scene->getBetArea());
        EXPECT_GE(bet.chips, 1);
        EXPECT_LE(bet.chips, 10);
        EXPECT_EQ(bet.won, 0);
    }
    EXPECT_EQ(Util::getMoney(), 1000000 - 500);  // the computer bets cost nothing
}

INSTANTIATE_TEST_SUITE_P(Seeds, WipeBetSeeds, testing::Range(1u, 9u));

TEST_F(SpinTest, TheTimersFollowTheSpinsTimeline) {
    RouletteScene* scene = openConfirm(1, 41, 1);
    EXPECT_TRUE(scene->isScheduled(RouletteScene::kReactionTimerKey));
    answer(true);
    at(3.4f + 1.05f);  // the banner stops the board's reaction timer
    EXPECT_FALSE(scene->isScheduled(RouletteScene::kReactionTimerKey));
    EXPECT_EQ(scene->getState(), kStatePaid);
    EXPECT_FALSE(menuItems(view(std::to_string(RouletteScene::kTagSpinHelp))).front()->isVisible());
    at(3.4f + 3.45f);
    EXPECT_EQ(scene->getState(), kStateSpinning);
    EXPECT_TRUE(scene->isScheduled(RouletteScene::kReactionTimerKey));
    EXPECT_TRUE(scene->isScheduled(RouletteScene::kTalkTimerKey));
    // The ball is drawn from the numbers the bet covers, so before the gauge offsets the wheel the
    // hit number has to be one of those for red.
    const std::vector<int> covered = scene->hitNoCheck(41);
    EXPECT_NE(std::find(covered.begin(), covered.end(), scene->getHitNo()), covered.end());
    EXPECT_EQ(effects("ballin.mp3"), 1u);
    at(3.4f + 3.85f);
    EXPECT_TRUE(menuItems(view(std::to_string(RouletteScene::kTagSpinHelp))).front()->isVisible());
    at(3.4f + 19.9f);
    EXPECT_EQ(scene->getState(), kStateSpinning);
    at(3.4f + 20.4f);
    EXPECT_EQ(scene->getState(), kStateGauge);
    EXPECT_LT(scene->getBallAngle(), -23.6f);
    EXPECT_FALSE(scene->isScheduled(RouletteScene::kReactionTimerKey));
    EXPECT_FALSE(scene->isScheduled(RouletteScene::kTalkTimerKey));
    EXPECT_EQ(scene->getChildByTag(RouletteScene::kTagSkip), nullptr);
    for (int tag = 52; tag <= 54; ++tag) EXPECT_EQ(view(std::to_string(tag)), nullptr);
    // the wheel stopped with the offset pocket under the pointer
    Node* wheel = view(std::to_string(RouletteScene::kTagWheel));
    // The check goes back from the picture to the rules: the drawn angle gives the wheel position
    // at the pointer, and the pocket at that position must carry the number the scene reports for
    // its stop.
    const int rotation = int(std::lround(wheel->getRotation()));
    const int top = RouletteRules::pointerPos(rotation);
    int underPointer = 0;
    for (const auto& pocket : RouletteRules::kWheelPockets)
        if (pocket.pos == top) underPointer = pocket.no;
    EXPECT_EQ(underPointer, scene->getStopNo(0));
}

TEST_F(SpinTest, ATalkBubbleLivesOneTick) {
    RouletteScene* scene = openConfirm(1, 41, 1);
    answer(true);
    at(3.4f + 3.45f);
    ASSERT_EQ(scene->getState(), kStateSpinning);
    int seenThenGone = 0;
    for (int tick = 0; tick < 8; ++tick) {
        bool before[3];
        for (int b = 0; b < 3; ++b) before[b] = view(std::to_string(52 + b)) != nullptr;
        // The tick is called by hand with no time advanced, so the scheduled talk timer cannot add
        // or remove bubbles between the two looks.
        scene->randomSerifu(0);
        for (int b = 0; b < 3; ++b)
            if (before[b]) {
                EXPECT_EQ(view(std::to_string(52 + b)), nullptr);
                ++seenThenGone;
            }
    }
    // Without this count the test would also pass if no bubble had ever appeared in the eight
    // ticks.
    EXPECT_GT(seenThenGone, 0);
}

TEST_F(SpinTest, ASkipDrawsAnewAndShowsTheStoppedWheelAtOnce) {
    RouletteScene* scene = openConfirm(1, 21, 1);
    answer(true);
    skipToGauge();
    EXPECT_EQ(scene->getState(), kStateGauge);
    Node* wheel = view(std::to_string(RouletteScene::kTagWheel));
    ASSERT_NE(wheel, nullptr);
    EXPECT_FLOAT_EQ(wheel->getScale(), 1.6f);  // zoomed, not turning
    // The rotation is worked out again from the scene's own wheel order, hit number and offset,
    // because the skip draws new values and no fixed angle can be expected.
    const int pos = RouletteRules::pocketPos(scene->getWheelArray(), scene->getHitNo());
    EXPECT_FLOAT_EQ(wheel->getRotation(),
                    float(RouletteRules::stoppedRotation(scene->getWheelDiff(), pos)));
    EXPECT_NE(view(std::to_string(RouletteScene::kTagGaugeBar)), nullptr);
    // Longer than a whole unskipped spin, so an end callback left over from the first spiral would
    // fire within this wait and disturb the gauge.
    harness->advance(21.0f);  // the first spiral's timer went with the skip
    EXPECT_EQ(view(std::to_string(RouletteScene::kTagGaugeBar))->getParent(), view());
}

TEST_F(SpinTest, ASkipOnceTheGaugeRunsChangesNothing) {
    RouletteScene* scene = openConfirm(1, 41, 1);
    answer(true);
    at(3.4f + 3.9f);
    Node* skip = scene->getChildByTag(RouletteScene::kTagSkip);
    ASSERT_NE(skip, nullptr);
    MenuItem* button = menuItems(skip).front();
    at(3.4f + 19.9f);
    harness->tap(button);  // its step would run after the spiral has ended
    at(3.4f + 20.5f);
    ASSERT_EQ(scene->getState(), kStateGauge);
    // The values are taken once the gauge is up; if the late skip step still ran, it would draw a
    // new number and offset under a gauge already in play.
    const int hit = scene->getHitNo();
    const int diff = scene->getWheelDiff();
    Node* bar = view(std::to_string(RouletteScene::kTagGaugeBar));
    harness->advance(1.0f);
    EXPECT_EQ(scene->getHitNo(), hit);
    EXPECT_EQ(scene->getWheelDiff(), diff);
    EXPECT_EQ(view(std::to_string(RouletteScene::kTagGaugeBar)), bar);
    // STOP buttons are recognised by the depth 17 of the menu that holds them. A second one would
    // mean that the gauge had been built twice.
    int stops = 0;
    for (MenuItem* item : menuItems(view()))
        if (item->getParent()->getLocalZOrder() == 17) ++stops;
    EXPECT_EQ(stops, 1);
}

}  // namespace
