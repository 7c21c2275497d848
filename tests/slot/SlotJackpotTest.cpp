// The machine against the in-process stand-in server: the pool fetch and its counter, the
// stake uploads, the winner label and the pool timers, the chance mode and its tutorial, the
// payout with its claim and share offer; with the fake Java part, the reward videos.
#include <gtest/gtest.h>

#include <climits>

#include "casino/slot/SlotPayLines.h"
#include "casino/slot/SlotPlayScene.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "host/javapart/DesktopJavaPart.h"
#include "state/Util.h"
#include "tests/slot/SlotFixture.h"

using namespace engine;

namespace {

constexpr const char* kPoolPath = "api/getJackpot.php";
constexpr const char* kWinnerPath = "api/getJackpotUser.php";
constexpr const char* kUploadPath = "api/slot_money_upload.php";
constexpr const char* kClaimPath = "api/jackpot_check.php";

}  // namespace

class SlotJackpotTest : public SlotFixture {
protected:
    // The pool goes to the server first, because the machine fetches it on entry. By the return
    // the fetch has been answered and a frame has run, so tests can read the pool and its label at
    // once, and later spins draw from the scripted source.
    SlotPlayScene* enterWithPool(int stake, int64_t pool) {
        server->setJackpotPool(stake, pool);
        SlotPlayScene* scene = enterMachine(stake);
        scene->setRandomSource(keepOrder());
        EXPECT_TRUE(waitForIdleNetwork());
        harness->frames(1);
        return scene;
    }
    Node* body() const { return machine()->getChildByTag(SlotPlayScene::kTagBody); }
    std::string poolText() const {
        auto* label = dynamic_cast<Label*>(body()->getChildByTag(SlotPlayScene::kTagJackpotLabel));
        return label ? label->getString() : "<none>";
    }
    Node* winnerLabel() const { return body()->getChildByTag(SlotPlayScene::kTagJackpotWinner); }
    Node* popup() const { return machine()->getChildByTag(SlotPlayScene::kTagPopup); }
    // Activates the popup's menu item whose picture is that frame's size (the n-th of them).
    void pressPopupButton(size_t index) {
        // A failed ASSERT leaves just this helper, not the calling test, so callers that go on to
        // read the popup check it themselves.
        ASSERT_NE(popup(), nullptr);
        // The index counts from 0 in the order menuItems returns the items. On a yes/no offer 0
        // accepts and 1 declines.
        auto items = menuItems(popup());
        ASSERT_LT(index, items.size());
        items[index]->activate();
        harness->frames(1);
    }
    // The values are joined without separators after the salt: for user 7, stake 100 and upload
    // 500 the hashed text is the salt followed by "7100500". The order has to match what the
    // server hashes, or the signature is refused.
    std::string digestOf(const std::string& values) const {
        return DesktopJavaPart::sha256Hex(std::string(kUploadSalt) + values);
    }
    // "uno=%d&sno=%d", the start of every jackpot body.
    static std::string machineBody(int stake) {
        return "uno=" + std::to_string(Util::getUserNo()) + "&sno=" + std::to_string(stake);
    }
    void paidSpin() {
        // The half second after the settlement gives the machine time to come to rest before the
        // next start press.
        spinAndSettle();
        harness->advance(0.5f);
    }
};

TEST_F(SlotJackpotTest, AFirstPoolCountsUpFrom2000BelowAndThePoolFetchCarriesTheMachine) {
    enterWithPool(100, 12345);
    EXPECT_EQ(machine()->getJackpotPool(), 12345);
    // The counter starts 2000 below the pool: 12345 - 2000 = 10345. The real pool is already held
    // in getJackpotPool, so the label alone lags behind.
    EXPECT_EQ(poolText(), "¥10,345");
    // The 2.28 s add 30 yen to the label, ten for each 0.76 s, which is just long enough for one
    // tick of the counter.
    harness->advance(0.76f * 3);
    EXPECT_EQ(poolText(), "¥10,375");
    const auto fetches = server->requestsTo(kPoolPath);
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches[0].body, machineBody(100));
    EXPECT_EQ(fetches[0].reply, "12345");  // no trailing newline, which would read as no pool
}

TEST_F(SlotJackpotTest, NoPoolOnTheServerMeansNoJackpot) {
    enterWithPool(1000, 0);
    // The server answers -1 for a missing pool. The machine has to turn that into 0 and not show
    // or keep a negative amount.
    EXPECT_EQ(server->requestsTo(kPoolPath).at(0).reply, "-1");
    EXPECT_EQ(machine()->getJackpotPool(), 0);
    harness->advance(0.8f);
    EXPECT_EQ(poolText(), "¥0");
}

TEST_F(SlotJackpotTest, TheFifthAndTenthPaidSpinsUploadFiveStakesSignedAndFreeSpinsNothing) {
    enterWithPool(100, 5000);
    // With one line the bet equals the stake, so the upload is 100 * 5 = 500.
    const int upload = machine()->getBet() * 5;
    // The fake Java part returns this prepared digest whatever it is asked to sign. It must
    // therefore be in place before the fifth spin, and it fits later uploads too because user,
    // stake and amount stay the same.
    java->setResult("createSha256",
                    digestOf(std::to_string(Util::getUserNo()) + "100" + std::to_string(upload)));
    // Four paid spins stay below the threshold. Waiting for the network before the check makes
    // sure that an upload already under way would be seen.
    for (int spin = 1; spin <= 4; ++spin) paidSpin();
    ASSERT_TRUE(waitForIdleNetwork());
    EXPECT_TRUE(server->requestsTo(kUploadPath).empty());
    paidSpin();
    ASSERT_TRUE(waitForIdleNetwork());
    auto uploads = server->requestsTo(kUploadPath);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].body,
              machineBody(100) + "&m=" + std::to_string(upload) + "&sid=" +
                  digestOf(std::to_string(Util::getUserNo()) + "100" + std::to_string(upload)));
    EXPECT_EQ(uploads[0].reply, "1");  // the signature is accepted
    // Spins 6 to 10 bring the second upload. The three free spins after them must leave the count
    // at two.
    for (int spin = 6; spin <= 10; ++spin) paidSpin();
    machine()->setFreePlay(3);
    for (int spin = 0; spin < 3; ++spin) paidSpin();
    ASSERT_TRUE(waitForIdleNetwork());
    EXPECT_EQ(server->requestsTo(kUploadPath).size(), 2u);
}

TEST_F(SlotJackpotTest, TheWinnerShowsWithoutItsMarkThenThePoolReturnsAndIsFetchedAgain) {
    // The winner reply comes after the pool fetch sent beside it, whose reply would hide it.
    standin::ScriptedReply winnerReply;
    // The three bytes in front are the UTF-8 byte order mark. The label expected below is
    // formatted from the bare name, so the machine has to strip them before it shows the reply.
    winnerReply.body = "\xEF\xBB\xBFやまだ";
    winnerReply.delayMs = 300;
    winnerReply.times = 1;
    server->setScript(kWinnerPath, winnerReply);
    enterWithPool(100, 20000);
    // The winner is asked for after two minutes; the 0.05 s on top carries the clock safely past
    // the timer.
    harness->advance(120.05f);
    ASSERT_TRUE(waitFor([this] { return winnerLabel() != nullptr; }));
    auto* winner = dynamic_cast<Label*>(winnerLabel());
    ASSERT_NE(winner, nullptr);
    EXPECT_EQ(winner->getString(), Util::formatText(slotText(14), std::string("やまだ")));
    EXPECT_FALSE(body()->getChildByTag(SlotPlayScene::kTagJackpotLabel)->isVisible());
    // While the winner is shown the pool label is hidden and its counter stopped, so the count
    // cannot run on behind the name.
    EXPECT_FALSE(machine()->isScheduled("updateJackpotCounter"));
    EXPECT_EQ(server->requestsTo(kWinnerPath).at(0).body, machineBody(100));
    // Counted after the winner has appeared, so the one extra fetch expected below belongs to the
    // label's end and not to the two-minute timer.
    const size_t fetches = server->requestsTo(kPoolPath).size();
    harness->advance(5.0f);
    ASSERT_TRUE(waitForIdleNetwork());
    EXPECT_EQ(server->requestsTo(kPoolPath).size(), fetches + 1);
    // The reply needs a further moment on the virtual clock before the pool label takes the
    // winner's place again.
    harness->advance(0.8f);
    EXPECT_EQ(winnerLabel(), nullptr);
    EXPECT_TRUE(body()->getChildByTag(SlotPlayScene::kTagJackpotLabel)->isVisible());
}

TEST_F(SlotJackpotTest, NoWinnerLabelDuringAModeAndNoneForTheMaintenanceReply) {
    server->store().claimJackpot(100, "やまだ");
    enterWithPool(100, 20000);
    // The server does have a winner at this point, so it is the running chance that keeps the
    // label away. The pool label shows the three spins left instead.
    machine()->setModes(0, 3);
    harness->advance(120.05f);
    ASSERT_TRUE(waitForIdleNetwork());
    harness->frames(2);
    EXPECT_EQ(winnerLabel(), nullptr);
    EXPECT_EQ(poolText(), "チャンス あと3回");

    // The modes are cleared for the second round, so now the -999 reply itself has to be what
    // keeps the label from appearing.
    server->store().claimJackpot(100, "-999");
    machine()->setModes(0, 0);
    harness->advance(120.05f);
    ASSERT_TRUE(waitForIdleNetwork());
    harness->frames(2);
    EXPECT_EQ(winnerLabel(), nullptr);
}

TEST_F(SlotJackpotTest, AReplyAfterLeavingTouchesNothing) {
    server->setJackpotPool(100, 12345);
    enterMachine(100);
    // The scene is replaced without waiting for the pool fetch, so its reply can arrive when the
    // machine is no longer running. The frames after the wait give a late callback the chance to
    // run.
    harness->run(Scene::createWithChild(Node::create()));
    harness->frames(2);
    EXPECT_TRUE(waitForIdleNetwork());
    harness->frames(2);
    EXPECT_EQ(machine(), nullptr);
}

TEST_F(SlotJackpotTest, TheFirstChanceWaitsForTheTutorialsOkAndEndsBeginnersLuck) {
    Util::setUserDefaultInt("jackpot_tutorial", 0);
    Util::setUserDefaultInt("slot_beginers_lack", 0);
    enterWithPool(100, 20000);
    // Beginner's luck ends at once, but the five chance spins are held back until OK. The
    // tutorial's own flag is written later, within the next 0.8 s.
    machine()->startJackpotChance();
    EXPECT_EQ(machine()->getChanceCount(), 0);
    EXPECT_EQ(Util::getUserDefaultInt("slot_beginers_lack"), 1);
    EXPECT_EQ(Util::getUserDefaultInt("jackpot_tutorial"), 0);
    harness->advance(0.8f);
    EXPECT_EQ(Util::getUserDefaultInt("jackpot_tutorial"), 1);
    // The banner's blocker goes 2.4 s later, and only it: the tutorial stays open.
    harness->advance(3.0f);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(hasText(popup(), slotText(17)));
    EXPECT_EQ(machine()->getChanceCount(), 0);
    pressPopupButton(0);
    EXPECT_EQ(machine()->getChanceCount(), 5);
    harness->advance(0.6f);
    EXPECT_EQ(popup(), nullptr);
    // The count is already 5 when OK is pressed; the label follows on its next refresh.
    harness->advance(0.8f);
    EXPECT_EQ(poolText(), "チャンス あと5回");

    // On a second chance the tutorial flag is set, so the five spins start straight away and no
    // popup opens during the four seconds.
    machine()->setModes(0, 0);
    machine()->startJackpotChance();
    EXPECT_EQ(machine()->getChanceCount(), 5);
    harness->advance(4.0f);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(SlotJackpotTest, TheJackpotPaysThePoolClaimsItAndOffersTheShareAt8Seconds) {
    enterWithPool(100, 987654);
    Util::setMoney(1000);
    const int uno = Util::getUserNo();
    // The claim signs user and stake without an amount, unlike the stake upload.
    java->setResult("createSha256", digestOf(std::to_string(uno) + "100"));
    machine()->checkJackpot();
    EXPECT_EQ(Util::getMoney(), 1000 + 987654);
    EXPECT_EQ(machine()->getJackpotPool(), 0);
    EXPECT_EQ(machine()->getJackpotShown(), 0);
    // The jackpot goes to the money directly and is not added to the visit's winnings.
    EXPECT_EQ(machine()->getVisitWin(), 0);
    ASSERT_TRUE(waitForIdleNetwork());
    const auto claims = server->requestsTo(kClaimPath);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].body, machineBody(100) + "&sid=" + digestOf(std::to_string(uno) + "100"));
    EXPECT_EQ(claims[0].reply, "1");
    EXPECT_EQ(effects("fanfare.mp3"), 0u);
    // The payout is booked at once while the fanfare waits: silent at 0 s, played by 1.6 s.
    harness->advance(1.6f);
    EXPECT_EQ(effects("fanfare.mp3"), 1u);
    // 1.6 + 6.0 = 7.6 s is still too early for the offer, and another 0.5 s makes 8.1 s. The two
    // checks pin it to that half second.
    harness->advance(6.0f);
    EXPECT_EQ(popup(), nullptr);
    harness->advance(0.5f);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(hasText(popup(), slotText(16)));
    harness->advance(1.3f);
    pressPopupButton(1);  // the second share button
    const auto posts = java->callsOf("shareSNS_Java");
    ASSERT_EQ(posts.size(), 1u);
    // The button at index 1 passes 2 as its first argument, so that argument counts from one.
    EXPECT_EQ(posts[0].args[0].asInt(), 2);
    EXPECT_EQ(posts[0].args[1].asString(), Util::formatText(slotText(26), std::string("987,654")));
    EXPECT_NE(posts[0].args[1].asString().find("987,654"), std::string::npos);
    EXPECT_EQ(posts[0].args[2].asString(), server->baseUrl() + "store.php");
    ASSERT_NE(popup(), nullptr);  // the offer stays until OK
    pressPopupButton(2);
    harness->advance(0.6f);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(SlotJackpotTest, AnEmptyPoolIsNeitherClaimedNorOfferedForSharing) {
    enterWithPool(100, 0);
    const int money = Util::getMoney();
    machine()->checkJackpot();
    // Nine seconds go beyond the moment at which a paid jackpot would have offered the share.
    harness->advance(9.0f);
    ASSERT_TRUE(waitForIdleNetwork());
    EXPECT_EQ(Util::getMoney(), money);
    EXPECT_TRUE(server->requestsTo(kClaimPath).empty());
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(SlotJackpotTest, ThePayoutHoldsTheMoneyAtTheLineWinCeiling) {
    enterWithPool(100, 500000000);
    Util::setMoney(2000000000);
    machine()->checkJackpot();
    // The plain sum of 2,500,000,000 is above the int limit of 2,147,483,647. The second check
    // makes sure that the held amount has not wrapped round or dropped below the money the player
    // had.
    EXPECT_EQ(Util::getMoney(), SlotPayLines::moneyAfterWin(2000000000, 500000000));
    EXPECT_GE(Util::getMoney(), 2000000000);
}

// --- Reward videos ----------------------------------------------------------------------

class SlotVideoTest : public SlotJackpotTest {
protected:
    // A video is reported as loaded before the machine is entered, and the pool is 0 so that no
    // jackpot mixes with the rewards.
    void SetUp() override {
        SlotJackpotTest::SetUp();
        java->setResult("isLoadVideo_Java", true);
        enterWithPool(100, 0);
    }
    // The video ends; the poll reads it within 0.5 s.
    void endVideo(bool rewarded) {
        // Both flags are set before the clock moves, so a poll cannot see the end of the video
        // without its result.
        java->setResult("isAdMovieEnd_Java", true);
        java->setResult("isAdMovieReward_Java", rewarded);
        harness->advance(0.55f);
    }
    void offerFever() {
        machine()->confirmAdMovieShow(slotText(12));
        harness->advance(1.3f);
    }
};

TEST_F(SlotVideoTest, AWatchedFeverVideoStartsTenFeverSpinsOnceForOneYes) {
    offerFever();
    pressPopupButton(0);
    EXPECT_EQ(popup(), nullptr);
    // The yes closes the popup in the same frame and starts a single wait. Nothing is granted
    // until the end flag is read, however long the video runs.
    EXPECT_TRUE(machine()->isMovieWait());
    EXPECT_EQ(commandCount("show_ad_movie"), 1u);
    EXPECT_EQ(commandCount("send_tracking_id"), 1u);
    EXPECT_EQ(audio->entriesOf(RecordingAudioBackend::Call::PauseMusic).size(), 1u);
    harness->advance(2.0f);
    EXPECT_EQ(machine()->getFeverCount(), 0);
    endVideo(true);
    EXPECT_FALSE(machine()->isMovieWait());
    EXPECT_EQ(machine()->getFeverCount(), 10);
    EXPECT_FALSE(machine()->getChildByTag(SlotPlayScene::kTagItemBar)->isVisible());
    harness->advance(0.8f);
    EXPECT_EQ(poolText(), "フィーバー！ あと10回");
    EXPECT_EQ(commandCount("show_ad_movie"), 1u);
}

TEST_F(SlotVideoTest, AFeverVideoClosedEarlyShowsTheMessageAndOffersAgainUntilDeclined) {
    offerFever();
    pressPopupButton(0);
    endVideo(false);
    EXPECT_EQ(machine()->getFeverCount(), 0);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(hasText(popup(), slotText(15)));
    // The message needs its own OK first. The offer with text 12 returns within the 1.9 s after
    // it, and declining that one ends the loop without a second video.
    harness->advance(0.6f);
    pressPopupButton(0);
    harness->advance(1.9f);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(hasText(popup(), slotText(12)));
    pressPopupButton(1);  // no
    harness->advance(0.6f);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(commandCount("show_ad_movie"), 1u);
}

TEST_F(SlotVideoTest, FreePlaysForAWatchedVideoAndNoNewOfferForOneClosedEarly) {
    machine()->setModes(3, 0);
    Util::setMoney(0);
    press(SlotPlayScene::kTagStart);
    harness->advance(1.3f);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(hasText(popup(), slotText(9)));
    pressPopupButton(0);
    endVideo(true);
    EXPECT_EQ(machine()->getFreePlay(), 3);

    // The fake keeps its answers, so the end flag must be cleared. Otherwise the second video
    // would count as over at the first poll.
    java->setResult("isAdMovieEnd_Java", false);
    machine()->setFreePlay(0);
    press(SlotPlayScene::kTagStart);
    harness->advance(1.3f);
    pressPopupButton(0);
    endVideo(false);
    ASSERT_NE(popup(), nullptr);
    harness->advance(0.6f);
    pressPopupButton(0);
    // The fever offer comes back within 1.9 s of the message's OK, so two seconds without a popup
    // show that free plays are not offered again.
    harness->advance(2.0f);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(machine()->getFreePlay(), 0);
}

TEST_F(SlotVideoTest, NoVideoToStartEndsAsAnUnwatchedOneWithoutPay) {
    offerFever();
    // The video goes missing after the offer has opened but before the yes. The leftover flags
    // claim a finished, rewarded video, so a machine that read them here would pay out ten spins.
    java->setResult("isLoadVideo_Java", false);
    java->setResult("isAdMovieEnd_Java", true);
    java->setResult("isAdMovieReward_Java", true);  // the last video's flags
    pressPopupButton(0);
    EXPECT_FALSE(machine()->isMovieWait());
    harness->advance(1.0f);
    EXPECT_EQ(machine()->getFeverCount(), 0);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(hasText(popup(), slotText(15)));
    // The music must resume on this path as well, once, although no video has played.
    EXPECT_EQ(audio->entriesOf(RecordingAudioBackend::Call::ResumeMusic).size(), 1u);
}
