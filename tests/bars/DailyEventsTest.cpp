// The daily events of the status bar as one table of stored triggers: which popups stand on
// the bar, what is credited and when, which triggers are spent, and where the chain stops;
// then the popups themselves, the share offer and its results.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "platform/ShareDelegate.h"
#include "room/ScratchCardLayer.h"
#include "state/GameIds.h"
#include "tests/bars/BarFixture.h"
#include "ui/HeaderMenuLayer.h"
#include "ui/ModalLayer.h"

using namespace engine;

namespace {

// One day after the pinned date, for a stored card day that lies ahead of the device's date.
constexpr int kTomorrow = 20260316;

// The tests write the reward file here and look here again to see whether the bar has removed it.
std::string rewardPath() {
    return FileUtils::getInstance()->getWritablePath() + "rewardInfo.svd";
}

// The value is stored as a string, so a case can hold text that is no number or a number too large
// for an int. ASSERT_TRUE leaves only this helper on failure; the calling test goes on.
void writeReward(const std::string& value) {
    ValueMap info;
    info["appId"] = Value(std::string("promo-app"));
    info["value"] = Value(value);
    ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(info, rewardPath()));
}

// Looks the card up by type among the bar's direct children, so it needs no tag; null means that
// no card was added.
ScratchCardLayer* scratchCard(HeaderMenuLayer* bar) {
    for (Node* child : bar->getChildren())
        if (auto* card = dynamic_cast<ScratchCardLayer*>(child)) return card;
    return nullptr;
}

}  // namespace

// One row of the table. The defaults describe a quiet day in the room: no trigger set, today's
// card used and the tutorial done, so a row names only what differs. The rows use designated
// initializers, which must keep the order in which the fields are declared here.
struct ChainCase {
    const char* label;
    // Triggers.
    bool goRoomFromClear = false;
    // Money paid out only together with goRoomFromClear; without that flag the stored amount stays
    // untouched.
    int kurikoshi = 0;
    bool isReward = false;
    std::optional<std::string> rewardValue =
        std::nullopt;  // the reward file's "value"; none: no file
    // A positive value is a number of wings to credit, shown by popup 14. The values -1 and -2
    // bring popups 15 and 16 without wings, and another negative value such as -3 shows nothing
    // and stays stored.
    int yoyaku = 0;
    int streak = 0;
    // How many streak bonuses have been given so far. A streak of 5 with a count of 0 pays and
    // raises it to 1, a streak of 10 with a count of 1 raises it to 2, but a streak of 7 with a
    // count of 1 pays nothing.
    int bonusCount = 0;
    bool timeError = false;
    int lastScratch = 20260315;  // today unless set
    int tutorial20 = 1;
    int sceneId = SceneId::kRoom;
    // Outcome.
    std::vector<int> popups = {};  // message keys of the popups on the bar, bottom first
    int moneyGain = 0;
    int wingGain = 0;
    bool scratch = false;      // the scratch card comes
    bool lime = false;         // the hostess message comes a second later
    int bonusCountAfter = -1;  // -1: unchanged
};

class ChainTest : public BarFixture, public ::testing::WithParamInterface<ChainCase> {
protected:
    // Two popups carry parameters: 8 names the streak and 10 names the clear count and the amount
    // offered for sharing. The others are compared with their plain text.
    std::string expectedText(int key, const ChainCase& c) {
        if (key == 8) return text(8, c.streak);
        if (key == 10) return text(10, Util::getClearCount(), std::string("50,000"));
        return text(key);
    }
};

// Stores every trigger first, because the chain already runs while buildBar creates the bar. The
// outcome is then read in three steps: credits and popups at once, the stored triggers next, and
// the hostess message after its delay.
TEST_P(ChainTest, ShowsCreditsAndSpendsWhatIsDue) {
    const ChainCase& c = GetParam();
    store()->setBoolForKey("goRoomFromClear", c.goRoomFromClear);
    store()->setIntegerForKey("kurikoshi_money", c.kurikoshi);
    store()->setBoolForKey("isReward", c.isReward);
    // No file at all is a case of its own, different from a file that holds "0".
    if (c.rewardValue) writeReward(*c.rewardValue);
    store()->setIntegerForKey("isYoyakuReward", c.yoyaku);
    Util::setRenzokuHensai(c.streak);
    Util::setRenzokuHensaiBonusCount(c.bonusCount);
    Util::setTimeError(c.timeError);
    store()->setIntegerForKey("last_scratch_day", c.lastScratch);
    Util::setUserDefaultInt("tutorial20", c.tutorial20);
    // With a willing hostess in every row, a missing message can only come from the scene or from
    // a chain that stopped earlier.
    Util::setKyabaYesterdayMitsugiInfo(kYesterday, 1, 2);  // a hostess who would write
    // Taken before the bar is built, so the differences below hold just what the chain credits.
    const int money = Util::getMoney();
    const int wings = Util::getGoldWing();

    HeaderMenuLayer* bar = buildBar(c.sceneId);
    // Credited as the popups go up, before any has arrived.
    EXPECT_EQ(Util::getMoney() - money, c.moneyGain);
    EXPECT_EQ(Util::getGoldWing() - wings, c.wingGain);
    std::vector<std::string> shown, expected;
    // The share offer carries kTagConfirm and the other popups kTagPopup, so both tags are
    // gathered. The comparison covers the order as well as the texts: for {7, 14} the reward popup
    // has to lie below the other one.
    for (Node* child : bar->getChildren())
        if (child->getTag() == HeaderMenuLayer::kTagPopup ||
            child->getTag() == HeaderMenuLayer::kTagConfirm)
            shown.push_back(panelText(child));
    for (int key : c.popups) expected.push_back(expectedText(key, c));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(scratchCard(bar) != nullptr, c.scratch);
    // Checked before the hostess message is due, since that message hides the ad as well.
    EXPECT_EQ(commandCount("hide_native_adview") > 0, !c.popups.empty() || c.scratch);

    // Spent triggers.
    EXPECT_FALSE(store()->getBoolForKey("goRoomFromClear", false));
    // The fallback of -1 differs from 0, so a key that was removed instead of zeroed would fail.
    EXPECT_EQ(store()->getIntegerForKey("kurikoshi_money", -1),
              c.goRoomFromClear ? 0 : c.kurikoshi);
    // The share offer ends the chain before the reward is looked at. In the first row isReward
    // therefore remains true, and its value of "2" adds no wings to that visit.
    EXPECT_EQ(store()->getBoolForKey("isReward", false), c.isReward && c.goRoomFromClear);
    if (c.isReward && !c.goRoomFromClear) {
        // The file goes with the request whatever it held, so "0", "-5" and "abc" are used up too
        // and cannot count on a later visit.
        EXPECT_FALSE(FileUtils::getInstance()->isFileExist(rewardPath()));
    }
    // Only values that brought a popup are reset to 0; -3 is expected back unchanged, as is a
    // value the chain never reached behind the share offer.
    const bool yoyakuShown = c.yoyaku > 0 || c.yoyaku == -1 || c.yoyaku == -2;
    EXPECT_EQ(store()->getIntegerForKey("isYoyakuReward", 99),
              yoyakuShown && !c.goRoomFromClear ? 0 : c.yoyaku);
    EXPECT_EQ(Util::getRenzokuHensaiBonusCount(),
              c.bonusCountAfter < 0 ? c.bonusCount : c.bonusCountAfter);

    // A little over the one second after which the message comes.
    harness->advance(1.1f);
    EXPECT_EQ(bar->getChildByTag(HeaderMenuLayer::kTagLime) != nullptr, c.lime);
}

// Rows show both the sums and the stops. In rewardPlusPreRegistration 2 + 3 gives 5 wings. streak5
// has a card due from the day before, yet none comes because the bonus popup ends the chain, while
// streak7GoesOn pays nothing and reaches the card. clockErrorStops still credits its 2 wings, then
// neither card nor message follows. In firstCardBeforeWorkTutorial both stay away as well. The
// label becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Triggers, ChainTest,
    ::testing::Values(
        ChainCase{.label = "carriedOverZeroStopsWithTheOffer",
                  .goRoomFromClear = true,
                  .isReward = true,
                  .rewardValue = "2",
                  .lastScratch = 20260314,
                  .popups = {10}},
        ChainCase{.label = "carriedOverIsPaid",
                  .goRoomFromClear = true,
                  .kurikoshi = 1200,
                  .popups = {10},
                  .moneyGain = 1200},
        ChainCase{.label = "rewardPlusPreRegistration",
                  .isReward = true,
                  .rewardValue = "2",
                  .yoyaku = 3,
                  .popups = {7, 14},
                  .wingGain = 5,
                  .lime = true},
        ChainCase{.label = "rewardWithoutFile", .isReward = true, .lime = true},
        ChainCase{.label = "rewardOfZero", .isReward = true, .rewardValue = "0", .lime = true},
        ChainCase{.label = "negativeRewardTakesNothing",
                  .isReward = true,
                  .rewardValue = "-5",
                  .lime = true},
        ChainCase{
            .label = "rewardNotANumber", .isReward = true, .rewardValue = "abc", .lime = true},
        ChainCase{.label = "rewardFileWithoutRequest", .rewardValue = "4", .lime = true},
        ChainCase{.label = "preRegistrationFailed", .yoyaku = -1, .popups = {15}, .lime = true},
        ChainCase{.label = "preRegistrationRefused", .yoyaku = -2, .popups = {16}, .lime = true},
        ChainCase{.label = "preRegistrationOther", .yoyaku = -3, .lime = true},
        ChainCase{.label = "streak5",
                  .streak = 5,
                  .bonusCount = 0,
                  .lastScratch = 20260314,
                  .popups = {8},
                  .wingGain = 1,
                  .bonusCountAfter = 1},
        ChainCase{.label = "streak10",
                  .streak = 10,
                  .bonusCount = 1,
                  .popups = {8},
                  .wingGain = 2,
                  .bonusCountAfter = 2},
        ChainCase{.label = "streak7GoesOn",
                  .streak = 7,
                  .bonusCount = 1,
                  .lastScratch = 20260314,
                  .scratch = true},
        ChainCase{.label = "firstCardBeforeWorkTutorial", .lastScratch = 0, .tutorial20 = 0},
        ChainCase{.label = "firstCardAfterWorkTutorial",
                  .lastScratch = 0,
                  .tutorial20 = 1,
                  .scratch = true},
        ChainCase{.label = "cardDue",
                  .lastScratch = 20260314,
                  .sceneId = SceneId::kCasino,
                  .scratch = true},
        ChainCase{.label = "todayInTheRoom", .lime = true},
        ChainCase{.label = "todayInTheCasino", .sceneId = SceneId::kCasino},
        ChainCase{.label = "deviceDateBeforeTheCard", .lastScratch = kTomorrow, .lime = true},
        ChainCase{.label = "clockErrorStops",
                  .yoyaku = 2,
                  .timeError = true,
                  .lastScratch = 20260314,
                  .popups = {14},
                  .wingGain = 2}),
    [](const auto& info) { return std::string(info.param.label); });

class WingPopupTest : public BarFixture {};

// Two triggers in one visit stack two popups: 3 wings for the stored value and 1 for the streak of
// 5. On top of the 5 wings from SetUp this makes 9, and closing the popups must not add to it.
TEST_F(WingPopupTest, StackedPopupsCloseOneAtATimeFromTheTop) {
    store()->setIntegerForKey("isYoyakuReward", 3);
    Util::setRenzokuHensai(5);
    HeaderMenuLayer* bar = buildBar(SceneId::kCasino);
    auto popups = childrenWithTag(bar, HeaderMenuLayer::kTagPopup);
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(panelText(popups[1]), text(8, 5));  // the latest on top
    // Lets the panel finish its slide; it then stands at half the dimmer's height and can be
    // tapped.
    harness->advance(0.6f);
    Node* panel = popups[1]->getChildByTag(HeaderMenuLayer::kTagPanel);
    EXPECT_FLOAT_EQ(panel->getPositionY(), popups[1]->getContentSize().height / 2);
    // The second label tells the number of wings, 1 for the first streak bonus.
    EXPECT_EQ(labelTexts(panel)[1], text(13, 1));

    // Answered with yes only after the bar was built, so the show command counted below comes from
    // closing a popup.
    java->setResult("ischeckAdNative", true);
    harness->tap(menuItem(popups[1]));
    harness->tap(menuItem(popups[1]));  // once only: the dimmer takes the second
    harness->advance(0.6f);
    // Fetched again because the closed popup has left the bar and the old list still holds its
    // pointer.
    popups = childrenWithTag(bar, HeaderMenuLayer::kTagPopup);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(panelText(popups[0]), text(14));
    EXPECT_EQ(commandCount("show_native_adview"), 1u);  // in the casino, with an ad to show
    harness->tap(menuItem(popups[0]));
    harness->advance(0.6f);
    EXPECT_TRUE(childrenWithTag(bar, HeaderMenuLayer::kTagPopup).empty());
    EXPECT_EQ(Util::getGoldWing(), 5 + 3 + 1);
}

// The platform has an ad ready here too, so only the scene id can keep the show command from being
// sent.
TEST_F(WingPopupTest, OutsideTheCasinoTheAdStaysHidden) {
    store()->setIntegerForKey("isYoyakuReward", 3);
    java->setResult("ischeckAdNative", true);
    HeaderMenuLayer* bar = buildBar(SceneId::kWork);
    harness->advance(0.6f);
    harness->tap(menuItem(bar->getChildByTag(HeaderMenuLayer::kTagPopup)));
    harness->advance(0.6f);
    EXPECT_EQ(commandCount("show_native_adview"), 0u);
}

// Both sums would pass the end of int. The wings start at INT_MAX - 1 and get 3 plus a reward that
// is itself beyond the range; the money starts at INT_MAX - 10 and gets 500. Each must stop at
// INT_MAX and not wrap to a negative number.
TEST_F(WingPopupTest, AdditionsAreHeldToTheIntRange) {
    Util::setGoldWing(INT_MAX - 1);
    Util::setMoney(INT_MAX - 10);
    store()->setIntegerForKey("isYoyakuReward", 3);
    store()->setBoolForKey("isReward", true);
    writeReward("99999999999");
    buildBar(SceneId::kCasino);
    EXPECT_EQ(Util::getGoldWing(), INT_MAX);
    // Set only after the first bar was built. With this flag on earlier, the share offer would
    // have ended the chain before any wings were added.
    store()->setBoolForKey("goRoomFromClear", true);
    store()->setIntegerForKey("kurikoshi_money", 500);
    buildBar(SceneId::kRoom);
    EXPECT_EQ(Util::getMoney(), INT_MAX);
}

class ShareOfferTest : public BarFixture {
protected:
    // Brings up the share offer through the clear trigger. The clear count of 2 and the total of
    // 1234567 are the figures that the posted text has to show. The wait lets the panel arrive, so
    // that its buttons can be tapped.
    HeaderMenuLayer* openOffer() {
        store()->setBoolForKey("goRoomFromClear", true);
        Util::setClearCount(2);
        Util::setTotalReturnMoney(1234567);
        HeaderMenuLayer* bar = buildBar(SceneId::kRoom);
        harness->advance(0.6f);
        return bar;
    }
    // The exit confirmation uses the same tag, so this finds either of the two; a test tells them
    // apart by their text.
    Node* offer(HeaderMenuLayer* bar) { return bar->getChildByTag(HeaderMenuLayer::kTagConfirm); }
};

// Follows one share from the button to the payment: the post is recorded, a cancel leaves things
// as they were, the first success pays 50000 and turns the offer into a closing notice, and
// further results change nothing.
TEST_F(ShareOfferTest, SharePostsTheClearAndASuccessPaysOnce) {
    HeaderMenuLayer* bar = openOffer();
    ASSERT_NE(offer(bar), nullptr);
    // Item 0 shares and item 1 closes the offer.
    harness->tap(menuItem(offer(bar), 0));
    const auto posts = java->callsOf("shareSNS_Java");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].args[0].asInt(), 1);
    EXPECT_EQ(posts[0].args[1].asString(),
              text(1, 2, std::string("1,234,567"), std::string("Zelvorin")));
    EXPECT_EQ(posts[0].args[2].asString(), server->baseUrl() + "store.php");
    // The share copy holds the picture of the cleared game.
    std::vector<uint8_t> sent, picture;
    // Both files are read as raw bytes, so the copy has to match the picture exactly.
    FileUtils::getInstance()->getDataFromFile(posts[0].args[3].asString(), sent);
    FileUtils::getInstance()->getDataFromFile(
        FileUtils::getInstance()->fullPathForFilename("share_roulette.png"), picture);
    // Without this check two failed reads would leave two empty buffers, which compare equal.
    EXPECT_FALSE(picture.empty());
    EXPECT_EQ(sent, picture);
    // Results come back through this one shared slot, so the bar has to be registered in it before
    // the platform answers.
    EXPECT_EQ(ShareDelegate::getSlot(), bar);

    // A cancel keeps the offer open, so a success that follows can still pay.
    ShareDelegate::getSlot()->shareCancel();
    EXPECT_NE(offer(bar), nullptr);
    const int money = Util::getMoney();
    ShareDelegate::getSlot()->shareOK();
    // The second success arrives while the panel is still up, so its presence alone must not be
    // enough to pay again.
    ShareDelegate::getSlot()->shareOK();
    EXPECT_EQ(Util::getMoney(), money + 50000);
    // The whole list is compared, so the labels of the offer have to be gone and not merely
    // covered.
    EXPECT_EQ(labelTexts(offer(bar)), std::vector<std::string>{text(11, std::string("50,000"))});
    // Drops the earlier records, so the review request counted below belongs to the closing.
    java->clearRecords();
    // Nothing is tapped here: after a success the panel leaves by itself.
    harness->advance(1.3f);
    EXPECT_EQ(offer(bar), nullptr);
    EXPECT_EQ(commandCount("request_review"), 1u);
    ShareDelegate::getSlot()->shareOK();  // late
    EXPECT_EQ(Util::getMoney(), money + 50000);
}

// The share is started first, so the bar is waiting for a result when the player closes the offer.
// The success that comes afterwards finds no offer and must leave the money alone.
TEST_F(ShareOfferTest, CloseAsksForAReviewAndALateResultPaysNothing) {
    HeaderMenuLayer* bar = openOffer();
    harness->tap(menuItem(offer(bar), 0));
    java->clearRecords();
    harness->tap(menuItem(offer(bar), 1));
    harness->advance(0.6f);
    EXPECT_EQ(offer(bar), nullptr);
    EXPECT_EQ(commandCount("request_review"), 1u);
    const int money = Util::getMoney();
    ShareDelegate::getSlot()->shareOK();
    EXPECT_EQ(Util::getMoney(), money);
}

// The back key opens a confirmation under the same tag as the share offer. Finding a node with
// that tag is therefore not enough to pay; the bar has to know that it is the offer.
TEST_F(ShareOfferTest, AResultNeverPaysThroughAnExitConfirmation) {
    HeaderMenuLayer* bar = buildBar(SceneId::kRoom);
    harness->back();
    ASSERT_NE(offer(bar), nullptr);
    const int money = Util::getMoney();
    // Called on the bar itself, since no share was started in this test.
    bar->shareOK();
    EXPECT_EQ(Util::getMoney(), money);
    EXPECT_EQ(panelText(offer(bar)), text(12));
}

class ScratchCardTest : public BarFixture {};

// Yesterday's date makes a card due. It is as large as the window and starts above it, so its
// lower left corner has to travel down to height 0.
TEST_F(ScratchCardTest, SlidesInFromAboveTheScreen) {
    store()->setIntegerForKey("last_scratch_day", kYesterday);
    HeaderMenuLayer* bar = buildBar(SceneId::kCasino);
    ScratchCardLayer* card = scratchCard(bar);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getLocalZOrder(), HeaderMenuLayer::kPopupZ);
    EXPECT_EQ(card->getContentSize(), Director::getInstance()->getWinSize());
    EXPECT_GT(card->convertToWorldSpace(Vec2()).y, 500.0f);  // above the screen
    // Just past the end of the slide; the tolerance below allows for rounding in the last step.
    harness->advance(1.05f);
    EXPECT_NEAR(card->convertToWorldSpace(Vec2()).y, 0.0f, 0.5f);
    // A tap scratches nothing: the day's card is not yet used.
    harness->tap(Vec2{20, 20});
    EXPECT_EQ(store()->getIntegerForKey("last_scratch_day", 0), kYesterday);
}
