// Record classes: a new record is all zeros and empty texts, setters store, and getters of
// strings and lists hand out copies.
#include <gtest/gtest.h>

#include "state/HorseData.h"
#include "state/ItemData.h"
#include "state/KyabaData.h"
#include "state/KyabaGoodsData.h"
#include "state/KyabaQuestion.h"
#include "state/OmakeStoryData.h"
#include "state/StoryData.h"
#include "state/VisitorData.h"
#include "state/WorkData.h"

// Builds record objects directly, with no database or running game behind them, and reads them
// back through their getters. The first test looks at fresh objects, where a field that a
// constructor left uninitialised could show up as a random value. The second writes through the
// setters, alters what the getters returned and reads the records again.
TEST(RecordTest, NewRecordsHoldZerosAndEmptyTexts) {
    VisitorData visitor;
    EXPECT_EQ(visitor.getNo(), 0);
    EXPECT_EQ(visitor.getTarget(), 0);
    EXPECT_EQ(visitor.getRate(), 0.0f);
    EXPECT_EQ(visitor.getMinLevel(), 0);
    EXPECT_EQ(visitor.getMaxLevel(), 0);
    EXPECT_EQ(visitor.getAsk(), "");
    EXPECT_EQ(visitor.getAnswer(), "");
    // The count starts at one without any retain; the record lives on the stack and nothing here
    // releases it.
    EXPECT_EQ(visitor.getReferenceCount(), 1);

    KyabaData kyaba;
    EXPECT_TRUE(kyaba.getWelcomes().empty());
    EXPECT_TRUE(kyaba.getTalks().empty());
    EXPECT_EQ(kyaba.getLimeEigyo(), "");
    EXPECT_EQ(kyaba.getMitsugiMoney(), 0);
    EXPECT_EQ(kyaba.getLike3rdNo(), 0);

    OmakeStoryData step;
    EXPECT_EQ(step.getNextTime(), 0.0f);
    EXPECT_EQ(step.getBGM(), "");
    HorseData horse;
    EXPECT_EQ(horse.getRate(), 0.0f);
    EXPECT_EQ(horse.getWaku(), 0);
    KyabaQuestion quiz;
    EXPECT_TRUE(quiz.getSelect().empty());
    EXPECT_EQ(quiz.getAnswerNo(), 0);
    EXPECT_EQ(StoryData().getMessage(), "");
    EXPECT_EQ(WorkData().getMin(), 0);
    EXPECT_EQ(KyabaGoodsData().getPrice(), 0);
    EXPECT_EQ(ItemData().getDetail(), "");
}

TEST(RecordTest, SettersStoreAndGettersHandOutCopies) {
    KyabaData kyaba;
    kyaba.setWelcomes({"a", "b", "c"});
    kyaba.setName("みく");
    auto welcomes = kyaba.getWelcomes();
    // Both fetched values are edited before the record is read again: it must still give three
    // entries and the name without "!".
    welcomes[0] = "changed";
    welcomes.push_back("more");
    std::string name = kyaba.getName();
    name += "!";
    EXPECT_EQ(kyaba.getWelcomes(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(kyaba.getName(), "みく");

    HorseData horse;
    horse.setRate(7.2f);
    horse.setWaku(3);
    // 7.2 has no exact float form, so the comparison allows a tiny rounding difference.
    EXPECT_FLOAT_EQ(horse.getRate(), 7.2f);
    EXPECT_EQ(horse.getWaku(), 3);
}
