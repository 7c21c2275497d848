// The shipped master data holds what every scene asks for: visitors and wife lines per life
// level, every story, the bonus episode, jobs, the three clubs with their hostesses, goods,
// lines and quizzes, and every item.
#include <algorithm>
#include <set>

#include "MasterDataFixture.h"
#include "state/ItemData.h"
#include "state/KyabaData.h"
#include "state/KyabaGoodsData.h"
#include "state/KyabaQuestion.h"
#include "state/OmakeStoryData.h"
#include "state/StoryData.h"
#include "state/Util.h"
#include "state/VisitorData.h"
#include "state/WorkData.h"

namespace {

// Runs the loaders on a copy of the built database and checks that the content is complete and
// agrees with itself. The tests walk the life levels, clubs and story ids given by these constants
// and load the records for each. They then follow the numbers inside a record to other tables, for
// instance from a hostess to her goods, item, talk lines and quiz. Loaded records are wrapped with
// own, so each reference is released when its holder goes out of scope.
constexpr int kLifeLevels = 10;
constexpr int kClubs = 3;
constexpr int kGoodsPerClub = 9;
constexpr int kThanksLevels = 5;
// The visitor with this number is excused from having a question text.
constexpr int kNobodyVisitor = 4;
// If a level had twenty equally likely visitors, 200 draws would miss a given one less than once
// in 25,000 runs.
constexpr int kDrawsPerLevel = 200;  // enough to meet every visitor of a level

// Gives 14 ids in all: 0, then 1 to 10, then 91 to 93. Id 90 is left out and serves as the example
// of a story with no steps.
std::vector<int> storyIds() {
    std::vector<int> ids{0};
    for (int level = 1; level <= kLifeLevels; ++level) ids.push_back(level);
    for (int id : {91, 92, 93}) ids.push_back(id);
    return ids;
}

}  // namespace

class MasterDataContentTest : public MasterDataTest {
protected:
    // The harness makes a writable directory for each test, so the copy is repeated here and the
    // loaders never work on the built file itself.
    void SetUp() override { copyBuiltMasterData(); }
};

TEST_F(MasterDataContentTest, EveryLifeLevelHasVisitorsInRangeAndOneWhoGives) {
    for (int level = 1; level <= kLifeLevels; ++level) {
        SCOPED_TRACE(level);
        bool someoneGives = false;
        for (int draw = 0; draw < kDrawsPerLevel; ++draw) {
            auto visitor = own(Util::getVisitorData(level));
            // The pick is random, so each draw may be another visitor, and each must suit the
            // level. The assertion ends the test before a null record is used.
            ASSERT_TRUE(visitor);
            EXPECT_LE(visitor->getMinLevel(), level);
            EXPECT_GE(visitor->getMaxLevel(), level);
            if (visitor->getNo() != kNobodyVisitor) {
                EXPECT_FALSE(visitor->getAsk().empty());
            }
            // One positive rate among all the draws is enough; the flag stays true once set.
            someoneGives = someoneGives || visitor->getRate() > 0;
        }
        EXPECT_TRUE(someoneGives);
        EXPECT_FALSE(Util::getWifeTalk(level).empty());
    }
}

TEST_F(MasterDataContentTest, EveryStoryHasStepsOfItsOwnInOrder) {
    for (int id : storyIds()) {
        SCOPED_TRACE(id);
        auto steps = own(Util::getStoryDataArray(id));
        // Without this check an empty story would pass, since the loop below would run no checks.
        ASSERT_FALSE(steps.empty());
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i]->getLevel(), id);
            EXPECT_GE(steps[i]->getPart(), 1);
            EXPECT_FALSE(steps[i]->getImageName().empty());
            EXPECT_FALSE(steps[i]->getMessage().empty());
            // Numbers must rise strictly, so two steps sharing a number fail as well. The first
            // step has no predecessor, and i - 1 would wrap around for an unsigned 0.
            if (i > 0) {
                EXPECT_LT(steps[i - 1]->getNo(), steps[i]->getNo());
            }
        }
    }
    EXPECT_TRUE(Util::getStoryDataArray(90).empty());
}

TEST_F(MasterDataContentTest, BonusEpisodeAndRouletteTalkArePresent) {
    auto episode = own(Util::getOmakeStoryDataArray());
    ASSERT_FALSE(episode.empty());
    for (const auto& step : episode) {
        EXPECT_GT(step->getNextTime(), 0.0f);
        EXPECT_FALSE(step->getImageName().empty());
    }
    EXPECT_EQ(Util::getRouletteTalkData().size(), 3u);
}

TEST_F(MasterDataContentTest, EveryLifeLevelHasItsJob) {
    for (int level = 1; level <= kLifeLevels; ++level) {
        SCOPED_TRACE(level);
        auto job = own(Util::getWorkDataByLevel(level));
        ASSERT_TRUE(job);
        EXPECT_EQ(job->getLevel(), level);
        EXPECT_GT(job->getMin(), 0);
        EXPECT_FALSE(job->getName().empty());
        // Looks the job up again by its number. If two jobs shared that number, the lookup would
        // return one of them for both, and a differing name would show it.
        auto byNumber = own(Util::getWorkData(job->getNo()));
        ASSERT_TRUE(byNumber);
        EXPECT_EQ(byNumber->getName(), job->getName());
    }
    // The loop found a job for each of the ten levels, so a total of exactly ten leaves no room
    // for a second job at a level or one outside the range.
    EXPECT_EQ(own(Util::getWorkDataArray()).size(), static_cast<size_t>(kLifeLevels));
}

TEST_F(MasterDataContentTest, EveryClubHasNineGoodsAndHostessesWithEverythingTheTableNeeds) {
    for (int club = 1; club <= kClubs; ++club) {
        SCOPED_TRACE(club);
        auto goods = own(Util::getKyabaGoodsDataArray(club));
        ASSERT_EQ(goods.size(), static_cast<size_t>(kGoodsPerClub));
        // Collects the club's goods numbers; the hostess checks further down need the complete
        // set.
        std::set<int> goodsNos;
        for (const auto& g : goods) {
            EXPECT_EQ(g->getLevel(), club);
            EXPECT_GT(g->getPrice(), 0);
            auto single = own(Util::getKyabaGoodsData(g->getNo()));
            ASSERT_TRUE(single);
            EXPECT_EQ(single->getName(), g->getName());
            goodsNos.insert(g->getNo());
        }

        auto hostesses = own(Util::getKyabaDataArray(club));
        ASSERT_FALSE(hostesses.empty());
        for (const auto& h : hostesses) {
            SCOPED_TRACE(h->getName());
            // The list supplies only the number and name; the remaining checks use the record
            // loaded singly, so both ways of loading are exercised.
            auto single = own(Util::getKyabaData(h->getNo()));
            ASSERT_TRUE(single);
            EXPECT_EQ(single->getLevel(), club);
            auto welcomes = single->getWelcomes();
            ASSERT_EQ(welcomes.size(), 3u);
            for (const auto& line : welcomes) EXPECT_FALSE(line.empty());
            for (const std::string& text :
                 {single->getBlood(), single->getZensyoku(), single->getSeikaku(),
                  single->getComment(), single->getPresentComment(), single->getLime(),
                  single->getLimeThanks(), single->getLimeEigyo()}) {
                EXPECT_FALSE(text.empty());
            }
            // The record itself carries no talk lines, which is why they are fetched by hostess
            // number below.
            EXPECT_TRUE(single->getTalks().empty());
            // A favourite must be sold in the hostess's own club; goods that exist only in another
            // club do not count.
            for (int like :
                 {single->getLike1stNo(), single->getLike2ndNo(), single->getLike3rdNo()})
                EXPECT_TRUE(goodsNos.count(like)) << like;

            // Numbers above 100 belong to the second item list, so an ordinary item from the first
            // list is not accepted here.
            EXPECT_GT(single->getItemNo(), 100);
            EXPECT_TRUE(own(Util::getItemData(single->getItemNo())));
            EXPECT_FALSE(Util::getKyabaTalk(h->getNo()).empty());
            for (int thanks = 1; thanks <= kThanksLevels; ++thanks)
                EXPECT_FALSE(Util::getKyabaThanks(h->getNo(), thanks).empty()) << thanks;

            // The quiz is picked at random, so one run checks one of the hostess's quizzes. Its
            // answer number counts from 1, matching the three choices.
            auto quiz = own(Util::getKyabaQuestion(h->getNo()));
            ASSERT_TRUE(quiz);
            EXPECT_EQ(quiz->getSelect().size(), 3u);
            EXPECT_GE(quiz->getAnswerNo(), 1);
            EXPECT_LE(quiz->getAnswerNo(), 3);
            EXPECT_FALSE(quiz->getValidMessage().empty());
            EXPECT_FALSE(quiz->getInvalidMessage().empty());
        }
    }
}

TEST_F(MasterDataContentTest, EveryItemNumberHasARecordInItsList) {
    // Checks the texts of each item on the way and returns the numbers in list order. The
    // comparisons below therefore fix the order and the exact set, and a new item in the database
    // needs its number added here.
    auto numbers = [](const std::vector<Owned<ItemData>>& items) {
        std::vector<int> nos;
        for (const auto& item : items) {
            EXPECT_FALSE(item->getName().empty());
            EXPECT_FALSE(item->getDetail().empty());
            nos.push_back(item->getNo());
        }
        return nos;
    };
    EXPECT_EQ(numbers(own(Util::getItemDataArray(1))), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(numbers(own(Util::getItemDataArray(2))),
              (std::vector<int>{101, 102, 103, 201, 202, 203, 301, 302, 303}));
}
