// Loader rules on a small database written by each test: rows numbered 0 are skipped, "/"
// becomes a line break only in message texts, the last matching row wins for single records,
// random picks are uniform, a missing file or table gives the defaults, and every record is a
// new object owned by the caller.
#include <algorithm>
#include <map>
#include <set>

#include "MasterDataFixture.h"
#include "state/HorseData.h"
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

// Checks the loading rules with rows small enough to follow by hand. The fixture creates empty
// tables in a temporary data.db, a test inserts its rows, and the Util loaders read them back.
// Many inserts include a row that would match if its number were not 0, or put rows out of number
// order, so that a broken rule changes the result. The last test stands apart from the fixture
// because it needs the file, and later the tables, to be absent.
constexpr int kDraws = 300;  // draws for uniformity checks among two or three candidates

// The inserts in the tests give values by position, so the column order here must stay in step
// with them; in visitor_data the maximum level comes before the minimum. The columns have no
// declared type, so SQLite stores numbers and texts as they were inserted.
const char* kSchema = R"sql(
CREATE TABLE visitor_data (no, target, rate, max_level, min_level, ask, answer);
CREATE TABLE wife_talks_data (no, message, level);
CREATE TABLE ending_data (no, level, part, image_name, message);
CREATE TABLE roulette_talk_data (no, message);
CREATE TABLE omake_data (no, effect, next_time, image_name, bgm, se, message);
CREATE TABLE work_data (no, name, level, min, money);
CREATE TABLE kyaba_data (no, name, blood, zensyoku, seikaku, comment, welcome1, welcome2,
  welcome3, present_comment, lime, lime_thanks, lime_eigyo, level, item_no, mitsugi_money,
  like1st_no, like2nd_no, like3rd_no);
CREATE TABLE kyaba_goods_data (no, name, level, price);
CREATE TABLE kyaba_talk_data (no, message, kyabano);
CREATE TABLE kyaba_thanks_data (no, kyabano, message, thanks_level);
CREATE TABLE kyaba_question_data (no, question, select1, select2, select3, answer_no,
  valid_message, invalid_message, kyabano);
CREATE TABLE item_data (no, name, detail);
CREATE TABLE horse_data (no, name, level, race);
)sql";

}  // namespace

// Each test starts with the tables in place and no rows. If creating them fails, the assertion in
// exec is a fatal failure during set-up, and the test body is not run.
class MasterDataLoaderTest : public MasterDataTest {
protected:
    void SetUp() override { execData(kSchema); }
};

TEST_F(MasterDataLoaderTest, VisitorLevelRangeWithColumnThreeAsTheMaximum) {
    // Row 1 covers levels 3 to 5 and row 2 covers level 8 alone. The row numbered 0 covers 1 to
    // 10, so it would turn up at the uncovered levels if it were not skipped.
    execData(
        "INSERT INTO visitor_data VALUES (1, 1, 10, 5, 3, 'a/b', 'c/d'),"
        " (0, 1, 10, 10, 1, 'skipped', ''), (2, 2, -20, 8, 8, 'x', 'y');");
    auto visitor = own(Util::getVisitorData(4));
    ASSERT_TRUE(visitor);
    EXPECT_EQ(visitor->getNo(), 1);
    EXPECT_EQ(visitor->getTarget(), 1);
    EXPECT_FLOAT_EQ(visitor->getRate(), 10.0f);
    EXPECT_EQ(visitor->getMinLevel(), 3);
    EXPECT_EQ(visitor->getMaxLevel(), 5);
    EXPECT_EQ(visitor->getAsk(), "a\nb");
    EXPECT_EQ(visitor->getAnswer(), "c\nd");

    // Bounds count as inside; outside every range (the row numbered 0 aside) gives null.
    for (int level : {3, 5}) EXPECT_EQ(own(Util::getVisitorData(level))->getNo(), 1);
    // The sign of the rate survives loading; a negative rate is a valid value.
    auto taker = own(Util::getVisitorData(8));
    ASSERT_TRUE(taker);
    EXPECT_FLOAT_EQ(taker->getRate(), -20.0f);
    for (int level : {1, 2, 6, 9}) EXPECT_FALSE(own(Util::getVisitorData(level))) << level;
}

TEST_F(MasterDataLoaderTest, RandomPicksReachEveryCandidateAndNeverARowNumberedZero) {
    // In each of the three tables the row numbered 0 matches the level or hostess asked for, so
    // nothing but its number can keep it out.
    execData(
        "INSERT INTO visitor_data VALUES (1, 1, 5, 3, 1, '', ''), (2, 1, 5, 3, 1, '', ''),"
        " (3, 1, 5, 3, 1, '', ''), (0, 1, 5, 3, 1, '', '');"
        "INSERT INTO wife_talks_data VALUES (1, 'one', 2), (2, 'two', 2), (0, 'zero', 2);"
        "INSERT INTO kyaba_question_data VALUES"
        " (7, 'q1', 'a', 'b', 'c', 1, '', '', 5), (8, 'q2', 'a', 'b', 'c', 2, '', '', 5),"
        " (0, 'q0', 'a', 'b', 'c', 3, '', '', 5);");
    std::map<int, int> visitors;
    std::map<std::string, int> lines;
    std::map<std::string, int> questions;
    for (int i = 0; i < kDraws; ++i) {
        // The temporary owner lives until the end of the statement, so the number is read before
        // the record is released.
        ++visitors[own(Util::getVisitorData(2))->getNo()];
        ++lines[Util::getWifeTalk(2)];
        ++questions[own(Util::getKyabaQuestion(5))->getQuestion()];
    }
    EXPECT_EQ(visitors.size(), 3u);
    EXPECT_FALSE(visitors.count(0));
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_FALSE(lines.count("zero"));
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_FALSE(questions.count("q0"));
    // Three equal candidates should get about 100 of the 300 draws each. The limit of 50 lies
    // about six standard deviations lower, so a fair pick practically never fails while a strongly
    // uneven one does.
    for (const auto& [no, count] : visitors) EXPECT_GT(count, kDraws / 6) << no;
    // With no matching row, a text loader gives an empty string and a record loader gives null.
    EXPECT_EQ(Util::getWifeTalk(3), "");
    EXPECT_FALSE(own(Util::getKyabaQuestion(6)));
}

TEST_F(MasterDataLoaderTest, QuizCarriesTheAskedHostessAndItsAnswersUnchanged) {
    execData(
        "INSERT INTO kyaba_question_data VALUES"
        " (42, 'who/what', 'a/1', 'b', 'c', 2, 'yes/yes', 'no/no', 9);");
    auto quiz = own(Util::getKyabaQuestion(9));
    ASSERT_TRUE(quiz);
    // The row's own number is 42, so a 9 here shows that the record carries the hostess number
    // instead.
    EXPECT_EQ(quiz->getGirlsNo(), 9);
    EXPECT_EQ(quiz->getQuestion(), "who/what");
    // Slashes stay in the question and in the choices; only the two reply messages get line
    // breaks.
    EXPECT_EQ(quiz->getSelect(), (std::vector<std::string>{"a/1", "b", "c"}));
    EXPECT_EQ(quiz->getAnswerNo(), 2);
    EXPECT_EQ(quiz->getValidMessage(), "yes\nyes");
    EXPECT_EQ(quiz->getInvalidMessage(), "no\nno");
}

TEST_F(MasterDataLoaderTest, StoriesAndEpisodesComeInRowOrderWithLineBreaksInTextsOnly) {
    // Both tables list their higher number first, so the expected order cannot come from insertion
    // order. The story table also holds a step of story 2, which must not appear in story 1.
    execData(
        "INSERT INTO ending_data VALUES (3, 1, 2, 'face/a.png', 'c/d'), (1, 1, 1, '0', 'a/b'),"
        " (0, 1, 1, '0', 'skipped'), (2, 2, 1, '0', 'other story');"
        "INSERT INTO omake_data VALUES (2, 0, 3, 'b.png', 'x/y.mp3', '', ''),"
        " (1, 1, 4, 'a.png', 'home.mp3', 'se.mp3', 'one/two'), (0, 0, 1, '', '', '', '');");
    auto steps = own(Util::getStoryDataArray(1));
    // The size is asserted before the elements are indexed, so a short list ends the test instead
    // of reading past its end.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]->getNo(), 1);
    EXPECT_EQ(steps[0]->getMessage(), "a\nb");
    EXPECT_EQ(steps[1]->getLevel(), 1);
    EXPECT_EQ(steps[1]->getPart(), 2);
    // The slash in a path must survive, since a line break would make it a different file name;
    // the music path below follows the same rule.
    EXPECT_EQ(steps[1]->getImageName(), "face/a.png");

    auto episode = own(Util::getOmakeStoryDataArray());
    ASSERT_EQ(episode.size(), 2u);
    EXPECT_EQ(episode[0]->getNo(), 1);
    EXPECT_EQ(episode[0]->getEffect(), 1);
    EXPECT_FLOAT_EQ(episode[0]->getNextTime(), 4.0f);
    EXPECT_EQ(episode[0]->getSE(), "se.mp3");
    EXPECT_EQ(episode[0]->getMessage(), "one\ntwo");
    EXPECT_EQ(episode[1]->getBGM(), "x/y.mp3");
    EXPECT_EQ(episode[1]->getMessage(), "");
}

TEST_F(MasterDataLoaderTest, SingleRecordsTakeTheLastMatchingRow) {
    execData(
        "INSERT INTO work_data VALUES (1, 'first/job', 3, 10, 100), (2, 'second', 3, 20, 200),"
        " (0, 'skipped', 3, 1, 1);"
        "INSERT INTO item_data VALUES (5, 'old', 'x'), (5, 'new/name', 'line/break');"
        "INSERT INTO kyaba_goods_data VALUES (4, 'a', 1, 10), (4, 'b', 1, 20);");
    // Three rows have level 3. The last is numbered 0 and is skipped, so the last remaining one,
    // number 2, replaces number 1.
    auto job = own(Util::getWorkDataByLevel(3));
    ASSERT_TRUE(job);
    EXPECT_EQ(job->getNo(), 2);
    EXPECT_EQ(job->getMin(), 20);
    EXPECT_EQ(job->getMoney(), 200);
    auto first = own(Util::getWorkData(1));
    ASSERT_TRUE(first);
    // Job names keep their slash. For the item below, the name keeps it too, while the detail text
    // is broken into lines.
    EXPECT_EQ(first->getName(), "first/job");
    // A row numbered 0 exists, yet asking for it by number gives null as well.
    EXPECT_FALSE(own(Util::getWorkData(0)));
    EXPECT_FALSE(own(Util::getWorkDataByLevel(4)));

    auto item = own(Util::getItemData(5));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getName(), "new/name");
    EXPECT_EQ(item->getDetail(), "line\nbreak");
    EXPECT_EQ(own(Util::getKyabaGoodsData(4))->getPrice(), 20);
}

TEST_F(MasterDataLoaderTest, HostessRowFillsEveryFieldWithLineBreaksInHerLines) {
    // Nearly every text has a slash, so the checks show column by column which ones are converted.
    // Hostess 3 is inserted before hostess 1, and the row numbered 0 shares their club. The thanks
    // rows differ from the wanted pair, hostess 3 with level 5, in one value at a time.
    execData(
        "INSERT INTO kyaba_data VALUES (3, 'na/me', 'A', 'job/x', 'kind', 'c/1', 'w/1', 'w/2',"
        " 'w/3', 'p/1', 'l/1', 't/1', 'e/1', 2, 201, 5000, 11, 12, 13),"
        " (1, 'one', '', '', '', '', '', '', '', '', '', '', '', 2, 0, 0, 0, 0, 0),"
        " (0, 'zero', '', '', '', '', '', '', '', '', '', '', '', 2, 0, 0, 0, 0, 0);"
        "INSERT INTO kyaba_talk_data VALUES (2, 'b/b', 3), (1, 'a', 3), (0, 'z', 3);"
        "INSERT INTO kyaba_thanks_data VALUES (1, 3, 'x/y', 5), (2, 3, 'other', 4),"
        " (3, 4, 'other hostess', 5);");
    auto h = own(Util::getKyabaData(3));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->getName(), "na/me");
    // The name and this column are plain fields and keep the slash, unlike the spoken lines that
    // follow.
    EXPECT_EQ(h->getZensyoku(), "job/x");
    EXPECT_EQ(h->getComment(), "c\n1");
    EXPECT_EQ(h->getWelcomes(), (std::vector<std::string>{"w\n1", "w\n2", "w\n3"}));
    EXPECT_EQ(h->getPresentComment(), "p\n1");
    EXPECT_EQ(h->getLime(), "l\n1");
    EXPECT_EQ(h->getLimeThanks(), "t\n1");
    EXPECT_EQ(h->getLimeEigyo(), "e\n1");
    EXPECT_EQ(h->getLevel(), 2);
    EXPECT_EQ(h->getItemNo(), 201);
    EXPECT_EQ(h->getMitsugiMoney(), 5000);
    EXPECT_EQ(h->getLike1stNo(), 11);
    EXPECT_EQ(h->getLike2ndNo(), 12);
    EXPECT_EQ(h->getLike3rdNo(), 13);
    // Talk rows for hostess 3 do exist, so the empty list means the loader does not attach them to
    // the record.
    EXPECT_TRUE(h->getTalks().empty());

    auto club = own(Util::getKyabaDataArray(2));
    ASSERT_EQ(club.size(), 2u);
    // The club list is sorted by number, although 3 was inserted first.
    EXPECT_EQ(club[0]->getNo(), 1);
    EXPECT_EQ(club[1]->getNo(), 3);

    // Talk lines in table order (no ORDER BY), thanks filtered by hostess and level.
    EXPECT_EQ(Util::getKyabaTalk(3), (std::vector<std::string>{"b\nb", "a"}));
    // Only the first thanks row fits both values: the second has level 4 and the third belongs to
    // hostess 4.
    EXPECT_EQ(Util::getKyabaThanks(3, 5), (std::vector<std::string>{"x\ny"}));
    EXPECT_TRUE(Util::getKyabaThanks(3, 1).empty());
}

TEST_F(MasterDataLoaderTest, ItemListsSplitAtOneHundredInNumberOrder) {
    // Item 100 sits on the border and belongs to neither list: the first takes numbers below 100,
    // the second numbers above it.
    execData(
        "INSERT INTO item_data VALUES (201, 'c', ''), (2, 'b', ''), (100, 'edge', ''),"
        " (1, 'a', ''), (101, 'd', ''), (0, 'zero', '');");
    auto numbers = [](int kind) {
        std::vector<int> nos;
        // The vector returned by own is kept alive for the whole loop, so the items stay valid
        // while their numbers are read.
        for (const auto& item : own(Util::getItemDataArray(kind))) nos.push_back(item->getNo());
        return nos;
    };
    EXPECT_EQ(numbers(1), (std::vector<int>{1, 2}));
    EXPECT_EQ(numbers(2), (std::vector<int>{101, 201}));
    // A kind of 7 gives the same list as kind 2, so an unknown kind is not an error and does not
    // give an empty list.
    EXPECT_EQ(numbers(7), (std::vector<int>{101, 201}));
}

TEST_F(MasterDataLoaderTest, RouletteTalkTakesUpToThreeRowsInRandomOrderWithoutTheSkipRule) {
    EXPECT_TRUE(Util::getRouletteTalkData().empty());
    // The row numbered 0 counts as a normal line here, and its slash is left as it is.
    execData("INSERT INTO roulette_talk_data VALUES (0, 'a/b'), (1, 'c');");
    std::set<std::vector<std::string>> orders;
    // With two lines there are two orders. Thirty shuffles would all give the same one about once
    // in 537 million runs, so requiring both is reliable.
    for (int i = 0; i < kDraws / 10; ++i) orders.insert(Util::getRouletteTalkData());
    EXPECT_EQ(orders, (std::set<std::vector<std::string>>{{"a/b", "c"}, {"c", "a/b"}}));
    // The table now holds five rows, and the result stops at three.
    execData("INSERT INTO roulette_talk_data VALUES (2, 'd'), (3, 'e'), (4, 'f');");
    EXPECT_EQ(Util::getRouletteTalkData().size(), 3u);
}

TEST_F(MasterDataLoaderTest, NullColumnsReadAsZeroAndEmpty) {
    // A NULL number reads as 0, so the first row falls under the skip rule and level 1 has no job.
    // In the second row only the name and the minimum are NULL, and the record is still loaded.
    execData("INSERT INTO work_data VALUES (NULL, 'no number', 1, 1, 1), (3, NULL, 2, NULL, 9);");
    EXPECT_FALSE(own(Util::getWorkDataByLevel(1)));
    auto job = own(Util::getWorkDataByLevel(2));
    ASSERT_TRUE(job);
    EXPECT_EQ(job->getName(), "");
    EXPECT_EQ(job->getMin(), 0);
}

TEST_F(MasterDataLoaderTest, RecordsAreNewAndOwnedByTheCallerNotTheAutoreleasePool) {
    execData("INSERT INTO item_data VALUES (1, 'a', ''), (2, 'b', '');");
    // The pool size is noted before loading and compared while the records are still held, so any
    // record handed to the pool would show up in the difference.
    size_t pooled = engine::AutoreleasePool::getInstance().size();
    auto first = own(Util::getItemData(1));
    auto second = own(Util::getItemData(1));
    auto list = own(Util::getItemDataArray(1));
    ASSERT_TRUE(first && second);
    // Both records are alive at this point, so different addresses prove that the second call
    // built a new object instead of returning the first.
    EXPECT_NE(first.get(), second.get());
    // The single reference is the one that own releases; an extra reference would keep the record
    // alive after its owner is gone.
    EXPECT_EQ(first->getReferenceCount(), 1);
    for (const auto& item : list) EXPECT_EQ(item->getReferenceCount(), 1);
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), pooled);
}

TEST_F(MasterDataLoaderTest, HorseOddsFollowTheClassAndTheRunListRoundTrips) {
    // Odds fall as the class rises from 1 to 10. The values 11 and 0 lie outside that range and
    // get 50, the same as class 1.
    const std::vector<std::pair<int, float>> odds = {
        {1, 50.0f}, {2, 30.0f}, {3, 20.0f}, {4, 10.0f}, {5, 7.2f},   {6, 5.7f},
        {7, 3.5f},  {8, 2.3f},  {9, 1.5f},  {10, 1.3f}, {11, 50.0f}, {0, 50.0f}};
    for (const auto& [level, rate] : odds)
        EXPECT_FLOAT_EQ(Util::getKeibaRate(level), rate) << level;

    // Horse 1 has level 2, so its rate comes out as 30, computed from the level because the table
    // has no rate column. Horse 3 runs in race 2 and must be missing from the list of race 1.
    execData("INSERT INTO horse_data VALUES (2, 'b', 9, 1), (1, 'a', 2, 1), (3, 'c', 5, 2);");
    auto race = own(Util::getHorseDataArray(1));
    ASSERT_EQ(race.size(), 2u);
    EXPECT_EQ(race[0]->getName(), "a");
    EXPECT_FLOAT_EQ(race[0]->getRate(), 30.0f);
    EXPECT_EQ(race[1]->getRace(), 1);
    // The table has no column for this value, so it stays 0 after loading.
    EXPECT_EQ(race[1]->getWaku(), 0);
    EXPECT_EQ(own(Util::getHorseData(3))->getLevel(), 5);

    // The run list is kept in the user database and not in data.db. Its table is created by hand
    // because this fixture prepares only the master tables.
    exec(userDbPath(),
         "CREATE TABLE run_horse (horse_index integer, race_no integer, horse_no integer);");
    Util::setRunHorse(1, {7, 3, 5});
    // The second race is there to show that clearing race 1 leaves other races untouched.
    Util::setRunHorse(2, {9});
    // The horses come back in the order given, 7, 3, 5, and not sorted by number.
    EXPECT_EQ(Util::getRunHorse(1), (std::vector<int>{7, 3, 5}));
    Util::clearRunHorse(1);
    EXPECT_TRUE(Util::getRunHorse(1).empty());
    EXPECT_EQ(Util::getRunHorse(2), (std::vector<int>{9}));
}

TEST(MasterDataMissingTest, MissingFileOrTablesGiveTheDefaultsAndCreateNothing) {
    testing_support::Harness harness;
    const std::string path = harness.writableDir() + "data.db";
    // The same checks run twice, once with no file and once with a database that lacks the tables.
    // Single records come back null, lists empty and texts as empty strings.
    auto checkDefaults = [] {
        EXPECT_FALSE(own(Util::getVisitorData(1)));
        EXPECT_EQ(Util::getWifeTalk(1), "");
        EXPECT_TRUE(own(Util::getStoryDataArray(0)).empty());
        EXPECT_TRUE(Util::getRouletteTalkData().empty());
        EXPECT_TRUE(own(Util::getOmakeStoryDataArray()).empty());
        EXPECT_FALSE(own(Util::getWorkData(1)));
        EXPECT_FALSE(own(Util::getWorkDataByLevel(1)));
        EXPECT_TRUE(own(Util::getKyabaDataArray(1)).empty());
        EXPECT_FALSE(own(Util::getKyabaData(1)));
        EXPECT_TRUE(own(Util::getKyabaGoodsDataArray(1)).empty());
        EXPECT_FALSE(own(Util::getKyabaGoodsData(1)));
        EXPECT_TRUE(Util::getKyabaTalk(1).empty());
        EXPECT_TRUE(Util::getKyabaThanks(1, 1).empty());
        EXPECT_FALSE(own(Util::getKyabaQuestion(1)));
        EXPECT_FALSE(own(Util::getItemData(1)));
        EXPECT_TRUE(own(Util::getItemDataArray(1)).empty());
        EXPECT_TRUE(own(Util::getHorseDataArray(1)).empty());
    };
    checkDefaults();
    // This has to stand between the loader calls and the open below: the loaders must not leave an
    // empty database behind, whereas sqlite3_open creates the file itself.
    EXPECT_FALSE(std::filesystem::exists(path));

    // A database without the master tables reads the same way.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE unrelated (x);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The connection is closed before the second round, so the loaders open the database on their
    // own and find only the unrelated table.
    sqlite3_close(db);
    checkDefaults();
}
