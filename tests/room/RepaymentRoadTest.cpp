// The repayment day's shipped roads under --strict: paid with money after a refused amount,
// the falling-short popup with the help game's popup and the gold wings, and a missed
// repayment through the result to the forced-work panel, with a shot of each screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/RoadFixture.h"

class RepaymentRoadTest : public RoadFixture {};

TEST_F(RepaymentRoadTest, PaidWithMoneyAfterARefusedAmount) {
    EXPECT_EQ(runRoad("repayment_day.script"), 0) << "see " << logPath();
    for (const char* shot :
         {"02_collector.png", "03_pay_popup.png", "04_refused.png", "05_result.png"})
        EXPECT_TRUE(std::filesystem::exists(outDir() / shot)) << shot;
}

TEST_F(RepaymentRoadTest, FallingShortThroughTheHelpGameToTheGoldWings) {
    EXPECT_EQ(runRoad("repayment_short.script"), 0) << "see " << logPath();
    for (const char* shot :
         {"02_falling_short.png", "03_guessing.png", "04_falling_short_again.png", "05_result.png"})
        EXPECT_TRUE(std::filesystem::exists(outDir() / shot)) << shot;
}

TEST_F(RepaymentRoadTest, AMissedRepaymentSendsTheWifeToTheForcedWork) {
    EXPECT_EQ(runRoad("repayment_missed.script"), 0) << "see " << logPath();
    for (const char* shot : {"01_collector_leaves.png", "02_result_missed.png",
                             "03_room_without_wife.png", "04_forced_work.png"})
        EXPECT_TRUE(std::filesystem::exists(outDir() / shot)) << shot;
}
