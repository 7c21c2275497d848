// Cross-promotion and pre-registration checks against scripted server replies, the
// installed-app answers of the Java part and the reward-offer file.
#include <gtest/gtest.h>

#include <ctime>
#include <set>

#include "engine/base/Clock.h"
#include "engine/jni/JavaBridge.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "state/Util.h"
#include "tests/support/GameFixture.h"

using namespace engine;

// Drives Util's two promotion checks and looks at what they leave behind: request bodies, the two
// .svd files and the stored reward values. For installed apps, the server list names candidates,
// the Java bridge is asked about those with a package name that are not yet known, and a newly
// found app is remembered, tagged and matched with the reward offer. The fixture starts a
// registered player first and then sets the Java answer and the server list. Files and stored
// values last from one check to the next within a test, so the order of calls matters.
class PromoChecksTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        startRegisteredAndSettle();
        // The device answers from the installed set; every question is recorded.
        JavaBridge::getInstance()->registerStaticMethod(
            FakeJavaPart::kActivityClass, "checkIntalledApp_Java", "(Ljava/lang/String;)Z",
            [this](const JavaArgs& args) -> JavaResult {
                // The handler captures the fixture, so a test that inserts into installed changes
                // the next answer; asked keeps the order and any repeats.
                asked.push_back(args.at(0).asString());
                return installed.count(args.at(0).asString()) > 0;
            });
        server->setScript("promo/getlist.php", {appList, 200, 0, 0});
    }
    // Results may be read only after the wait, since the check works on a network reply. A failed
    // ASSERT leaves just this helper, and the calling test goes on.
    void check() {
        Util::checkInstalledApp();
        ASSERT_TRUE(waitForIdleNetwork());
    }
    std::vector<std::string> knownApps() const {
        std::vector<std::string> names;
        // Reads the saved file itself, not a value held in memory; without a "listArray" entry the
        // result is an empty list.
        const ValueMap file = FileUtils::getInstance()->getValueMapFromFile(
            FileUtils::getInstance()->getWritablePath() + "applist.svd");
        auto it = file.find("listArray");
        if (it != file.end())
            for (const Value& v : it->second.asValueVector()) names.push_back(v.asString());
        return names;
    }
    // The offer has to be on disk before the check that finds the app. The limit is a time written
    // as text, or empty for none.
    void writeOffer(const std::string& appId, const std::string& limit) {
        ValueMap offer;
        offer["appId"] = appId;
        offer["limit"] = limit;
        ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(
            offer, FileUtils::getInstance()->getWritablePath() + "rewardInfo.svd"));
    }
    // The count adds up over a test: it stays 1 after a second check that tags nothing.
    size_t growthTags() const { return java->callsOf("GBMsendTag").size(); }

    // Three candidates: 11 is installed at first, 12 is not, and 13 has no package name, so the
    // device is not asked about it.
    const std::string appList =
        "[{\"appId\":\"11\",\"urlscheme\":\"alpha\",\"packagename\":\"com.example.alpha\",\"storeId\":\"1\"},"
        "{\"appId\":\"12\",\"urlscheme\":\"beta\",\"packagename\":\"com.example.beta\",\"storeId\":\"2\"},"
        "{\"appId\":\"13\",\"urlscheme\":\"none\",\"packagename\":\"\",\"storeId\":\"3\"}]";
    std::set<std::string> installed{"com.example.alpha"};
    std::vector<std::string> asked;
};

TEST_F(PromoChecksTest, FirstCheckTagsTheInstalledAppAndRemembersIt) {
    check();
    EXPECT_EQ(lastBody("promo/getlist.php"), std::string("&k=") + kPromoKey);
    EXPECT_EQ(asked, (std::vector<std::string>{"com.example.alpha", "com.example.beta"}));
    EXPECT_EQ(knownApps(), (std::vector<std::string>{"com.example.alpha"}));
    EXPECT_EQ(growthTags(), 1u);

    asked.clear();
    check();  // the known app is neither asked about nor tagged again
    // Beta was not found the first time and so was not remembered; it is asked about again and can
    // still be picked up later.
    EXPECT_EQ(asked, (std::vector<std::string>{"com.example.beta"}));
    EXPECT_EQ(knownApps(), (std::vector<std::string>{"com.example.alpha"}));
    EXPECT_EQ(growthTags(), 1u);
    // No offer file was written, so finding an installed app earns nothing by itself.
    EXPECT_FALSE(KeyValueStore::getInstance()->getBoolForKey("isReward", false));
}

// One offer for app 11: where its limit lies and whether finding the app should set isReward.
struct OfferCase {
    const char* name;
    int limitFromNow;  // seconds; 0 with emptyLimit
    bool emptyLimit;
    bool expectReward;
};

// Joins the fixture with the parameter, so SetUp runs afresh for each offer.
class RewardOfferTest : public PromoChecksTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(RewardOfferTest, AnInstallEarnsAnOpenOfferOnly) {
    const OfferCase c = GetParam();
    // Written before the first check of the test, while app 11 still counts as new. For
    // "hourAhead" the limit is now + 3600 seconds.
    writeOffer("11", c.emptyLimit ? "" : timeText(Clock::now() + c.limitFromNow, false));
    check();
    EXPECT_EQ(KeyValueStore::getInstance()->getBoolForKey("isReward", false), c.expectReward);
}

// A full hour either way keeps the result independent of how long the check takes. An empty limit
// counts as no open offer, not as an endless one. The names become part of the test names, so they
// must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(Offers, RewardOfferTest,
                         ::testing::Values(OfferCase{"hourAhead", 3600, false, true},
                                           OfferCase{"passed", -3600, false, false},
                                           OfferCase{"noLimit", 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first check remembers app 11 while there is no offer. The offer written afterwards is as
// open as the one in "hourAhead", so only the remembered app makes the difference.
TEST_F(PromoChecksTest, AnAppAlreadyKnownNeverEarnsTheOffer) {
    check();
    writeOffer("11", timeText(Clock::now() + 3600, false));
    check();
    EXPECT_FALSE(KeyValueStore::getInstance()->getBoolForKey("isReward", false));
}

TEST_F(PromoChecksTest, FailedOrUnreadableListsChangeNothing) {
    check();
    // 150000 opening brackets that are never closed: a parser that calls itself for each bracket
    // could run out of stack here.
    const std::string deep(150000, '[');
    for (const std::string& body : {std::string("-1"), std::string("not json"),
                                   std::string("{\"appId\":\"1\"}"), deep}) {
        server->setScript("promo/getlist.php", {body, 200, 0, 0});
        // Beta counts as installed from the first round on, so a check that fell back on the
        // earlier list would add it and fail the comparison.
        installed.insert("com.example.beta");
        check();
        // Prints the length of the body, since one of them is 150000 characters long.
        EXPECT_EQ(knownApps(), (std::vector<std::string>{"com.example.alpha"})) << body.size();
    }
    server->setScript("promo/getlist.php", {"", 500, 0, 0});
    check();
    EXPECT_EQ(knownApps(), (std::vector<std::string>{"com.example.alpha"}));
}

TEST_F(PromoChecksTest, PreRegistrationResultIsStoredAndTheIdentifierCleared) {
    KeyValueStore* store = KeyValueStore::getInstance();
    Util::checkYoyakuInfo();  // no identifier: nothing sent
    ASSERT_TRUE(waitForIdleNetwork());
    EXPECT_EQ(requestCount("promo/yoyakuinfo.php"), 0u);

    store->setStringForKey("isYoyakuUID", "uid&k=evil");
    // Codes, an empty list and broken text all keep the identifier, so a later check can send it
    // again; the good reply below depends on that.
    for (const char* keeps : {"-1", "-999", "[]", "broken"}) {
        server->setScript("promo/yoyakuinfo.php", {keeps, 200, 0, 0});
        Util::checkYoyakuInfo();
        ASSERT_TRUE(waitForIdleNetwork());
        EXPECT_EQ(store->getStringForKey("isYoyakuUID", ""), "uid&k=evil") << keeps;
    }
    server->setScript("promo/yoyakuinfo.php", {"[{\"res\":\"3\"}]", 200, 0, 0});
    Util::checkYoyakuInfo();
    ASSERT_TRUE(waitForIdleNetwork());
    EXPECT_EQ(store->getIntegerForKey("isYoyakuReward", 0), 3);
    // The default "x" would come back for a missing key, so this shows that an empty text is
    // really stored.
    EXPECT_EQ(store->getStringForKey("isYoyakuUID", "x"), "");
    // The identifier went out as one encoded field: it could not add a second "k".
    EXPECT_EQ(lastBody("promo/yoyakuinfo.php"),
              std::string("&k=") + kPromoKey + "&aid=30&uid=uid%26k%3Devil&os=2");
}
