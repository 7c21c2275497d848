// The day's hostess message: who writes (as a table over yesterday's gifts, the number ones
// and the last gift), the popup in the room, the number one's wing at OK, and odd data.
#include <gtest/gtest.h>

#include "engine/platform/KeyValueStore.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "state/GameIds.h"
#include "state/KyabaData.h"
#include "tests/bars/BarFixture.h"
#include "ui/HeaderMenuLayer.h"
#include "ui/LimeChoice.h"

using namespace engine;

namespace {

// The day before the pinned date. The rows use 20260315 for a gift made today.
constexpr int kYesterdayDate = 20260314;

// The rows fill this by position, so the order of the fields matters. A number of 0 stands for no
// hostess, both in the input and in the expected result.
struct ChoiceCase {
    const char* label;
    std::vector<int> gifts;
    int no1Level1, no1Level2, no1Level3;
    int lastGiftDate, lastGiftGirl;
    // The field girl is compared only when thanksFrom is 0; otherwise the writer must equal the
    // drawn thanksGirlNo.
    int no1, thanksFrom, girl;  // thanksFrom: 0 none, else any gift-list entry is right
};

class LimeChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

// Calls the choice directly, without a bar or the store, so that each input is set by the row
// alone.
TEST_P(LimeChoiceTest, PicksTheHostessWhoWrites) {
    const ChoiceCase& c = GetParam();
    LimeChoice::Inputs inputs;
    inputs.yesterdayGifts = c.gifts;
    inputs.no1OfLevel = [&c](int level) {
        return level == 1 ? c.no1Level1 : level == 2 ? c.no1Level2 : c.no1Level3;
    };
    inputs.lastGiftDate = c.lastGiftDate;
    inputs.lastGiftGirlNo = c.lastGiftGirl;
    inputs.yesterday = kYesterdayDate;
    // The thanks come from a random draw. Several seeds show that the settled rows never depend on
    // it, and that the drawn row always stays within the gift list.
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 generator(seed);
        const LimeChoice choice = LimeChoice::choose(inputs, generator);
        EXPECT_EQ(choice.no1GirlNo, c.no1);
        if (c.thanksFrom == 0) {
            EXPECT_EQ(choice.thanksGirlNo, 0);
            EXPECT_EQ(choice.girlNo, c.girl);
        } else {
            EXPECT_NE(std::find(c.gifts.begin(), c.gifts.end(), choice.thanksGirlNo),
                      c.gifts.end());
            EXPECT_EQ(choice.girlNo, choice.thanksGirlNo);
        }
    }
}

// The first row gives gifts to 2, 8 and 5; both 5 and 8 are number ones, and 8 wins because she
// belongs to level 3. With {5, 2} only 5 matches, at level 2. With {2, 4} nobody matches, so one
// of the two gives thanks. An empty list falls back to the last gift's hostess, 6, as long as that
// gift was made before today; a gift today or none at all yields 0.
INSTANTIATE_TEST_SUITE_P(
    Yesterday, LimeChoiceTest,
    ::testing::Values(
        ChoiceCase{"highestLevelNumberOneWins", {2, 8, 5}, 1, 5, 8, 20260301, 1, 8, 0, 8},
        ChoiceCase{"numberOneOfLevelTwo", {5, 2}, 1, 5, 8, 20260301, 1, 5, 0, 5},
        ChoiceCase{"noNumberOneDrawsAGift", {2, 4}, 1, 5, 8, 20260301, 1, 0, 1, 0},
        ChoiceCase{"emptyListLastGiftLongAgo", {}, 1, 5, 8, 20260312, 6, 0, 0, 6},
        ChoiceCase{"emptyListLastGiftYesterday", {}, 0, 0, 0, kYesterdayDate, 6, 0, 0, 6},
        ChoiceCase{"emptyListLastGiftToday", {}, 1, 5, 8, 20260315, 6, 0, 0, 0},
        ChoiceCase{"neverGaveGifts", {}, 1, 5, 8, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace

class HostessMessageTest : public BarFixture {
protected:
    // Today's scratch card counts as used, as a due card would end the chain before the message.
    // Yesterday's number ones and gifts are removed, so each test states its own.
    void SetUp() override {
        BarFixture::SetUp();
        store()->setIntegerForKey("last_scratch_day", kToday);
        Util::removeKyabaYesterdayNo1();
        Util::removeKyabaYesterdatMitsugiInfo();
    }
    // Yesterday's number one of a level (stored as current, so no refresh is asked for).
    static void numberOne(int level, int girl) {
        Util::setKyabaYesterdayNo1(level, girl, 50000, kYesterday, 1);
    }
    // Builds the room's bar and waits for the message to have slid in.
    HeaderMenuLayer* openRoom() {
        // Stores hostess 9 when the number ones are out of date. No test here gives her a gift, so
        // she never becomes the writer by this.
        if (Util::getDateKyabaYesterdayNo1() < kYesterday) numberOne(1, 9);
        HeaderMenuLayer* bar = buildBar(SceneId::kRoom);
        // Ends just after the message was put on the bar. Its panel has not arrived by then, so
        // tests that press OK advance another 1.3 s.
        harness->advance(HeaderMenuLayer::kLimeDelaySeconds + 0.1f);
        return bar;
    }
    static Node* message(HeaderMenuLayer* bar) {
        return bar->getChildByTag(HeaderMenuLayer::kTagLime);
    }
    // Takes the getter as a pointer to member, so one helper serves the name and the three kinds
    // of message. The record is released here after its text was copied, and a missing one gives a
    // string that no label matches.
    static std::string girlText(int no, std::string (KyabaData::*field)() const) {
        KyabaData* girl = Util::getKyabaData(no);
        if (!girl) return "<no record>";
        std::string text = (girl->*field)();
        girl->release();
        return text;
    }
};

// Hostesses 5 and 8 are both number ones with gifts, so level 3's hostess 8 writes. The test then
// follows the whole visit: message, OK, wing, gift popup, and no second message on the same day.
TEST_F(HostessMessageTest, YesterdaysNumberOneWritesAndGivesAWingAtOk) {
    numberOne(2, 5);
    numberOne(3, 8);
    for (int girl : {5, 8, 2}) Util::setKyabaYesterdayMitsugiInfo(kYesterday, 1, girl);
    HeaderMenuLayer* bar = openRoom();
    Node* popup = message(bar);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), HeaderMenuLayer::kLimeZ);
    EXPECT_EQ(bar->getLimeNo1GirlNo(), 8);
    EXPECT_EQ(commandCount("hide_native_adview"), 1u);
    Node* panel = popup->getChildByTag(HeaderMenuLayer::kTagPanel);
    // The number one writes the getLime text; the other two kinds of writer use getLimeThanks and
    // getLimeEigyo.
    EXPECT_EQ(labelTexts(panel), (std::vector<std::string>{girlText(8, &KyabaData::getName),
                                                           girlText(8, &KyabaData::getLime)}));
    EXPECT_NE(panel->getChildByTag(HeaderMenuLayer::kTagLimeOk), nullptr);
    harness->advance(1.3f);  // 0.75 s, then the 0.5 s slide
    EXPECT_FLOAT_EQ(panel->getPositionY(), popup->getContentSize().height / 2);

    const int wings = Util::getGoldWing();
    // Two presses in a row, before the panel can leave; one wing and no more may come of them.
    harness->tap(menuItem(panel));
    harness->tap(menuItem(panel));              // once only
    EXPECT_EQ(Util::getGoldWing(), wings + 1);  // credited at the press
    EXPECT_EQ(store()->getIntegerForKey("last_lime_check_day", 0), kToday);
    // The gift popup follows only when the message has closed.
    harness->advance(0.6f);
    EXPECT_EQ(message(bar), nullptr);
    Node* gift = bar->getChildByTag(HeaderMenuLayer::kTagPopup);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(labelTexts(gift->getChildByTag(HeaderMenuLayer::kTagPanel)),
              (std::vector<std::string>{text(9), text(13, 1)}));
    // The new popup has to slide in before its button can be tapped.
    harness->advance(0.6f);
    harness->tap(menuItem(gift));
    harness->advance(0.6f);
    EXPECT_EQ(Util::getGoldWing(), wings + 1);  // the gift popup only shows it

    // Number one and gifts are still stored, so it is the recorded check day that holds the
    // message back.
    EXPECT_EQ(message(openRoom()), nullptr);  // acknowledged today
}

// The only number one, 9, got no gift, so the message comes from 2 or 4 by a random draw. Pressing
// OK closes it, and neither a gift popup nor a wing may follow.
TEST_F(HostessMessageTest, WithoutANumberOneAGiftedHostessThanksWithoutAWing) {
    numberOne(1, 9);
    for (int girl : {2, 4}) Util::setKyabaYesterdayMitsugiInfo(kYesterday, 1, girl);
    HeaderMenuLayer* bar = openRoom();
    ASSERT_NE(message(bar), nullptr);
    // The draw cannot be foreseen, so the hostess is read from the bar and her own text is
    // expected on the panel.
    const int girl = bar->getLimeThanksGirlNo();
    EXPECT_TRUE(girl == 2 || girl == 4) << girl;
    EXPECT_EQ(labelTexts(message(bar)->getChildByTag(HeaderMenuLayer::kTagPanel))[1],
              girlText(girl, &KyabaData::getLimeThanks));
    harness->advance(1.3f);
    const int wings = Util::getGoldWing();
    harness->tap(menuItem(message(bar)));
    harness->advance(0.6f);
    EXPECT_EQ(message(bar), nullptr);
    EXPECT_EQ(bar->getChildByTag(HeaderMenuLayer::kTagPopup), nullptr);
    EXPECT_EQ(Util::getGoldWing(), wings);
}

// The gift list is empty and the last gift lies three days back, so the writer is the hostess of
// that gift.
TEST_F(HostessMessageTest, TheLastGiftsHostessWritesWhenNobodyWasGivenGiftsYesterday) {
    Util::setLastMistugiDate(20260312);
    Util::setLastMistugiGirlNo(6);
    HeaderMenuLayer* bar = openRoom();
    ASSERT_NE(message(bar), nullptr);
    EXPECT_EQ(labelTexts(message(bar)->getChildByTag(HeaderMenuLayer::kTagPanel))[1],
              girlText(6, &KyabaData::getLimeEigyo));
}

// Tries two reasons one after the other. At first a gifted hostess would write, but today is
// already recorded as the check day. Then the check day is yesterday, but the last gift was made
// today.
TEST_F(HostessMessageTest, NoMessageOnTheRegistrationDayOrAfterAGiftToday) {
    store()->setIntegerForKey("last_lime_check_day", kToday);
    Util::setKyabaYesterdayMitsugiInfo(kYesterday, 1, 2);
    EXPECT_EQ(message(openRoom()), nullptr);

    store()->setIntegerForKey("last_lime_check_day", kYesterday);
    // Hostess 2 would still write in the second half if her gift were left in place.
    Util::removeKyabaYesterdatMitsugiInfo();
    Util::setLastMistugiDate(kToday);
    Util::setLastMistugiGirlNo(6);
    EXPECT_EQ(message(openRoom()), nullptr);
    // A visit without a message must not record the day, or a message due later would be lost.
    EXPECT_EQ(store()->getIntegerForKey("last_lime_check_day", 0), kYesterday);
}

// Hostess 99 is both number one and gifted, so she is chosen, but no record exists for her. Nobody
// takes her place, the day stays unrecorded and the ad is not hidden.
TEST_F(HostessMessageTest, AHostessTheMasterDataLacksSendsNothing) {
    numberOne(3, 99);
    Util::setKyabaYesterdayMitsugiInfo(kYesterday, 3, 99);
    HeaderMenuLayer* bar = openRoom();
    EXPECT_EQ(message(bar), nullptr);
    EXPECT_EQ(store()->getIntegerForKey("last_lime_check_day", 0), 0);
    EXPECT_EQ(commandCount("hide_native_adview"), 0u);
}

TEST_F(HostessMessageTest, AMissingIconIsLeftOut) {
    Util::setLastMistugiDate(20260312);
    Util::setLastMistugiGirlNo(6);
    // Removed after SetUp loaded the sheet and before the bar is built, so the icon's frame is
    // missing when the panel is made. The message still comes, with its name label and without a
    // sprite.
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("kyaba_parts1.plist");
    HeaderMenuLayer* bar = openRoom();
    ASSERT_NE(message(bar), nullptr);
    Node* panel = message(bar)->getChildByTag(HeaderMenuLayer::kTagPanel);
    for (Node* child : panel->getChildren()) EXPECT_EQ(dynamic_cast<Sprite*>(child), nullptr);
    EXPECT_EQ(labelTexts(panel)[0], girlText(6, &KyabaData::getName));
}

// Both a last gift and a number one are stored, and the wait is longer than the delay, so only the
// scene id can prevent the message. The bar is built directly because openRoom would use the
// room's id.
TEST_F(HostessMessageTest, OutsideTheRoomNoHostessWrites) {
    Util::setLastMistugiDate(20260312);
    Util::setLastMistugiGirlNo(6);
    numberOne(1, 9);
    HeaderMenuLayer* bar = buildBar(SceneId::kCasino);
    harness->advance(1.2f);
    EXPECT_EQ(message(bar), nullptr);
}
