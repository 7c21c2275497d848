// The double-up at the table and the result popup: the title bar, the cut-ins and their
// longer wait, the tutorial shown once ever, the screenshot at each reveal, the share
// offer and its text, the same-bet button, the quit that asks for an interstitial, and
// the whole popup disabled by its first press.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/PlatformCallbacks.h"
#include "casino/blackjack/BlackjackDoubleUp.h"
#include "casino/blackjack/BlackjackResult.h"
#include "casino/CasinoScene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ScreenCapture.h"
#include "platform/ShareDelegate.h"
#include "state/TextFormat.h"
#include "tests/casino/blackjack/BlackjackPlayFixture.h"
#include "ui/MessageLayer.h"

using namespace engine;
using Code = blackjack::BlackjackResultCode;

// Reaches the double-up and the result popup by two routes and checks what they show, save and
// send. toFirstRound() plays a scripted natural and presses the win popup's button, while
// streakTo() and direct showResult() calls set up a streak or an outcome without playing for it.
// guess() scripts the hidden draw and then presses HIGH or LOW. The outcome arrives over time, so
// tests advance the clock or wait for the panel before looking. Screenshot saves finish on their
// own schedule, and waitForSaves() must come before the file is read.
class BlackjackDoubleUpTest : public BlackjackPlayFixture {
protected:
    // What the natural wins. The first double-up plays for twice this, 6 * kBet, and the second
    // for twice that, 12 * kBet.
    static constexpr int kNatural = 3 * kBet;

    // A natural on hand 1, then the win popup's double-up: round 1 at rest.
    void toFirstRound() {
        // Cards are given as number and suit in turn. Hand 1 receives the 1 and the 13, an ace and
        // a king, which make the natural.
        script({5, 1, 1, 1, 9, 2, 13, 3});
        ASSERT_NE(dealToChoice(), nullptr);
        chooseHand(1);
        ASSERT_TRUE(waitFor([&] { return panel() != nullptr; }));
        harness->tap(button(panel(), text(blackjack::kTextDoubleUpButton)));
        harness->advance(1.2f);
        ASSERT_EQ(table->getDoubleUpStreak(), 1);
    }
    // Presses HIGH or LOW with the face-down draws given.
    void guess(bool high, std::vector<int> hidden) {
        script(std::move(hidden));
        Node* menu = node(high ? kTagHighButton : kTagLowButton);
        ASSERT_NE(menu, nullptr);
        harness->tap(menuItems(menu).at(0));
    }
    // Finds the title by the stake's amount inside it and gives back the whole text, so a caller
    // can also compare the round number and wording.
    std::string title() const {
        for (Node* child : table->getTable()->getChildren())
            for (const std::string& t : labelTexts(child))
                if (t.find(blackjack::amountText(table->getTexts(), table->getDoubleUpStake())) !=
                    std::string::npos)
                    return t;
        return "";
    }
    // The cut-in is recognised by its layer, z-order 11 directly under the table node, whatever
    // picture it shows.
    bool hasCutIn() const {
        for (Node* child : table->getTable()->getChildren())
            if (child->getLocalZOrder() == 11) return true;
        return false;
    }
    static std::string capturePath() {
        return FileUtils::getInstance()->getWritablePath() + "capture.png";
    }
    // Frames with short sleeps until every save has been written and reported.
    void waitForSaves() {
        // The limit is in real time, since the writing does not follow the harness's clock. Both
        // steps in the loop matter: frames let a finished save be reported, and the sleep gives
        // the writer time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (ScreenCapture::getInstance()->getPendingCount() > 0 &&
               std::chrono::steady_clock::now() < deadline) {
            harness->frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The table's streak raised to n by setting up high/low rounds directly.
    void streakTo(int n, int stake) {
        while (table->getDoubleUpStreak() < n) table->showDoubleUpChance(stake);
        harness->advance(0.6f);
    }
};

TEST_F(BlackjackDoubleUpTest, RoundOneTitlesTheStakeAndRoundTwoTheRoundsWonToo) {
    toFirstRound();
    EXPECT_EQ(table->getDoubleUpStake(), 2 * kNatural);
    EXPECT_EQ(title(), blackjack::doubleUpTitleText(table->getTexts(), 1, 2 * kNatural));
    // The 13 is the number and the 1 the suit.
    guess(true, {13, 1});  // above anything shown but a king
    ASSERT_TRUE(waitFor([&] { return panel() != nullptr; }));
    harness->tap(button(panel(), text(blackjack::kTextDoubleUpButton)));
    harness->advance(1.2f);
    EXPECT_EQ(table->getDoubleUpStreak(), 2);
    EXPECT_EQ(table->getDoubleUpStake(), 4 * kNatural);
    EXPECT_EQ(title(), blackjack::doubleUpTitleText(table->getTexts(), 2, 4 * kNatural));
}

TEST_F(BlackjackDoubleUpTest, OnlyAWinAtAMultipleOfFiveCutsInAndWaitsTwoSeconds) {
    // The rows separate the two conditions: a win at 4, a win at 5 and a loss at 5. Only the
    // middle one meets both.
    struct Case {
        int streak;
        std::vector<int> draws;  // face-down draws (floor 1 redraws twice from round 5)
        bool cutIn;
    };
    // In the {11, 12, 13, 1} row the first two numbers are used up by the redraws, the 13 is the
    // card that stays and the 1 is its suit.
    for (const Case& c :
         {Case{4, {13, 1}, false}, Case{5, {11, 12, 13, 1}, true}, Case{5, {1, 2}, false}}) {
        toFirstRound();
        script({7});
        streakTo(c.streak, 1000);
        guess(true, c.draws);
        // The checks fall 0.9, 1.6 and 2.1 s after the guess. At 1.6 s the plain outcomes have
        // their popup and the cut-in does not; by 2.1 s all of them have it.
        harness->advance(0.9f);
        EXPECT_EQ(hasCutIn(), c.cutIn) << c.streak;
        harness->advance(0.7f);
        EXPECT_EQ(panel() != nullptr, !c.cutIn) << c.streak << " at 1.6 s";
        harness->advance(0.5f);
        EXPECT_NE(panel(), nullptr) << c.streak << " at 2.1 s";
    }
}

TEST_F(BlackjackDoubleUpTest, TheTutorialShowsInTheFirstRoundEverAndNeverAgain) {
    Util::setUserDefaultInt("tutorial39", 0);
    toFirstRound();
    // Counts message layers directly under the table, so a second copy would show as 2 and not
    // pass as present.
    auto tutorials = [&] {
        int n = 0;
        for (Node* child : table->getTable()->getChildren())
            if (dynamic_cast<MessageLayer*>(child)) ++n;
        return n;
    };
    EXPECT_EQ(tutorials(), 1);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial39"), 1);
    table->showDoubleUpChance(1000);
    // Zero right after the new round is set up: the first tutorial is gone and no other has taken
    // its place.
    EXPECT_EQ(tutorials(), 0);
}

TEST_F(BlackjackDoubleUpTest, EachRevealSavesTheScreenshotAndAShareSeesOnlyACompleteFile) {
    toFirstRound();
    const std::vector<uint8_t> old{'o', 'l', 'd'};
    // Recognisable old content, so the test can tell whether the share took the earlier file or
    // the new one.
    ASSERT_TRUE(FileUtils::getInstance()->writeDataToFile(old, capturePath()));
    streakTo(2, 1000);
    guess(true, {13, 1});
    harness->advance(0.55f);  // the turn, then the save starts
    // Called directly, ahead of the guess's own outcome, so that the share button can be pressed
    // while the save may still be under way.
    table->showResult(int(Code::DoubleUpCollected), 1000);
    harness->tap(menuItems(panel()).at(0));  // share, while the save may still run
    waitForSaves();
    std::vector<uint8_t> saved, sent;
    FileUtils::getInstance()->getDataFromFile(capturePath(), saved);
    const auto posts = java->callsOf("shareSNS_Java");
    ASSERT_EQ(posts.size(), 1u);
    // The fourth argument is the path of the image handed over. Its content is read from there,
    // not from the capture file.
    FileUtils::getInstance()->getDataFromFile(posts[0].args[3].asString(), sent);
    EXPECT_NE(saved, old);
    // Either file is acceptable, as it depends on whether the save ended before the share; a mix
    // or a part of one is not.
    EXPECT_TRUE(sent == old || sent == saved) << "a share never sees a half-written file";
    // A PNG file starts with one non-text byte and then these three letters, so the comparison
    // begins at index 1.
    EXPECT_EQ(std::string(saved.begin() + 1, saved.begin() + 4), "PNG");

    // With the file removed, finding it again proves that the second reveal wrote one.
    std::filesystem::remove(capturePath());
    harness->advance(2);  // the first round's outcome
    table->showDoubleUpChance(1000);
    harness->advance(0.6f);
    guess(false, {1, 1});
    harness->advance(0.55f);
    waitForSaves();
    EXPECT_TRUE(std::filesystem::exists(capturePath())) << "every reveal saves";
}

TEST_F(BlackjackDoubleUpTest, TheShareIsOfferedByCodeAndStreakAndNamesTheRoundsWon) {
    // In the rows without an offer, roundsWon and textKey are left at 0 and never read, since the
    // loop moves on before the text is checked.
    struct Case {
        Code code;
        int streak;
        bool offered;
        int roundsWon;
        int textKey;
    };
    // At streak 2 a collected win names 2 rounds, but a loss names 1, because the round just
    // played was not won. WinCollected gets no offer even at streak 3.
    for (const Case& c :
         {Case{Code::DoubleUpCollected, 2, true, 2, blackjack::kTextShareCollected},
          Case{Code::DoubleUpLost, 2, true, 1, blackjack::kTextShareLost},
          Case{Code::DoubleUpCollected, 1, false, 0, 0}, Case{Code::DoubleUpLost, 1, false, 0, 0},
          Case{Code::WinCollected, 3, false, 0, 0}}) {
        // A new bet must also start the streak afresh: streakTo(1) after a row at 2 could not
        // bring it down.
        ASSERT_NE(bet(), nullptr);
        java->clearRecords();
        streakTo(c.streak, 20000);
        table->showResult(int(c.code), 20000);
        harness->advance(0.6f);
        const std::vector<MenuItem*> items = menuItems(panel());
        // The share button is the fourth item and stands first in the menu, which is why items[0]
        // is tapped below.
        ASSERT_EQ(items.size(), c.offered ? 4u : 3u) << int(c.code) << " " << c.streak;
        if (!c.offered) continue;
        harness->tap(items[0]);
        const auto posts = java->callsOf("shareSNS_Java");
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].args[0].asInt(), 1);
        EXPECT_EQ(posts[0].args[1].asString(),
                  TextFormat::format(text(c.textKey),
                                     {c.roundsWon, blackjack::amountText(table->getTexts(), 20000),
                                      std::string("Zelvorin")}));
        EXPECT_EQ(posts[0].args[2].asString(), server->baseUrl() + "store.php");
        EXPECT_NE(panel(), nullptr) << "the popup stays";
    }
}

TEST_F(BlackjackDoubleUpTest, SameBetIsOfferedOnlyWhenTheMoneyCoversItAfterTheCredit) {
    struct Case {
        int money;
        Code code;
        int amount;
        bool offered;
    };
    // WinCollected with no money is offered because its kBet is credited first, 0 + kBet.
    // DoubleUpLost credits nothing, so its amount of 1000 does not help.
    for (const Case& c : {Case{0, Code::Lost, 0, false}, Case{kBet - 1, Code::Push, 0, false},
                          Case{kBet, Code::Lost, 0, true}, Case{0, Code::WinCollected, kBet, true},
                          Case{0, Code::DoubleUpLost, 1000, false}}) {
        // The bet has to be payable before the case's own money is set, and that follows once the
        // deal has run for a while.
        Util::setMoney(kStartMoney);
        ASSERT_NE(bet(), nullptr);
        harness->advance(3);
        Util::setMoney(c.money);
        table->showResult(int(c.code), c.amount);
        EXPECT_EQ(button(panel(), text(blackjack::kTextSameBetButton)) != nullptr, c.offered)
            << c.money << " " << int(c.code);
    }
}

TEST_F(BlackjackDoubleUpTest, QuitFadesToTheCasinoWithAnInterstitialAndSameBetThenChargesNothing) {
    ASSERT_NE(bet(), nullptr);
    harness->advance(3);
    table->showResult(int(Code::Lost), 0);
    harness->advance(0.6f);
    const int money = Util::getMoney();
    // Found before quitting, so the second tap can aim at the button after the first has disabled
    // the popup.
    MenuItem* same = button(panel(), text(blackjack::kTextSameBetButton));
    ASSERT_NE(same, nullptr);
    harness->tap(button(panel(), text(blackjack::kTextQuitButton)));
    harness->tap(same);
    harness->advance(0.5f);
    // Half a second in, the interstitial has been asked for but the same-bet press has neither
    // charged money nor started round 2.
    EXPECT_EQ(Util::getMoney(), money);
    EXPECT_EQ(table->getRoundCount(), 1);
    EXPECT_EQ(commandCount("show_interstitial"), 1u);
    harness->advance(2.6f);
    EXPECT_NE(running<CasinoScene>(), nullptr);
    EXPECT_EQ(Util::getMoney(), money);
}

TEST_F(BlackjackDoubleUpTest, AShareAnswerAfterQuittingReachesNoTable) {
    ASSERT_NE(bet(), nullptr);
    streakTo(2, 1000);
    table->showResult(int(Code::DoubleUpCollected), 1000);
    harness->advance(0.6f);
    harness->tap(menuItems(panel()).at(0));
    // Sharing registers the table to receive the answer; the slot must be empty again once the
    // casino has replaced it.
    EXPECT_EQ(ShareDelegate::getSlot(), table);
    harness->tap(button(panel(), text(blackjack::kTextQuitButton)));
    harness->advance(3.2f);
    ASSERT_NE(running<CasinoScene>(), nullptr);
    EXPECT_EQ(ShareDelegate::getSlot(), nullptr);
    // Both answers now find no one registered. There is no result to compare: the test holds if
    // the calls return without reaching the table that has gone.
    Java_com_brevik_app_quentor_tarnix2_TamblorActivity_shareOK(nullptr, nullptr);
    Java_com_brevik_app_quentor_tarnix2_TamblorActivity_shareCancel(nullptr, nullptr);
}
