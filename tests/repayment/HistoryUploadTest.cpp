// The repayment history upload from the result scene: the form in its order, signed over
// the salt and the values back to back, once per scene, accepted by the stand-in server;
// whatever the server does, the scene goes on the same.
#include <gtest/gtest.h>

#include "host/javapart/DesktopJavaPart.h"
#include "repayment/HensaiResultScene.h"
#include "repayment/HensaiResultType.h"
#include "repayment/HistoryUpload.h"
#include "state/Util.h"
#include "tests/repayment/RepaymentFixture.h"

using namespace engine;

namespace {

class HistoryUploadTest : public RepaymentFixture {
protected:
    // The example player: user 7, 100 yen, level 3, 5,000 yen of debt, no clears, 2 wings.
    void setExampleState() {
        Util::setMoney(100);
        Util::setLevel(3);
        Util::setSyakin(5000);
        Util::setClearCount(0);
        Util::setGoldWing(2);
    }
    std::vector<standin::ReceivedRequest> uploads() const { return server->requestsTo(HistoryUpload::kPath); }
};

TEST_F(HistoryUploadTest, TheExampleFailureIsSignedOverTheValuesBackToBack) {
    setExampleState();
    // The signed text is the salt followed by the form's values in form order with nothing between
    // them: 7, 100, 3, 0, 5000, 0, 2, 0 run together as 7100305000020. Moving a field or adding a
    // separator changes the digest.
    const std::string signedText = std::string(kUploadSalt) + "7100305000020";
    const std::string digest = DesktopJavaPart::sha256Hex(signedText);
    // The platform call is scripted, so the real digest has to be computed here for the server's
    // signature check to pass. The scene's own input is checked separately, through the recorded
    // argument of that call.
    java->setResult("createSha256", digest);
    openResult(HensaiResultType::kNotPaid);
    ASSERT_TRUE(waitForIdleNetwork());
    const auto calls = java->callsOf("createSha256");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0].asString(), signedText);
    ASSERT_EQ(uploads().size(), 1u);
    EXPECT_EQ(uploads()[0].body, "uno=7&m=100&l=3&h=0&s=5000&cl=0&g=2&ih=0&sid=" + digest);
    EXPECT_EQ(uploads()[0].reply, "1");  // the stand-in checked the signature and kept it
}

TEST_F(HistoryUploadTest, APaymentReportsItsAmountOnceWhateverFollows) {
    java->setResult("createSha256", std::string("abc"));
    // This is the debt still open after the payment. openResult stores just the hand-over and
    // takes nothing off the debt, so the form must report s=400000 beside h=50000, not 350000.
    Util::setSyakin(400000);
    openResult(HensaiResultType::kPaidWithMoney, 50000);
    ASSERT_TRUE(waitForIdleNetwork());
    // Stops tapping as soon as the choice exists, since a further tap would land on it. The cap of
    // 8 turns a scene that never gets there into a failed assertion instead of an endless loop.
    for (int tap = 0; tap < 8 && !choice(); ++tap) nextLine();
    ASSERT_NE(choice(), nullptr);
    press("skip");
    nextLine();
    ASSERT_TRUE(waitForIdleNetwork());
    ASSERT_EQ(uploads().size(), 1u);
    EXPECT_NE(uploads()[0].body.find("&h=50000&s=400000&"), std::string::npos) << uploads()[0].body;
    EXPECT_NE(uploads()[0].body.find("&ih=1&sid=abc"), std::string::npos) << uploads()[0].body;
}

TEST_F(HistoryUploadTest, NoDigestOrAnyServerTroubleChangesNothingOnScreen) {
    struct Case {
        const char* name;
        std::string digest;
        standin::ScriptedReply reply;
        bool down;
    };
    const Case cases[] = {
        {"no digest", "", {}, false},
        {"refused", "abc", {"-999", 200, 0, 1}, false},
        {"slow", "abc", {"1", 200, 1500, 1}, false},
        {"server error", "abc", {"", 500, 0, 1}, false},
        {"down", "abc", {}, true},
    };
    for (const Case& c : cases) {
        java->setResult("createSha256", c.digest);
        if (c.reply.times > 0) server->setScript(HistoryUpload::kPath, c.reply);
        // Nothing in the loop starts the server again, so this case has to stay last in the table.
        if (c.down) server->stop();
        HensaiResultScene* scene = openResult(HensaiResultType::kNotPaid);
        harness->advance(0.2f);
        EXPECT_EQ(scene->getLineCount(), 1) << c.name;
        nextLine();
        EXPECT_EQ(scene->getLineCount(), 2) << c.name;
        EXPECT_FALSE(Director::getInstance()->isInTransition()) << c.name;
        // The lines are counted both before and after the network goes idle: an upload that
        // blocked the scene would show in the first checks, and a late reply that added a line or
        // changed the scene in the last two.
        waitForIdleNetwork();
        EXPECT_EQ(layer<HensaiResultScene>(), scene) << c.name;
        EXPECT_EQ(scene->getLineCount(), 2) << c.name;
    }
}

}  // namespace
