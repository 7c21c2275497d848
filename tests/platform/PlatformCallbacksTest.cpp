// The exported callbacks: delegates in their slots (and not once destroyed), points added,
// the pre-registration id, the reward file and the ad priority order.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <memory>

#include "app/PlatformCallbacks.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "platform/AdMovieDelegate.h"
#include "platform/AdmobDelegate.h"
#include "platform/AppPlatform.h"
#include "platform/InappPurchaseDelegate.h"
#include "platform/ShareDelegate.h"
#include "state/Util.h"
#include "tests/support/FakeJavaPart.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// Calls the exported Java entry points directly, with null for the environment and the object, and
// checks what they change on the C++ side. Results for delegates go through one static slot per
// interface; this struct implements all four interfaces and logs what reaches it, so one object
// can sit in several slots at once. The other entry points are judged by their traces: the
// Director's state, money and gold wings, a stored key, the reward file and the returned ad array.
// The slots outlive a test, so the fixture empties them at the end.
struct Receiver : ShareDelegate, InappPurchaseDelegate, AdmobDelegate, AdMovieDelegate {
    std::vector<std::string> got;  // callbacks received, in order
    void shareOK() override { got.push_back("shareOK"); }
    void shareCancel() override { got.push_back("shareCancel"); }
    void onSuccess(const char* id) override { got.push_back(std::string("onSuccess ") + id); }
    void onCancel() override { got.push_back("onCancel"); }
    void dissmissInterstitial() override { got.push_back("dissmissInterstitial"); }
    void completeAdMovie() override { got.push_back("completeAdMovie"); }
    void cancelAdMovie() override { got.push_back("cancelAdMovie"); }
};

// Fires the callbacks in a fixed order that the expected logs below repeat, so a change of order
// here has to be made there too.
void fireAll() {
    Java_com_brevik_app_quentor_tarnix2_TamblorActivity_shareOK(nullptr, nullptr);
    Java_com_brevik_app_quentor_tarnix2_TamblorActivity_shareCancel(nullptr, nullptr);
    Java_com_brevik_app_quentor_tarnix2_TamblorActivity_onSuccess(nullptr, nullptr,
                                                                  "tarnix2.wing10");
    Java_com_brevik_app_quentor_tarnix2_TamblorActivity_onCancel(nullptr, nullptr);
    Java_com_brevik_app_quentor_tarnix2_TamblorActivity_dissmissInterstitial(nullptr, nullptr);
    Java_com_brevik_app_quentor_tarnix2_TamblorActivity_completeAdMovie(nullptr, nullptr);
    Java_com_brevik_app_quentor_tarnix2_TamblorActivity_cancelAdMovie(nullptr, nullptr);
    // Has no counterpart in Receiver: eight calls are made here, but a Receiver in all the slots
    // logs seven entries.
    Java_com_brevik_app_quentor_tarnix2_TamblorActivity_addCoin(nullptr, nullptr);
}

class PlatformCallbacksTest : public ::testing::Test {
protected:
    // The harness and the fake Java part are members, so they already exist when the database and
    // the user are set up here.
    void SetUp() override {
        Util::init_db();
        Util::initUserStatus(1, "device", "player");
    }
    // A slot holds a bare pointer in static storage. Emptying all four keeps one test's delegate
    // from receiving another test's callbacks.
    void TearDown() override {
        ShareDelegate::setSlot(nullptr);
        InappPurchaseDelegate::setSlot(nullptr);
        AdmobDelegate::setSlot(nullptr);
        AdMovieDelegate::setSlot(nullptr);
    }
    testing_support::Harness harness;
    FakeJavaPart java;
};

TEST_F(PlatformCallbacksTest, EmptySlotsTakeEveryCallbackQuietly) {
    // There is nothing to compare: the test passes if every callback returns with no delegate
    // registered.
    fireAll();
}

TEST_F(PlatformCallbacksTest, ResultsReachTheRegisteredDelegates) {
    Receiver r;
    // Posting is also what registers the share delegate; the other three slots have setters of
    // their own.
    AppPlatform::snsPost(&r, 1, "t", "l", "absent.png");
    AppPlatform::setPurchaseDelegate(&r);
    AppPlatform::setInterstitialDelegate(&r);
    AppPlatform::setAdMovieDelegate(&r);
    fireAll();
    EXPECT_EQ(r.got, (std::vector<std::string>{"shareOK", "shareCancel", "onSuccess tarnix2.wing10",
                                               "onCancel", "dissmissInterstitial",
                                               "completeAdMovie", "cancelAdMovie"}));
}

TEST_F(PlatformCallbacksTest, ShareReachesOnlyTheLastRequester) {
    Receiver first, second;
    AppPlatform::snsPost(&first, 1, "t", "l", "absent.png");
    // The second post replaces the first requester in the single share slot, even though no result
    // has come for the first.
    AppPlatform::snsPost(&second, 1, "t", "l", "absent.png");
    Java_com_brevik_app_quentor_tarnix2_TamblorActivity_shareOK(nullptr, nullptr);
    EXPECT_TRUE(first.got.empty());
    EXPECT_EQ(second.got, std::vector<std::string>{"shareOK"});
}

TEST_F(PlatformCallbacksTest, DestroyedDelegateLeavesItsSlots) {
    Receiver survivor;
    // Lives on the heap so that it can be destroyed in the middle of the test while survivor stays
    // registered.
    auto gone = std::make_unique<Receiver>();
    AppPlatform::setPurchaseDelegate(&survivor);
    AppPlatform::snsPost(gone.get(), 1, "t", "l", "absent.png");
    AppPlatform::setInterstitialDelegate(gone.get());
    AppPlatform::setAdMovieDelegate(gone.get());
    // Destruction has to empty the three slots this object holds. The purchase slot belongs to
    // survivor and must stay as it is.
    gone.reset();
    EXPECT_EQ(ShareDelegate::getSlot(), nullptr);
    EXPECT_EQ(AdmobDelegate::getSlot(), nullptr);
    EXPECT_EQ(AdMovieDelegate::getSlot(), nullptr);
    fireAll();  // ASan would catch a call into the freed object
    // Of the seven delegate callbacks, only the two of the purchase slot still have a receiver.
    EXPECT_EQ(survivor.got, (std::vector<std::string>{"onSuccess tarnix2.wing10", "onCancel"}));

    // An object that no longer holds the slot leaves it alone when destroyed.
    {
        // By the end of this block survivor has taken the slot over, so the destructor must
        // compare the slot with itself before clearing it. Clearing it blindly would unregister
        // survivor.
        Receiver replaced;
        AppPlatform::setPurchaseDelegate(&replaced);
        AppPlatform::setPurchaseDelegate(&survivor);
    }
    EXPECT_EQ(InappPurchaseDelegate::getSlot(), &survivor);
}

TEST_F(PlatformCallbacksTest, ExitEndsTheDirector) {
    Java_com_brevik_app_quentor_tarnix2_TamblorActivity_exitApp(nullptr, nullptr);
    EXPECT_TRUE(Director::getInstance()->isEnded());
}

// One call of setPoint and the balances it leaves. The two results are totals and not changes,
// counted from 10000 money and 10 gold wings.
struct PointCase {
    const char* kind;    // "m" money, "g" gold wings
    const char* amount;  // as the Java part sends it
    int money;           // money after
    int wings;           // gold wings after
};

TEST_F(PlatformCallbacksTest, SetPointAddsMoneyOrGoldWings) {
    // Money that would fall below 0 is left unchanged: -20000 is ignored, while -10000 lands
    // exactly on 0 and is taken. Gold wings have no such floor, so 10 - 30 gives -20. Text is read
    // up to its first non-digit, so "12yen" adds 12 and "abc" adds nothing. A sum too large for an
    // int stops at INT_MAX. An unknown kind, a capital "M" or a null on either side changes
    // nothing.
    const PointCase cases[] = {
        {"m", "5000", 15000, 10},
        {"g", "3", 10000, 13},
        {"x", "5000", 10000, 10},
        {"m", "-20000", 10000, 10},
        {"m", "-10000", 0, 10},
        {"g", "-30", 10000, -20},
        {"m", "abc", 10000, 10},
        {"m", "12yen", 10012, 10},
        {"m", nullptr, 10000, 10},
        {nullptr, "5", 10000, 10},
        {"m", "99999999999", INT_MAX, 10},
        {"M", "5", 10000, 10},
    };
    for (const PointCase& c : cases) {
        // Both balances are reset for each row, so no case depends on the one before it.
        Util::setMoney(10000);
        Util::setGoldWing(10);
        Java_com_brevik_app_quentor_tarnix2_TamblorActivity_setPoint(nullptr, nullptr, c.kind,
                                                                     c.amount);
        // Both balances are checked in every row, which also catches points credited to the wrong
        // one.
        EXPECT_EQ(Util::getMoney(), c.money)
            << (c.kind ? c.kind : "null") << " " << (c.amount ? c.amount : "null");
        EXPECT_EQ(Util::getGoldWing(), c.wings)
            << (c.kind ? c.kind : "null") << " " << (c.amount ? c.amount : "null");
    }
}

TEST_F(PlatformCallbacksTest, UniqueIdIsStoredUnderTheYoyakuKey) {
    Java_com_brevik_app_quentor_tarnix2_TamblorActivity_setUniqueID(nullptr, nullptr, "u-123");
    EXPECT_EQ(KeyValueStore::getInstance()->getStringForKey("isYoyakuUID"), "u-123");
    Java_com_brevik_app_quentor_tarnix2_TamblorActivity_setUniqueID(nullptr, nullptr, "");
    // An empty id is stored like any other and does not remove the key. The fallback "unset" on
    // the next line would come back if the key were missing.
    EXPECT_TRUE(KeyValueStore::getInstance()->hasKey("isYoyakuUID"));
    EXPECT_EQ(KeyValueStore::getInstance()->getStringForKey("isYoyakuUID", "unset"), "");
}

TEST_F(PlatformCallbacksTest, RewardFileHoldsTheLastRewardOnly) {
    const std::string path = FileUtils::getInstance()->getWritablePath() + "rewardInfo.svd";
    // Both calls write to the same path. The second replaces the file instead of adding to it, so
    // all four values read below come from the second reward.
    Java_com_brevik_app_quentor_tarnix2_TamblorActivity_makeRewardInfoFile(
        nullptr, nullptr, "app.one", "first & <gift>", "3", "2030-01-02 03:04:05");
    Java_com_brevik_app_quentor_tarnix2_TamblorActivity_makeRewardInfoFile(
        nullptr, nullptr, "app.two", "second", "5", "2031-06-07 08:09:10");
    ValueMap m = FileUtils::getInstance()->getValueMapFromFile(path);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m["appId"].asString(), "app.two");
    EXPECT_EQ(m["reward"].asString(), "second");
    EXPECT_EQ(m["value"].asString(), "5");
    EXPECT_EQ(m["limit"].asString(), "2031-06-07 08:09:10");
}

TEST_F(PlatformCallbacksTest, RewardFileThatCannotBeWrittenKeepsTheEarlierOne) {
    const std::string writable = FileUtils::getInstance()->getWritablePath();
    Java_com_brevik_app_quentor_tarnix2_TamblorActivity_makeRewardInfoFile(
        nullptr, nullptr, "app.one", "first", "3", "2030-01-02 03:04:05");
    // A plain file where the directory should be makes the second write fail.
    std::ofstream(writable + "blocker") << "x";
    // The path now runs through a regular file, so nothing can be created below it and the second
    // call has no place to write.
    FileUtils::getInstance()->setWritablePath(writable + "blocker/");
    Java_com_brevik_app_quentor_tarnix2_TamblorActivity_makeRewardInfoFile(
        nullptr, nullptr, "app.two", "second", "5", "2031-06-07 08:09:10");
    // Put back before the check, so that the file read is the one from the first, successful call.
    FileUtils::getInstance()->setWritablePath(writable);
    EXPECT_EQ(FileUtils::getInstance()
                  ->getValueMapFromFile(writable + "rewardInfo.svd")["appId"]
                  .asString(),
              "app.one");
}

TEST_F(PlatformCallbacksTest, PriorityArrayListsAdNumbersByPriority) {
    Util::clearAdPriority();
    ZelJavaIntArray* empty =
        Java_com_brevik_app_quentor_tarnix2_VyxVideoReward_setPriorityArray(nullptr, nullptr);
    ASSERT_NE(empty, nullptr);
    // No matching ads still gives an array, of length 0 and not null, and it has to be released
    // like a filled one.
    EXPECT_EQ(empty->length, 0);
    ZelJavaReleaseIntArray(empty);

    // The first argument is the priority and the second the ad number. Priorities are entered as
    // 3, 1, 2, so the expected 10, 20, 30 can only come from sorting.
    Util::setAdPriority(3, 30, 1, 2);
    Util::setAdPriority(1, 10, 1, 2);
    Util::setAdPriority(2, 99, 2, 2);  // another ad type
    // Priority 0 would put 98 at the head of the list if the OS were not checked.
    Util::setAdPriority(0, 98, 1, 1);  // another OS
    Util::setAdPriority(2, 20, 1, 2);
    ZelJavaIntArray* order =
        Java_com_brevik_app_quentor_tarnix2_VyxVideoReward_setPriorityArray(nullptr, nullptr);
    ASSERT_NE(order, nullptr);
    ASSERT_EQ(order->length, 3);
    // The elements are copied into a vector here, while the array is still held; after the release
    // they must not be read.
    EXPECT_EQ(std::vector<int>(order->elements, order->elements + order->length),
              (std::vector<int>{10, 20, 30}));
    ZelJavaReleaseIntArray(order);
}

}  // namespace
