// Club satisfaction, yesterday's results, items, lottery tickets, scratch cards, ads.
#include "StateFixture.h"
#include "state/Util.h"

// Accessors and raw queries are used side by side: query() reads app.db on another connection, so
// its row counts show what was really committed.
class SideTablesTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        Util::init_db();
    }
};

TEST_F(SideTablesTest, HostessSatisfactionStartsOnceAtZero) {
    // A level of -1 marks a missing row. The rate reads 0 with or without a row, so only the level
    // tells the two apart.
    EXPECT_EQ(Util::getKyabaManzokuLevel(3), -1);
    EXPECT_EQ(Util::getKyabaManzokuRate(3), 0);
    Util::setKyabaManzokuRate(3, 50);  // no row yet: nothing changes
    Util::initKyabaData(3);
    EXPECT_EQ(Util::getKyabaManzokuLevel(3), 0);
    EXPECT_EQ(Util::getKyabaManzokuRate(3), 0);
    Util::setKyabaManzokuRate(3, 120);
    Util::setKyabaManzokuLevel(3, 2);
    // A second init must neither add a row nor reset the stored 120 and 2.
    Util::initKyabaData(3);
    EXPECT_EQ(query("SELECT count(*) FROM user_kyaba_manzoku_rate")[0], "1");
    EXPECT_EQ(Util::getKyabaManzokuRate(3), 120);
    EXPECT_EQ(Util::getKyabaManzokuLevel(3), 2);
    EXPECT_EQ(Util::getKyabaManzokuLevel(4), -1);
}

TEST_F(SideTablesTest, ItemCountsKeepOneRowPerItem) {
    EXPECT_EQ(Util::getUserItemNum(5), 0);
    Util::setUserItem(5, 1);
    // A count of 0 in between must not lead to a second row for item 5.
    Util::setUserItem(5, 0);
    Util::setUserItem(5, 2);
    Util::setUserItem(101, 1);
    EXPECT_EQ(Util::getUserItemNum(5), 2);
    EXPECT_EQ(Util::getUserItemNum(101), 1);
    EXPECT_EQ(query("SELECT count(*) FROM user_item WHERE item_no=5")[0], "1");
}

TEST_F(SideTablesTest, YesterdayResultsSwapTheirArguments) {
    EXPECT_EQ(Util::getDateKyabaYesterdayNo1(), 0);
    // The first argument is the key looked up later and the second the value returned, so asking
    // for 2 gives 7. The last is the ranking.
    Util::setKyabaYesterdayNo1(2, 7, 50000, 20240105, 1);
    Util::setKyabaYesterdayNo1(3, 9, 80000, 20240105, 2);
    EXPECT_EQ(Util::getKyabaYesterdayNo1(2), 7);
    EXPECT_EQ(Util::getKyabaYesterdayNo1(3), 0) << "only ranking 1 counts";
    EXPECT_EQ(Util::getDateKyabaYesterdayNo1(), 20240105);
    Util::removeKyabaYesterdayNo1();
    EXPECT_EQ(Util::getKyabaYesterdayNo1(2), 0);

    Util::setKyabaYesterdayMitsugiInfo(20240105, 1, 4);
    Util::setKyabaYesterdayMitsugiInfo(20240105, 2, 4);
    Util::setKyabaYesterdayMitsugiInfo(20240105, 2, 6);
    // The third call passed level 2 before number 6, yet the row reads "6,2": the setter takes the
    // level first.
    EXPECT_EQ(query("SELECT kyaba_no||','||level||','||date FROM yesterday_kyaba")[2],
              "6,2,20240105");
    // One entry comes back per row, so the repeated 4 stays.
    EXPECT_EQ(Util::getKyabaYesterdayMitsugiInfo(), (std::vector<int>{4, 4, 6}));
    Util::removeKyabaYesterdatMitsugiInfo();
    EXPECT_TRUE(Util::getKyabaYesterdayMitsugiInfo().empty());
}

TEST_F(SideTablesTest, EmptyLotteryAndScratchTablesShowNoBadge) {
    EXPECT_TRUE(Util::getWaitKuji().empty());
    EXPECT_EQ(Util::getScratchRmainNum(), 0);
}

TEST_F(SideTablesTest, LotteryTicketsByDayAndMonth) {
    // setKuji() takes no date and files the ticket under the pinned day, so the clock has to move
    // before each purchase day.
    pinLocal(2024, 1, 30);
    Util::setKuji(11);
    Util::setKuji(12);
    pinLocal(2024, 2, 2);
    Util::setKuji(13);
    // Status 2 takes ticket 12 off the waiting list. Ticket 13 is missing there too, being bought
    // today, which leaves 11.
    Util::setKujiStatus(20240130, 12, 2);

    auto waiting = Util::getWaitKuji();  // bought before today and still waiting
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[20240130], (std::vector<int>{11}));
    EXPECT_TRUE(Util::isKuji(20240130, 12));
    EXPECT_FALSE(Util::isKuji(20240130, 13));

    auto byMonth = Util::getAllKuji();
    ASSERT_EQ(byMonth.size(), 2u);
    // Months are keyed as year and month, so both tickets of 20240130 fall under 202401.
    EXPECT_EQ(byMonth[202401].size(), 2u);
    EXPECT_EQ(byMonth[202402][0].kujiNo, 13);

    auto january = Util::getAllKujiMonth(202401);
    ASSERT_EQ(january.size(), 1u);
    // Within one month the keys are full dates again.
    EXPECT_EQ(january[20240130].size(), 2u);

    // The reset covers the whole day: ticket 12 goes from 2 back to 1. The map below pairs ticket
    // number with status.
    Util::initKujiStatus(20240130, 1);
    auto day = Util::getKujiArray(20240130);
    EXPECT_EQ(day, (std::map<int, int>{{11, 1}, {12, 1}}));
}

TEST_F(SideTablesTest, ScratchCounts) {
    // A negative count is ignored and creates no row.
    Util::setScratchRemainNum(-1);
    EXPECT_EQ(query("SELECT count(*) FROM scratch")[0], "0");
    Util::setScratchRemainNum(3);
    Util::setScratchRemainNum(2);
    EXPECT_EQ(Util::getScratchRmainNum(), 2);
    // The remaining count lives in a single row numbered 1, which later writes overwrite.
    EXPECT_EQ(query("SELECT no||','||num FROM scratch"), (std::vector<std::string>{"1,2"}));

    Util::setScratchBuyNum(20240101, 1);
    // Purchases are kept per date, and a second write replaces the 1 with 4 instead of adding to
    // it.
    Util::setScratchBuyNum(20240101, 4);
    EXPECT_EQ(Util::getScratchBuyNum(20240101), 4);
    EXPECT_EQ(query("SELECT count(*) FROM scratch_buy")[0], "1");
}

TEST_F(SideTablesTest, AdPrioritiesFilteredAndOrdered) {
    Util::setAdPriority(3, 30, 1, 2);
    // Stored second but expected first, so insertion order is not enough.
    Util::setAdPriority(1, 10, 1, 2);
    Util::setAdPriority(2, 20, 2, 2);  // other ad type
    Util::setAdPriority(0, 40, 1, 1);  // other system
    std::vector<std::pair<int, int>> expected{{1, 10}, {3, 30}};
    EXPECT_EQ(Util::getAdPriorityArray(1, 2), expected);
    Util::clearAdPriority();
    EXPECT_TRUE(Util::getAdPriorityArray(1, 2).empty());
}
