// The video retry of a lost high/low round: no offer in round 1, the offer in round 2 with
// a video ready, the watched video that repeats the round at its streak and stake, the
// video stopped early, the video that cannot start, and the offer declined.
#include <gtest/gtest.h>

#include "tests/casino/blackjack/BlackjackPlayFixture.h"

using namespace engine;

class BlackjackVideoTest : public BlackjackPlayFixture {
protected:
    // Passed straight to showDoubleUpChance, so the stake from round 2 on does not depend on what
    // the natural paid.
    static constexpr int kStake = 1000;
    static constexpr const char* kRetryLine = "もう一度チャレンジ！";

    void SetUp() override {
        BlackjackPlayFixture::SetUp();
        // The video must be ready before a round is lost, or a missing offer would say nothing
        // about the round number.
        java->setResult("isLoadVideo_Java", true);
    }
    // A natural, then high/low rounds up to round n at rest, its face-up card a 7.
    void toRound(int n) {
        // The ace and king give hand 1 a natural, the quickest way to a popup with the double-up
        // button. An ASSERT that fails in this helper leaves only the helper, and the test goes
        // on.
        script({5, 1, 1, 1, 9, 2, 13, 3});
        ASSERT_NE(dealToChoice(), nullptr);
        chooseHand(1);
        ASSERT_TRUE(waitFor([&] { return panel() != nullptr; }));
        // Round 1 draws its face-up card once the button is pressed, so the 7 has to be scripted
        // first. Its suit comes from the fixed cycle.
        if (n == 1) script({7});
        harness->tap(button(panel(), text(blackjack::kTextDoubleUpButton)));
        harness->advance(1.2f);
        if (n == 1) return;
        while (table->getDoubleUpStreak() < n - 1) table->showDoubleUpChance(kStake);
        // Scripted only now, because the rounds opened in the loop would have used up the 7. The
        // loop advances no time, so it ends only if each call raises the streak at once. For n = 3
        // it stops at streak 2, and the last call opens round 3.
        script({7});
        table->showDoubleUpChance(kStake);
        harness->advance(0.6f);
    }
    void loseRound() {
        script({2, 1});  // below the 7: HIGH loses
        harness->tap(menuItems(node(kTagHighButton)).at(0));
        ASSERT_TRUE(waitFor([&] { return panel() != nullptr; }, 2));
        // The popup exists before it has come to rest; this lets it settle before a test taps it.
        harness->advance(0.6f);
    }
    bool offered() const { return panel() && hasText(panel(), text(blackjack::kTextVideoOffer)); }
    void press(int index) {
        harness->tap(menuItems(panel()).at(size_t(index)));
        harness->advance(0.6f);
    }
    void endVideo(bool rewarded) {
        // Both answers are set before time moves, so the poll that sees the end also finds the
        // matching reward.
        java->setResult("isAdMovieEnd_Java", true);
        java->setResult("isAdMovieReward_Java", rewarded);
        harness->advance(0.55f);  // the next poll
    }
    void waitForPanel() { harness->advance(0.6f); }
    bool lostResult() const { return panel() && hasText(panel(), text(blackjack::kTextLossLine)); }
};

TEST_F(BlackjackVideoTest, ALossInRoundOneIsNotOfferedTheVideo) {
    // A video is ready here, so the missing offer comes from the round number alone.
    toRound(1);
    loseRound();
    EXPECT_FALSE(offered());
    EXPECT_TRUE(lostResult());
}

TEST_F(BlackjackVideoTest, AWatchedVideoRepeatsTheRoundAtItsStreakAndStakeAndASecondLossEnds) {
    toRound(2);
    loseRound();
    ASSERT_TRUE(offered());
    // Clears the calls made on the way to the offer, so the counts below belong to this press.
    java->clearRecords();
    press(0);
    EXPECT_EQ(commandCount("show_ad_movie"), 1u);
    ASSERT_EQ(java->commands().size(), 2u);
    EXPECT_EQ(java->commands()[1].message, "66884");
    EXPECT_TRUE(audio->isMusicPaused());
    EXPECT_TRUE(table->isVideoPlaying());
    EXPECT_EQ(panel(), nullptr);
    harness->advance(2);
    EXPECT_TRUE(table->isVideoPlaying()) << "the poll waits for the end";

    endVideo(true);
    EXPECT_FALSE(table->isVideoPlaying());
    EXPECT_FALSE(audio->isMusicPaused());
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(hasText(panel(), kRetryLine));
    // The streak falls back to 1, one below the lost round 2, because opening the repeated round
    // raises it again to 2.
    EXPECT_EQ(table->getDoubleUpStreak(), 1);
    // Has to be set before the retried round opens and draws; the 2 that loseRound scripts loses
    // only against this 7.
    script({7});  // the retried round's face-up card
    ASSERT_TRUE(
        waitFor([&] { return table->getDoubleUpStreak() == 2 && node(kTagHiddenCard); }, 5));
    EXPECT_EQ(table->getDoubleUpStake(), kStake);
    harness->advance(1.6f);  // the fade clears
    // The second loss is in round 2 with a video still ready, so only the retry already used can
    // hold the offer back.
    loseRound();
    EXPECT_FALSE(offered());
    EXPECT_TRUE(lostResult());
}

TEST_F(BlackjackVideoTest, AVideoStoppedEarlyOrUnableToStartSaysSoAndOffersAgain) {
    toRound(3);
    loseRound();
    press(0);
    // The video ends without its reward. That does not use up the retry: after OK the same offer
    // returns.
    endVideo(false);
    waitForPanel();
    EXPECT_FALSE(audio->isMusicPaused());
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(hasText(panel(), text(blackjack::kTextVideoNotWatched)));
    press(0);  // OK
    EXPECT_TRUE(offered());

    // The offer is already on screen when the video stops being ready, so accepting it has to fail
    // without pausing the music or starting a poll.
    java->setResult("isLoadVideo_Java", false);
    java->clearRecords();
    press(0);
    EXPECT_EQ(commandCount("show_ad_movie"), 0u);
    EXPECT_FALSE(table->isVideoPlaying()) << "no poll waits for a video that never started";
    EXPECT_FALSE(audio->isMusicPaused());
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(hasText(panel(), text(blackjack::kTextVideoNotWatched)));
    press(0);
    ASSERT_TRUE(offered());
    press(1);  // no
    EXPECT_TRUE(lostResult());
}

TEST_F(BlackjackVideoTest, DecliningEndsTheDoubleUpAsLostWithTheLostStake) {
    toRound(2);
    loseRound();
    ASSERT_TRUE(offered());
    const int money = Util::getMoney();
    press(1);
    EXPECT_FALSE(table->isVideoRetryAvailable());
    ASSERT_TRUE(lostResult());
    // The stake was never credited while the double-up ran, so losing it leaves the money
    // unchanged.
    EXPECT_EQ(Util::getMoney(), money);
    harness->tap(menuItems(panel()).at(0));  // the share offer of one round won
    // The records were not cleared in this test, so one post means that nothing was shared earlier
    // either.
    const auto posts = java->callsOf("shareSNS_Java");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].args[1].asString(),
              blackjack::shareText(table->getTexts(), blackjack::BlackjackResultCode::DoubleUpLost,
                                   2, kStake));
}
