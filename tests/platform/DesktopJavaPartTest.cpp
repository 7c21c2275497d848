// The desktop Java part through AppPlatform: answers arrive later on the main loop (never
// inside the call), purchases complete or cancel by the setting, the video ends with its
// reward, and the device id, version, digest and installed apps answer as a player expects.
#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "engine/base/Settings.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "host/javapart/DesktopJavaPart.h"
#include "platform/AdMovieDelegate.h"
#include "platform/AdmobDelegate.h"
#include "platform/AppPlatform.h"
#include "platform/InappPurchaseDelegate.h"
#include "platform/ShareDelegate.h"
#include "state/Util.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// Exercises answers that come after a delay. A test registers a Receiver, starts an operation
// through AppPlatform, moves the harness clock past the matching constant and compares the
// callbacks collected. One Receiver plays four delegate roles, so a single list shows the order of
// callbacks across kinds and reveals an unwanted extra one. The Java part sits behind a pointer
// because some tests drop or rebuild it while the harness goes on.
struct Receiver : ShareDelegate, InappPurchaseDelegate, AdmobDelegate, AdMovieDelegate {
    std::vector<std::string> got;  // callbacks received, in order
    std::thread::id thread;        // thread of the last callback
    // Keeps the thread as well, so a test can prove that the answer came on the thread that drives
    // the loop.
    void note(const std::string& what) {
        got.push_back(what);
        thread = std::this_thread::get_id();
    }
    void shareOK() override { note("shareOK"); }
    void shareCancel() override { note("shareCancel"); }
    void onSuccess(const char* id) override { note(std::string("onSuccess ") + id); }
    void onCancel() override { note("onCancel"); }
    void dissmissInterstitial() override { note("dissmissInterstitial"); }
    void completeAdMovie() override { note("completeAdMovie"); }
    void cancelAdMovie() override { note("cancelAdMovie"); }
};

class DesktopJavaPartTest : public ::testing::Test {
protected:
    // Settings are a singleton that outlives the fixture, so a cancel choice or an app list left
    // here would change the tests that follow.
    void TearDown() override {
        Settings::getInstance().set("storeCancels", "");
        Settings::getInstance().set("installedApps", "");
    }
    // The share role is not registered here because snsPost takes its delegate as an argument.
    void registerAll(Receiver& r) {
        AppPlatform::setPurchaseDelegate(&r);
        AppPlatform::setInterstitialDelegate(&r);
        AppPlatform::setAdMovieDelegate(&r);
    }
    testing_support::Harness harness;
    // Built after the harness and destroyed before it. Tests may reset it early to act out a part
    // that has gone away.
    std::unique_ptr<DesktopJavaPart> java = std::make_unique<DesktopJavaPart>();
    Receiver receiver;
};

TEST_F(DesktopJavaPartTest, PurchaseCompletesAMomentLaterOnTheMainLoop) {
    registerAll(receiver);
    AppPlatform::buyItem("tarnix2.wing5", "");
    EXPECT_TRUE(receiver.got.empty());
    // Half the delay must not be enough. The next step brings the total to one and a half times
    // kStoreSeconds, clearly past the due time.
    harness.advance(DesktopJavaPart::kStoreSeconds / 2);
    EXPECT_TRUE(receiver.got.empty());
    harness.advance(DesktopJavaPart::kStoreSeconds);
    EXPECT_EQ(receiver.got, std::vector<std::string>{"onSuccess tarnix2.wing5"});
    EXPECT_EQ(receiver.thread, std::this_thread::get_id());
}

TEST_F(DesktopJavaPartTest, PurchaseCancelsWhenTheSettingSaysSo) {
    Settings::getInstance().set("storeCancels", "true");
    registerAll(receiver);
    AppPlatform::buyItem("tarnix2.wing80", "");
    // The extra tenth of a second keeps the due moment from falling exactly on the end of the
    // advance.
    harness.advance(DesktopJavaPart::kStoreSeconds + 0.1f);
    EXPECT_EQ(receiver.got, std::vector<std::string>{"onCancel"});
}

TEST_F(DesktopJavaPartTest, ShareSucceedsLaterButNotForAGoneRequester) {
    // The image does not exist, and the share is still expected to succeed.
    AppPlatform::snsPost(&receiver, 1, "text", "link", "absent.png");
    EXPECT_TRUE(receiver.got.empty());
    harness.advance(DesktopJavaPart::kShareSeconds + 0.1f);
    EXPECT_EQ(receiver.got, std::vector<std::string>{"shareOK"});

    auto gone = std::make_unique<Receiver>();
    AppPlatform::snsPost(gone.get(), 1, "text", "link", "absent.png");
    // The requester is destroyed while its share is pending, so the answer must find that its
    // target is gone and be dropped.
    gone.reset();
    harness.advance(DesktopJavaPart::kShareSeconds + 0.1f);  // ASan catches a late call
    // Still the one entry from the first share: the dropped answer must not go to the earlier
    // requester instead.
    EXPECT_EQ(receiver.got.size(), 1u);
}

TEST_F(DesktopJavaPartTest, RewardVideoPlaysEndsAndGrantsItsReward) {
    registerAll(receiver);
    EXPECT_TRUE(AppPlatform::isAdMovie());
    EXPECT_TRUE(AppPlatform::startAdMovie());
    EXPECT_FALSE(AppPlatform::isAdMovieEnd());
    EXPECT_FALSE(AppPlatform::isAdMovie());  // on screen: no second one
    EXPECT_FALSE(AppPlatform::startAdMovie());
    // Stops half a second before the end; the advance of 1.0 below then lands half a second after
    // it.
    harness.advance(DesktopJavaPart::kVideoSeconds - 0.5f);
    EXPECT_FALSE(AppPlatform::isAdMovieEnd());
    EXPECT_TRUE(receiver.got.empty());
    harness.advance(1.0f);
    EXPECT_TRUE(AppPlatform::isAdMovieEnd());
    EXPECT_TRUE(AppPlatform::isAdMovieReward());
    // Once the first video is over another one can be started, so the query turns true again.
    EXPECT_TRUE(AppPlatform::isAdMovie());
    EXPECT_EQ(receiver.got, std::vector<std::string>{"completeAdMovie"});
}

TEST_F(DesktopJavaPartTest, InterstitialIsDismissedLater) {
    registerAll(receiver);
    // A count of 0 is within the limit for interstitials, so the request is not refused before it
    // reaches the Java part.
    Util::setActionCount(0);
    AppPlatform::initInterstitialAd();
    EXPECT_TRUE(AppPlatform::showInterstitialAd(Util::getActionCount()));
    EXPECT_TRUE(receiver.got.empty());
    harness.advance(DesktopJavaPart::kInterstitialSeconds + 0.1f);
    EXPECT_EQ(receiver.got, std::vector<std::string>{"dissmissInterstitial"});
}

TEST_F(DesktopJavaPartTest, ExitDialogEndsTheGameThroughTheCallback) {
    AppPlatform::showExit();
    // Asking for the dialog must not end the game by itself; that comes with the delayed answer.
    EXPECT_FALSE(Director::getInstance()->isEnded());
    harness.advance(DesktopJavaPart::kExitDialogSeconds + 0.1f);
    EXPECT_TRUE(Director::getInstance()->isEnded());
}

TEST_F(DesktopJavaPartTest, DigestIsLowerCaseHexSha256) {
    // The digests of "abc" and of empty input are well-known SHA-256 values and test the algorithm
    // itself.
    EXPECT_EQ(AppPlatform::createSha256("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(AppPlatform::createSha256(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Both sides use the same part's digest, so this one checks that text outside ASCII reaches it
    // unchanged.
    EXPECT_EQ(AppPlatform::createSha256("ユーザー"), DesktopJavaPart::sha256Hex("ユーザー"));
}

TEST_F(DesktopJavaPartTest, DeviceIdIsMadeOnceAndKeptInTheWritableDirectory) {
    const std::string id = AppPlatform::getUUID();
    // The pattern is that of a random (version 4) UUID: the third group starts with 4 and the
    // fourth with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(AppPlatform::getUUID(), id);
    // Reset first, so that the old part is gone before the new one is constructed; assigning
    // directly would have both alive for a moment. The same id afterwards must come from the file,
    // not from memory.
    java.reset();
    java = std::make_unique<DesktopJavaPart>();  // a new run of the app
    EXPECT_EQ(AppPlatform::getUUID(), id);
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(FileUtils::getInstance()->getWritablePath() +
                                                      DesktopJavaPart::kDeviceIdFile));
}

TEST_F(DesktopJavaPartTest, VersionComesFromTheBuild) {
    EXPECT_EQ(AppPlatform::getAppVer(), ZEL_APP_VERSION);
}

TEST_F(DesktopJavaPartTest, InstalledAppsComeFromTheSettingsList) {
    // The blanks around the commas are deliberate: entries must match once trimmed. "com.b" is the
    // beginning of an entry but not a whole one, so it does not count as installed.
    Settings::getInstance().set("installedApps", "com.a.one, com.b.two ,com.c.three");
    EXPECT_TRUE(AppPlatform::isInstalledApp("com.a.one"));
    EXPECT_TRUE(AppPlatform::isInstalledApp("com.b.two"));
    EXPECT_TRUE(AppPlatform::isInstalledApp("com.c.three"));
    EXPECT_FALSE(AppPlatform::isInstalledApp("com.b"));
    EXPECT_FALSE(AppPlatform::isInstalledApp(""));
}

TEST_F(DesktopJavaPartTest, BannerAndNativeAdState) {
    AppPlatform::showBannerAd();
    // The query is answered from what the part noted when the show and hide commands came in.
    EXPECT_TRUE(AppPlatform::isShowBannerAd());
    AppPlatform::hideBannerAd();
    EXPECT_FALSE(AppPlatform::isShowBannerAd());
    EXPECT_TRUE(AppPlatform::checkAdNative());
}

TEST_F(DesktopJavaPartTest, RemovedPartAnswersNothingAndDropsWhatWasPending) {
    registerAll(receiver);
    AppPlatform::buyItem("tarnix2.wing1", "");
    // Removed while the purchase is pending. The harness loop keeps running past the due time, so
    // a callback left scheduled would show up in the list.
    java.reset();
    harness.advance(DesktopJavaPart::kStoreSeconds + 0.1f);
    EXPECT_TRUE(receiver.got.empty());
    // With no part in place, queries fall back to the same defaults as for an absent Java method:
    // an empty text and false.
    EXPECT_EQ(AppPlatform::getUUID(), "");
    EXPECT_FALSE(AppPlatform::isAdMovie());
}

}  // namespace
