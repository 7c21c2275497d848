// Named ints, key-value settings and the timers on a pinned clock.
#include "StateFixture.h"
#include "engine/base/Clock.h"
#include "engine/platform/KeyValueStore.h"
#include "state/Util.h"

using engine::Clock;
using engine::KeyValueStore;

// The base SetUp runs first because it points the writable path at the new directory, which must
// be in place before init_db().
class SettingsTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        Util::init_db();
    }
};

TEST_F(SettingsTest, NamedIntInsertsOnceThenUpdatesInPlace) {
    EXPECT_EQ(Util::getUserDefaultInt("tutorial5"), 0);
    EXPECT_FALSE(Util::isUserDefaultInt("tutorial5"));
    Util::setUserDefaultInt("tutorial5", 1);
    Util::setUserDefaultInt("tutorial5", 3);
    Util::setUserDefaultInt("tutorial6", 9);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial5"), 3);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial6"), 9);
    EXPECT_TRUE(Util::isUserDefaultInt("tutorial5"));
    // The count is read from the file, so it shows that the second write of tutorial5 changed the
    // row holding 1 and added none.
    EXPECT_EQ(query("SELECT count(*) FROM user_default_int WHERE keyname='tutorial5'")[0], "1");

    Util::setLastMistugiDate(20240105);
    Util::setLastMistugiGirlNo(12);
    // The stored key is spelled differently from the setter, and reading it by name pins that
    // spelling.
    EXPECT_EQ(Util::getUserDefaultInt("last_mitsugi_date"), 20240105);
    EXPECT_EQ(Util::getLastMistugiGirlNo(), 12);
}

TEST_F(SettingsTest, OnlyButtonLetsTheStoredOneOrAllThrough) {
    struct Case {
        int stored;  // -1: nothing stored
        bool result;
    };
    // The question is always about button 3. Nothing stored or 0 lets it through, 3 matches it,
    // and 7 or 4 blocks it.
    const Case cases[] = {{-1, true}, {0, true}, {3, true}, {7, false}, {4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Removing the key first keeps the -1 case independent of the order of the cases.
        KeyValueStore::getInstance()->deleteValueForKey("only_button_id");
        if (c.stored >= 0) Util::setOnlyButton(c.stored);
        EXPECT_EQ(Util::isOnlyButton(3), c.result);
    }
}

TEST_F(SettingsTest, DefaultsAndRoundTripsSurviveReopeningTheStore) {
    EXPECT_TRUE(Util::isBGM());
    EXPECT_TRUE(Util::isSE());
    EXPECT_TRUE(Util::isPushNotification());
    EXPECT_FALSE(Util::isTimeError());
    EXPECT_FALSE(Util::isForceWork());
    EXPECT_EQ(Util::getCurrentScene(), 0);
    Util::setBGM(false);
    Util::setSE(false);
    Util::setPushNotification(false);
    Util::setTimeError(true);
    Util::setCurrentScene(10);
    Util::setCurrentUseItemNo(4);
    Util::setReview(true);

    // Dropping the instance makes the next read open the store again, so the values below come
    // from the file and not from memory.
    KeyValueStore::destroyInstance();
    EXPECT_FALSE(Util::isBGM());
    EXPECT_FALSE(Util::isSE());
    EXPECT_FALSE(Util::isPushNotification());
    EXPECT_TRUE(Util::isTimeError());
    EXPECT_EQ(Util::getCurrentScene(), 10);
    EXPECT_EQ(Util::getCurrentUseItemNo(), 4);
    EXPECT_TRUE(Util::isReview());
    Util::clearDataForChangeScene();
    EXPECT_EQ(Util::getCurrentUseItemNo(), 0);
    EXPECT_EQ(Util::getCurrentScene(), 10) << "only the armed item is cleared";
}

TEST_F(SettingsTest, WorkShiftCountsDownOnTheClock) {
    const time_t start = 1700000000;
    Clock::pin(start);
    // The argument is seconds from now. Without the check for a shift this would read -100, not
    // -1.
    Util::setWorkEndTime(-100);  // a past end time, but no shift
    EXPECT_EQ(Util::getCurrentWorkRemainSec(), -1);

    Util::setCurrentWorkNo(2);
    EXPECT_EQ(KeyValueStore::getInstance()->getIntegerForKey("work_start_time"), start);
    Util::setWorkEndTime(600);
    EXPECT_EQ(Util::getCurrentWorkRemainSec(), 600);
    Clock::advance(250);
    EXPECT_EQ(Util::getCurrentWorkRemainSec(), 350);
    // 350 seconds are left, so the new end is 650 seconds away; 700 seconds later the result is
    // 650 - 700 = -50.
    Util::setWorkEndTime(Util::getCurrentWorkRemainSec() + 300);  // pushed back
    Clock::advance(700);
    EXPECT_EQ(Util::getCurrentWorkRemainSec(), -50) << "over, and callers see it so";
    Util::setCurrentWorkNo(0);
    EXPECT_EQ(Util::getCurrentWorkRemainSec(), -1);
}

// A missing end time must not be taken as 0, which would give a huge negative remainder instead of
// -1.
TEST_F(SettingsTest, ShiftWithoutEndTimeHasNoRemainingTime) {
    Clock::pin(1700000000);
    Util::setCurrentWorkNo(1);
    EXPECT_EQ(Util::getCurrentWorkRemainSec(), -1);
}

TEST_F(SettingsTest, ForcedWorkCountsPastZero) {
    Clock::pin(1700000000);
    // Before forced work is set the answer is -1; once it runs, the count goes through 0 and on
    // below it without stopping.
    EXPECT_EQ(Util::getForceWorkTimeRemainSec(), -1);
    Util::setForceWork(true);
    Util::setForceWorkEndTime(300);
    EXPECT_TRUE(Util::isForceWork());
    Clock::advance(300);
    EXPECT_EQ(Util::getForceWorkTimeRemainSec(), 0);
    Clock::advance(20);
    EXPECT_EQ(Util::getForceWorkTimeRemainSec(), -20);
}

TEST_F(SettingsTest, OtherTimers) {
    Clock::pin(1700000000);
    EXPECT_EQ(Util::getSnsPostRemainTime(), 0);
    Util::setSnsPostTime();
    Clock::advance(600);
    // The wait is 3600 seconds: 3600 - 600 leaves 3000, and after 4200 seconds it is -600.
    EXPECT_EQ(Util::getSnsPostRemainTime(), 3000);
    Clock::advance(3600);
    EXPECT_EQ(Util::getSnsPostRemainTime(), -600);

    // This getter writes: with nothing stored it saves the pinned time, 1700000000 + 600 + 3600,
    // and returns it.
    EXPECT_EQ(Util::getLastUpdateTime(), 1700004200) << "first read stores now";
    // The argument acts as an age in seconds, so 100 reads back at once as -100.
    Util::setLastUpdateTime(100);
    EXPECT_EQ(Util::getRemainTime(), -100);

    EXPECT_EQ(Util::getAdMovieLastUpdateTime(), 0) << "read unchanged";
    // An age of 0 means now, hence -5 five seconds later.
    Util::setAdMovieLastUpdateTime(0);
    Clock::advance(5);
    EXPECT_EQ(Util::getAdMovieRemainTime(), -5);

    EXPECT_FALSE(Util::isOkusanWork());
    Util::setOkusanWork();
    // The state lasts 60 seconds with the end excluded: still on at 59, off at 60.
    Clock::advance(59);
    EXPECT_TRUE(Util::isOkusanWork());
    Clock::advance(1);
    EXPECT_FALSE(Util::isOkusanWork());
}

// The sum of 4000000000 does not fit in 32 bits. Wrapped, it would be -294967296, an end time long
// past, so the stored value stops at the largest int.
TEST_F(SettingsTest, TimesSaturateInsteadOfWrapping) {
    Clock::pin(2000000000);
    Util::setCurrentWorkNo(1);
    Util::setWorkEndTime(2000000000);
    EXPECT_EQ(KeyValueStore::getInstance()->getIntegerForKey("work_end_time"), INT32_MAX);
}
