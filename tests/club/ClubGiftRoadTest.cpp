// The shipped road of the gifts through the headless runner, under --strict: hostess 1's
// first gift in the goods tutorial, two of her first favourite and four flowers up to her
// first satisfaction level, the item-won popup, its share and its close. The save and the
// stand-in server's log then hold her rate and the seven accepted uploads.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>

#include "tests/support/RoadFixture.h"

class ClubGiftRoadTest : public RoadFixture {
protected:
    // Her satisfaction row in the road's save: {level, rate}, or {-1, -1} without one.
    std::pair<int, int> satisfaction(int kyabaNo) const {
        std::pair<int, int> found{-1, -1};
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((dir_ / "writable" / "app.db").c_str(), &db, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(
                    db, "SELECT level, rate FROM user_kyaba_manzoku_rate WHERE kyaba_no=?", -1,
                    &statement, nullptr) == SQLITE_OK) {
                sqlite3_bind_int(statement, 1, kyabaNo);
                if (sqlite3_step(statement) == SQLITE_ROW)
                    found = {sqlite3_column_int(statement, 0), sqlite3_column_int(statement, 1)};
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return found;
    }
};

TEST_F(ClubGiftRoadTest, SevenGiftsRaiseHerToTheFirstLevelWithAShotOfEachStep) {
    EXPECT_EQ(runRoad("club_gift.script"), 0) << "see " << logPath();
    for (const char* shot :
         {"01_room.png", "02_profile.png", "03_table.png", "04_goods_tutorial.png",
          "05_goods_menu.png", "06_confirmation.png", "07_cutin4.png", "08_thanks.png",
          "09_thanks_tutorial.png", "10_cutin5.png", "11_thanks_again.png", "12_flowers.png",
          "13_present_comment.png", "14_item_won.png", "15_shared.png", "16_back_at_the_table.png"})
        EXPECT_TRUE(std::filesystem::exists(outDir() / shot)) << shot;
    EXPECT_EQ(satisfaction(1), std::make_pair(1, 0));
    const auto uploads = server->requestsTo("api/kyaba_money_upload.php");
    ASSERT_EQ(uploads.size(), 7u);
    const char* scores[] = {"5000", "3000", "3000", "2000", "2000", "2000", "2000"};
    for (size_t i = 0; i < uploads.size(); ++i) {
        EXPECT_NE(uploads[i].body.find("&level=1&gno=1&score=" + std::string(scores[i]) + "&sid="),
                  std::string::npos)
            << uploads[i].body;
        EXPECT_EQ(uploads[i].reply, "1") << "the stand-in checked the signature of " << i;
    }
}
