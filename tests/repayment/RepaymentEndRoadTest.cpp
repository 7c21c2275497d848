// The two shipped roads past the repayment day under --strict: a money payment through the
// result lines, the moving-house talk and a move up to level 6 back into the room; and the
// last payment through the cleared lines, the ending story and the debt roulette into
// the room of a fresh start. Each road uploads its repayment once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/RoadFixture.h"

class RepaymentEndRoadTest : public RoadFixture {
protected:
    int uploadsInLog() const {
        const std::string text = log();
        const std::string reply = "send score status 200";
        int count = 0;
        for (size_t at = text.find(reply); at != std::string::npos; at = text.find(reply, at + 1))
            ++count;
        return count;
    }
};

TEST_F(RepaymentEndRoadTest, APaymentLeadsThroughTheChoiceOneLevelUpIntoTheRoom) {
    EXPECT_EQ(runRoad("repayment_result.script"), 0) << "see " << logPath();
    EXPECT_EQ(uploadsInLog(), 1);
    for (const char* shot : {"01_result_first.png", "02_result_second.png", "03_moving_talk.png",
                             "04_choice_tutorial.png", "05_choice.png", "06_confirm.png",
                             "07_closing_line.png", "08_slide.png", "09_room.png"})
        EXPECT_TRUE(std::filesystem::exists(outDir() / shot)) << shot;
}

TEST_F(RepaymentEndRoadTest, TheLastPaymentLeadsThroughTheRouletteToAFreshStart) {
    EXPECT_EQ(runRoad("ending.script"), 0) << "see " << logPath();
    EXPECT_EQ(uploadsInLog(), 1);
    for (const char* shot :
         {"01_collector.png", "02_pay_all.png", "03_result_first.png", "04_result_cleared.png",
          "05_result_last.png", "06_ending_story.png", "07_ending_second_picture.png",
          "08_roulette_start.png", "09_roulette_turning.png", "10_roulette_stopped.png",
          "11_roulette_end.png", "12_room_share.png"})
        EXPECT_TRUE(std::filesystem::exists(outDir() / shot)) << shot;
}
