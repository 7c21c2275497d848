// AppPlatform against the fake Java part: every operation's Java method, signature,
// arguments and "method missing" default; every command word with its message; the
// rules on interstitials, the reward video, the banner, tracking events and prices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "platform/AppPlatform.h"
#include "platform/ShareDelegate.h"
#include "state/Util.h"
#include "tests/support/FakeJavaPart.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// Records what AppPlatform sends across the Java boundary and compares it with tables and with
// single expectations. Operations take one of two routes, a direct call of a Java method or a
// command word with a message, and FakeJavaPart keeps a separate record of each. The rows of
// javaCases() feed two tests, one with the method present and one with it taken away, while the
// command rows feed a third. Tests of rules that depend on state use AppPlatformTest, where the
// fake is a member and can be given answers, cleared or stripped of a method between steps. The
// harness must exist before the fake in all of these fixtures.
struct JavaCase {
    const char* label;                 // test name
    std::function<std::string()> run;  // the operation; its result as text
    const char* method;                // Java method it must call
    const char* signature;             // with this signature
    JavaArgs args;                     // and these arguments
    JavaResult answer;                 // what the fake answers
    std::string result;                // what the operation then gives
    std::string whenMissing;           // what it gives without the method
};

// GoogleTest finds this function by the argument's type and prints the label when a case fails, in
// place of the raw bytes of the struct.
void PrintTo(const JavaCase& c, std::ostream* os) {
    *os << c.label;
}

// Turns a flag into text so that operations returning bool, string or nothing fit the same run and
// result fields.
std::string b(bool v) {
    return v ? "true" : "false";
}

// The table is a local static, built on the first call, so it is ready whenever the suite asks for
// its parameters.
const std::vector<JavaCase>& javaCases() {
    static const std::vector<JavaCase> cases = {
        {"isInstalledApp",
         [] { return b(AppPlatform::isInstalledApp("com.example.app")); },
         "checkIntalledApp_Java",
         "(Ljava/lang/String;)Z",
         {"com.example.app"},
         true,
         "true",
         "false"},
        {"openMailDropsFourthText",
         [] {
             // Four texts go in but the signature and the expected arguments hold three, so the
             // last must not cross to Java. An operation without a result returns an empty string
             // here, which is why both result fields are empty.
             AppPlatform::openMail("to@example.test", "subject", "body", "fourth");
             return std::string();
         },
         "sendMail_Java",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {"to@example.test", "subject", "body"},
         {},
         "",
         ""},
        {"createSha256",
         [] { return AppPlatform::createSha256("a=1&b=2"); },
         "createSha256",
         "(Ljava/lang/String;)Ljava/lang/String;",
         {"a=1&b=2"},
         std::string("cafe"),
         "cafe",
         ""},
        {"getUUID",
         [] { return AppPlatform::getUUID(); },
         "getUUID",
         "()Ljava/lang/String;",
         {},
         std::string("device-1"),
         "device-1",
         ""},
        {"getAppVer",
         [] { return AppPlatform::getAppVer(); },
         "getAppVer",
         "()Ljava/lang/String;",
         {},
         std::string("2.3.0"),
         "2.3.0",
         ""},
        {"buyItemDropsText",
         [] {
             // The second text is likewise absent from the expected arguments: the item id alone
             // is passed on.
             AppPlatform::buyItem("tarnix2.wing5", "note");
             return std::string();
         },
         "requestPurchasing_Java",
         "(Ljava/lang/String;)V",
         {"tarnix2.wing5"},
         {},
         "",
         ""},
        {"isAdMovie",
         [] { return b(AppPlatform::isAdMovie()); },
         "isLoadVideo_Java",
         "()Z",
         {},
         true,
         "true",
         "false"},
        {"isAdMovieEnd",
         [] { return b(AppPlatform::isAdMovieEnd()); },
         "isAdMovieEnd_Java",
         "()Z",
         {},
         true,
         "true",
         "false"},
        {"isAdMovieReward",
         [] { return b(AppPlatform::isAdMovieReward()); },
         "isAdMovieReward_Java",
         "()Z",
         {},
         true,
         "true",
         "false"},
        {"isShowBannerAd",
         [] { return b(AppPlatform::isShowBannerAd()); },
         "isShowBannerAd_Java",
         "()Z",
         {},
         true,
         "true",
         "false"},
        {"sendGrowthTag",
         [] {
             AppPlatform::sendGrowthTag("PushNotification", "ON");
             return std::string();
         },
         "GBMsendTag",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         {"PushNotification", "ON"},
         {},
         "",
         ""},
        {"sendGrowthEvent",
         [] {
             AppPlatform::sendGrowthEvent("casinoPage");
             return std::string();
         },
         "GBMsendEventId",
         "(Ljava/lang/String;)V",
         {"casinoPage"},
         {},
         "",
         ""},
        {"checkAdNative",
         [] { return b(AppPlatform::checkAdNative()); },
         "ischeckAdNative",
         "()Z",
         {},
         true,
         "true",
         "false"},
    };
    return cases;
}

class AppPlatformJavaTest : public ::testing::TestWithParam<JavaCase> {
protected:
    // GoogleTest builds a new fixture for each case, so no engine state is carried from one row to
    // the next.
    testing_support::Harness harness;
};

TEST_P(AppPlatformJavaTest, CallsItsMethodWithItsArguments) {
    const JavaCase& c = GetParam();
    // Made in the test body and not in the fixture, because the test below has to construct its
    // fake without one of the methods.
    FakeJavaPart java;
    // The answer must be in place before the operation runs, since the result is taken during the
    // call.
    java.setResult(c.method, c.answer);
    EXPECT_EQ(c.run(), c.result);
    // Stops here unless there was exactly one call, so that reading calls()[0] below stays within
    // bounds.
    ASSERT_EQ(java.calls().size(), 1u);
    EXPECT_EQ(java.calls()[0].name, c.method);
    // The signature matters as much as the name: Java methods are looked up by both, and a wrong
    // one would not be found on a device.
    EXPECT_EQ(java.calls()[0].signature, c.signature);
    EXPECT_EQ(java.calls()[0].args, c.args);
    // A direct call must not also send a command word.
    EXPECT_TRUE(java.commands().empty());
}

TEST_P(AppPlatformJavaTest, TakesItsDefaultWhenTheMethodIsMissing) {
    const JavaCase& c = GetParam();
    // The names in this list are the methods the fake does not offer.
    FakeJavaPart java({c.method});
    // The answer is set all the same, so a default can be told from it: isInstalledApp would give
    // "true" from the answer but must give "false" here.
    java.setResult(c.method, c.answer);
    EXPECT_EQ(c.run(), c.whenMissing);
    // The lookup fails before anything is invoked, so no call is recorded.
    EXPECT_TRUE(java.calls().empty());
    EXPECT_TRUE(java.commands().empty());
}

// The label becomes part of the test's name, so labels must be unique and made of characters that
// are valid in an identifier.
INSTANTIATE_TEST_SUITE_P(Operations, AppPlatformJavaTest, ::testing::ValuesIn(javaCases()),
                         [](const auto& info) { return std::string(info.param.label); });

// Describes an operation that travels as a command. There is no result field, as run returns
// nothing and the record in the fake is all there is to compare.
struct CommandCase {
    const char* label;          // test name
    std::function<void()> run;  // the operation
    const char* word;           // command word it sends
    const char* message;        // with this message
};

void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.label;
}

class AppPlatformCommandTest : public ::testing::TestWithParam<CommandCase> {
protected:
    testing_support::Harness harness;
};

TEST_P(AppPlatformCommandTest, SendsItsWordAndArgument) {
    const CommandCase& c = GetParam();
    FakeJavaPart java;
    c.run();
    // One operation sends one command; the assertion also guards the index used below.
    ASSERT_EQ(java.commands().size(), 1u);
    EXPECT_EQ(java.commands()[0].word, c.word);
    EXPECT_EQ(java.commands()[0].message, c.message);
    // The counterpart of the check in the direct-call test: a command must not show up as a Java
    // method call as well.
    EXPECT_TRUE(java.calls().empty());
}

// Operations without an argument send an empty message, not an absent one. Tracking names are
// translated on the way: "tracking_event_id_fever_movie" leaves as the text "66881". The banner
// row depends on the harness's own layout size, since a small layout sends a different word.
INSTANTIATE_TEST_SUITE_P(
    Operations, AppPlatformCommandTest,
    ::testing::Values(
        CommandCase{"openURL",
                    [] { AppPlatform::openURL("https://help.example.test/support2.html"); },
                    "show_site", "https://help.example.test/support2.html"},
        CommandCase{"requestReview", [] { AppPlatform::requestReview(); }, "request_review", ""},
        CommandCase{"initInterstitialAd", [] { AppPlatform::initInterstitialAd(); },
                    "load_interstitial", ""},
        CommandCase{"showExit", [] { AppPlatform::showExit(); }, "show_exit_dialog", ""},
        CommandCase{"hideBannerAd", [] { AppPlatform::hideBannerAd(); }, "hide_adview", ""},
        CommandCase{"showBannerAdOnTallLayout", [] { AppPlatform::showBannerAd(); }, "show_adview",
                    ""},
        CommandCase{"showAdNative", [] { AppPlatform::showAdNative(); }, "show_native_adview", ""},
        CommandCase{"hideAdNative", [] { AppPlatform::hideAdNative(); }, "hide_native_adview", ""},
        CommandCase{"trackingFever",
                    [] { AppPlatform::sendTrackingEvent("tracking_event_id_fever_movie"); },
                    "send_tracking_id", "66881"},
        CommandCase{"trackingHensai",
                    [] { AppPlatform::sendTrackingEvent("tracking_event_id_hensai_movie"); },
                    "send_tracking_id", "66882"},
        CommandCase{"trackingSlotAdd",
                    [] { AppPlatform::sendTrackingEvent("tracking_event_id_slot_add"); },
                    "send_tracking_id", "66883"},
        CommandCase{"trackingDoubleUp",
                    [] { AppPlatform::sendTrackingEvent("tracking_event_id_doubleup_movie"); },
                    "send_tracking_id", "66884"},
        CommandCase{"trackingOmake",
                    [] { AppPlatform::sendTrackingEvent("tracking_event_id_show_omake"); },
                    "send_tracking_id", "67267"}),
    [](const auto& info) { return std::string(info.param.label); });

class AppPlatformTest : public ::testing::Test {
protected:
    testing_support::Harness harness;
    // Declared after the harness, so it is built second and destroyed first.
    FakeJavaPart java;
};

TEST_F(AppPlatformTest, InterstitialOnlyWhileTheWeekHasActionsLeft) {
    Util::init_db();
    Util::initUserStatus(1, "device", "player");
    // 6 and 7 are the two sides of the limit: the first still shows the interstitial, the second
    // does not. The return value has to agree with what was sent.
    Util::setActionCount(6);
    EXPECT_TRUE(AppPlatform::showInterstitialAd(Util::getActionCount()));
    EXPECT_EQ(java.commandWords(), std::vector<std::string>{"show_interstitial"});
    // Forgets the first command, so that the empty check below speaks for the second call alone.
    java.clearRecords();
    Util::setActionCount(7);
    EXPECT_FALSE(AppPlatform::showInterstitialAd(Util::getActionCount()));
    EXPECT_TRUE(java.commands().empty());
}

TEST_F(AppPlatformTest, RewardVideoStartsOnlyWhenLoaded) {
    // No answer has been set for the load query yet, and the operation takes that as not loaded.
    EXPECT_FALSE(AppPlatform::startAdMovie());
    EXPECT_TRUE(java.commands().empty());
    java.setResult("isLoadVideo_Java", true);
    EXPECT_TRUE(AppPlatform::startAdMovie());
    // The query is a direct method call and the start is a command, so looking at the command
    // words leaves the query out of the comparison.
    EXPECT_EQ(java.commandWords(), std::vector<std::string>{"show_ad_movie"});
    EXPECT_TRUE(AppPlatform::isStartAdMovie());
}

TEST_F(AppPlatformTest, NoVideoCommandWithoutTheLoadQuery) {
    // Here the query cannot be asked at all, unlike above where it gives no positive answer. Both
    // must end without a video.
    java.remove("isLoadVideo_Java");
    EXPECT_FALSE(AppPlatform::startAdMovie());
    EXPECT_TRUE(java.commands().empty());
}

TEST_F(AppPlatformTest, SmallLayoutHidesTheBanner) {
    // The size is set after the harness is built and before the call, which must see the small
    // layout. The request to show then becomes a command to hide, so a banner already on screen
    // would go too.
    Director::getInstance()->setDesignResolutionSize(320, 480);
    AppPlatform::showBannerAd();
    EXPECT_EQ(java.commandWords(), std::vector<std::string>{"hide_adview"});
}

TEST_F(AppPlatformTest, UnknownTrackingNameSendsNothing) {
    // A name without a number is dropped silently, and so is an empty one; neither is sent with a
    // blank message.
    AppPlatform::sendTrackingEvent("tracking_event_id_unknown");
    AppPlatform::sendTrackingEvent("");
    EXPECT_TRUE(java.commands().empty());
}

TEST_F(AppPlatformTest, WingPackPrices) {
    // Ids are matched as a whole: "tarnix2.wing2" shares its beginning with the others but has no
    // entry and gives 0, as does the empty id.
    const std::pair<const char*, int> table[] = {{"tarnix2.wing1", 120},
                                                 {"tarnix2.wing5", 480},
                                                 {"tarnix2.wing10", 720},
                                                 {"tarnix2.wing30", 1600},
                                                 {"tarnix2.wing80", 2800},
                                                 {"tarnix2.wing2", 0},
                                                 {"", 0}};
    for (auto [id, price] : table) EXPECT_EQ(AppPlatform::getItemPrice(id), price) << id;
}

// Overrides none of the callbacks; the tests use its address to tell which requester the delegate
// slot holds.
struct Sharer : ShareDelegate {
    int ok = 0;  // shareOK calls
};

TEST_F(AppPlatformTest, SnsPostCopiesTheImageAndPostsTheCopy) {
    const std::string writable = FileUtils::getInstance()->getWritablePath();
    // The images differ in content and length, so the file left at the end shows which post wrote
    // it.
    const std::string first = writable + "first.png", second = writable + "second.png";
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before snsPost reads the file.
    std::ofstream(first, std::ios::binary) << "PNG-one";
    std::ofstream(second, std::ios::binary) << "PNG-two-longer";
    Sharer a, bb;

    AppPlatform::snsPost(&a, 1, "text", "https://api.example.test/store.php", first);
    EXPECT_EQ(ShareDelegate::getSlot(), &a);
    AppPlatform::snsPost(&bb, 2, "more", "https://api.example.test/store.php", second);
    // There is a single slot, so the later requester takes the place of the earlier one.
    EXPECT_EQ(ShareDelegate::getSlot(), &bb);
    // Both posts copy to the same name in the writable directory, and the second copy replaces the
    // first completely.
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(writable + "screenshot.png"),
              "PNG-two-longer");

    // Picks the calls by method name, so other Java calls made on the way would not disturb the
    // count.
    auto posts = java.callsOf("shareSNS_Java");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1].signature, "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    // The path handed to Java is that of the copy, not of second.png which the caller named.
    EXPECT_EQ(posts[1].args, (JavaArgs{2, "more", "https://api.example.test/store.php",
                                       writable + "screenshot.png"}));
}

TEST_F(AppPlatformTest, SnsPostWithUnreadableImagePostsAnEmptyCopy) {
    const std::string writable = FileUtils::getInstance()->getWritablePath();
    Sharer a;
    // Nothing has written absent.png. The copy is still created, with 0 bytes, and the post still
    // goes out, so an unreadable image does not stop a share.
    AppPlatform::snsPost(&a, 1, "text", "link", writable + "absent.png");
    EXPECT_TRUE(std::filesystem::exists(writable + "screenshot.png"));
    EXPECT_EQ(std::filesystem::file_size(writable + "screenshot.png"), 0u);
    EXPECT_EQ(java.callsOf("shareSNS_Java").size(), 1u);
}

TEST_F(AppPlatformTest, SnsPostWithoutTheMethodKeepsDelegateAndCopy) {
    // With no method to call, what remains shows the work done on the C++ side: the delegate is
    // stored and the image copied whether or not Java can take the post.
    java.remove("shareSNS_Java");
    const std::string writable = FileUtils::getInstance()->getWritablePath();
    std::ofstream(writable + "pic.png", std::ios::binary) << "PNG";
    Sharer a;
    AppPlatform::snsPost(&a, 1, "text", "link", writable + "pic.png");
    EXPECT_EQ(ShareDelegate::getSlot(), &a);
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(writable + "screenshot.png"), "PNG");
    EXPECT_TRUE(java.calls().empty());
}

}  // namespace
