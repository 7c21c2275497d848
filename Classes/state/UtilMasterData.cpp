// Master-data loaders: read-only queries on the writable copy of "data.db" (SaveDatabase::data),
// results as new records owned by the caller. Also the roulette's play
// counter and the horse-race run list of "app.db".
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "state/HorseData.h"
#include "state/ItemData.h"
#include "state/KyabaData.h"
#include "state/KyabaGoodsData.h"
#include "state/KyabaQuestion.h"
#include "state/OmakeStoryData.h"
#include "state/SaveDatabase.h"
#include "state/SqlAccess.h"
#include "state/StoryData.h"
#include "state/Util.h"
#include "state/VisitorData.h"
#include "state/WorkData.h"

using namespace engine;

namespace {

// This spelling is the key in the save; changing it would cut existing players off from their
// count.
constexpr const char* kKeibaPlayCountKey = "kaiba_play_count";  // named int of the counter
constexpr int kItemKindOrdinary = 1;                            // getItemDataArray: items below 100

// Odds of a horse class; any class not listed runs at kKeibaRateOther.
constexpr float kKeibaRateOther = 50.0f;
// Matched by exact class, without ranges between the entries.
constexpr std::pair<int, float> kKeibaRates[] = {
    {2, 30.0f}, {3, 20.0f}, {4, 10.0f}, {5, 7.2f},  {6, 5.7f},
    {7, 3.5f},  {8, 2.3f},  {9, 1.5f},  {10, 1.3f},
};

int columnInt(sqlite3_stmt* stmt, int column) {
    return sqlite3_column_int(stmt, column);
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its byte count, because fetching may convert the value and change
    // its length. The bytes are copied since SQLite's pointer does not outlive the next step. A
    // NULL column becomes an empty string.
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// Texts that the master data writes with "/" for a line break.
std::string columnLines(sqlite3_stmt* stmt, int column) {
    // Every slash is replaced, so a text that must show one has to be read with columnText.
    std::string text = columnText(stmt, column);
    Util::strReplace(text, "/", "\n");
    return text;
}

// Runs one read statement on the master data with int parameters bound in order and calls
// onRow for every row whose column 0 is not 0. A failed open or prepare reads no rows; a step
// error ends the reading like the last row.
template <typename OnRow>
void readMasterRows(const char* sql, std::initializer_list<int> params, OnRow&& onRow) {
    SqlAccess::read(SaveDatabase::data(), sql, SqlAccess::Args(params.begin(), params.end()),
                    [&](sqlite3_stmt* stmt) {
                        // SQLite turns NULL and text without a leading number into 0, so such rows
                        // are skipped too. A query run through here therefore needs a nonzero
                        // number as its first column.
                        if (columnInt(stmt, 0) != 0) onRow(stmt);
                    });
}

// A list of new records, one per row, filled by fill(record, stmt).
template <typename Record, typename Fill>
std::vector<Record*> readRecords(const char* sql, std::initializer_list<int> params, Fill fill) {
    // An empty list can mean no match or a failed read; callers cannot tell the two apart.
    std::vector<Record*> records;
    readMasterRows(sql, params, [&](sqlite3_stmt* stmt) {
        auto* record = new Record();
        fill(record, stmt);
        records.push_back(record);
    });
    return records;
}

// The record of the last matching row, or null.
template <typename Record, typename Fill>
Record* readLastRecord(const char* sql, std::initializer_list<int> params, Fill fill) {
    Record* last = nullptr;
    readMasterRows(sql, params, [&](sqlite3_stmt* stmt) {
        // When several rows match, the record built from the earlier row is released before its
        // pointer is overwritten, so one record at most leaves this function.
        if (last) last->release();
        last = new Record();
        fill(last, stmt);
    });
    return last;
}

// The column is a zero-based position in the SELECT * result, so it depends on the column order of
// the table.
std::vector<std::string> readLines(const char* sql, std::initializer_list<int> params, int column) {
    std::vector<std::string> lines;
    readMasterRows(sql, params,
                   [&](sqlite3_stmt* stmt) { lines.push_back(columnLines(stmt, column)); });
    return lines;
}

constexpr size_t kRouletteTalkCount = 3;  // talks drawn for one roulette visit

// A generator of its own for each pick.
std::mt19937 freshGenerator() { return std::mt19937(Util::pickSeed()); }

// A uniform pick among the candidates; the others are released.
template <typename Record>
Record* pickOne(std::vector<Record*> candidates) {
    // Leaving early keeps front() off an empty list and takes no seed, so with a fixed seed an
    // empty pick does not disturb later draws.
    if (candidates.empty()) return nullptr;
    std::mt19937 generator = freshGenerator();
    std::shuffle(candidates.begin(), candidates.end(), generator);
    // After the shuffle the record at index 0 is the pick. Its ownership passes to the caller, and
    // the loop starts at 1 to spare it.
    for (size_t i = 1; i < candidates.size(); ++i) candidates[i]->release();
    return candidates.front();
}

void fillWork(WorkData* work, sqlite3_stmt* stmt) {
    work->setNo(columnInt(stmt, 0));
    work->setName(columnText(stmt, 1));
    work->setLevel(columnInt(stmt, 2));
    // The money is read from column 4 and the minimum from column 3, so the indexes do not follow
    // the order of the calls.
    work->setMoney(columnInt(stmt, 4));
    work->setMin(columnInt(stmt, 3));
}

// The fields are read by position, 0 to 18, from SELECT *. A column inserted anywhere but at the
// end of the table would shift every field behind it.
void fillKyaba(KyabaData* kyaba, sqlite3_stmt* stmt) {
    kyaba->setNo(columnInt(stmt, 0));
    kyaba->setName(columnText(stmt, 1));
    kyaba->setBlood(columnText(stmt, 2));
    kyaba->setZensyoku(columnText(stmt, 3));
    kyaba->setSeikaku(columnText(stmt, 4));
    kyaba->setComment(columnLines(stmt, 5));
    // Columns 6 to 8 are handed over together as one list, with empty strings for NULL columns, so
    // it has three entries for every record.
    kyaba->setWelcomes({columnLines(stmt, 6), columnLines(stmt, 7), columnLines(stmt, 8)});
    kyaba->setPresentComment(columnLines(stmt, 9));
    kyaba->setLime(columnLines(stmt, 10));
    kyaba->setLimeThanks(columnLines(stmt, 11));
    kyaba->setLimeEigyo(columnLines(stmt, 12));
    kyaba->setLevel(columnInt(stmt, 13));
    kyaba->setItemNo(columnInt(stmt, 14));
    kyaba->setMitsugiMoney(columnInt(stmt, 15));
    kyaba->setLike1stNo(columnInt(stmt, 16));
    kyaba->setLike2ndNo(columnInt(stmt, 17));
    kyaba->setLike3rdNo(columnInt(stmt, 18));
}

void fillGoods(KyabaGoodsData* goods, sqlite3_stmt* stmt) {
    goods->setNo(columnInt(stmt, 0));
    goods->setName(columnText(stmt, 1));
    goods->setLevel(columnInt(stmt, 2));
    goods->setPrice(columnInt(stmt, 3));
}

void fillItem(ItemData* item, sqlite3_stmt* stmt) {
    item->setNo(columnInt(stmt, 0));
    item->setName(columnText(stmt, 1));
    item->setDetail(columnLines(stmt, 2));
}

void fillHorse(HorseData* horse, sqlite3_stmt* stmt) {
    horse->setNo(columnInt(stmt, 0));
    horse->setName(columnText(stmt, 1));
    horse->setLevel(columnInt(stmt, 2));
    horse->setRace(columnInt(stmt, 3));
    // The odds are not read from the row; they are derived from the class in column 2, so a horse
    // of class 5 gets 7.2.
    horse->setRate(Util::getKeibaRate(columnInt(stmt, 2)));
}

// One write statement on "app.db" per parameter set; failures are logged, the next set goes on.
void writeUserRows(const char* sql, const std::vector<std::vector<int>>& paramSets) {
    // The sets are not grouped into a transaction here, so when one fails, those before and after
    // it can still be stored.
    for (const auto& params : paramSets)
        SqlAccess::write(SaveDatabase::user(), sql, SqlAccess::Args(params.begin(), params.end()));
}

}  // namespace

std::vector<VisitorData*> Util::getVisitorDataArray(int level) {
    // The level is bound twice, once for each limit, and both limits are inclusive: a visitor with
    // limits 3 and 5 is found for levels 3, 4 and 5.
    return readRecords<VisitorData>(
        "SELECT * FROM visitor_data WHERE min_level <= ? AND max_level >= ? ORDER BY no", {level, level},
        [](VisitorData* visitor, sqlite3_stmt* stmt) {
            visitor->setNo(columnInt(stmt, 0));
            visitor->setTarget(columnInt(stmt, 1));
            visitor->setRate(static_cast<float>(columnInt(stmt, 2)));
            // The minimum comes from column 4 and the maximum from column 3; the query itself uses
            // the column names and does not depend on this order.
            visitor->setMinLevel(columnInt(stmt, 4));
            visitor->setMaxLevel(columnInt(stmt, 3));
            visitor->setAsk(columnLines(stmt, 5));
            visitor->setAnswer(columnLines(stmt, 6));
        });
}

VisitorData* Util::getVisitorData(int level) {
    // Each visitor of the level is equally likely, as the pick does not look at the rate of the
    // record. Null when no visitor fits the level.
    return pickOne(getVisitorDataArray(level));
}

std::string Util::getWifeTalk(int level) {
    auto lines = readLines("SELECT * FROM wife_talks_data WHERE level = ?", {level}, 1);
    // With no line for the level the result is an empty string, and front() below is not reached.
    if (lines.empty()) return {};
    std::mt19937 generator = freshGenerator();
    std::shuffle(lines.begin(), lines.end(), generator);
    return lines.front();
}

std::vector<StoryData*> Util::getStoryDataArray(int storyId) {
    // The story id is matched against the level column of ending_data, and the steps come back in
    // the order of their numbers.
    return readRecords<StoryData>("SELECT * FROM ending_data WHERE level =? ORDER BY no", {storyId},
                                  [](StoryData* step, sqlite3_stmt* stmt) {
                                      step->setNo(columnInt(stmt, 0));
                                      step->setLevel(columnInt(stmt, 1));
                                      step->setPart(columnInt(stmt, 2));
                                      step->setImageName(columnText(stmt, 3));
                                      step->setMessage(columnLines(stmt, 4));
                                  });
}

std::vector<std::string> Util::getRouletteTalkData() {
    std::vector<std::string> talks;
    // This bypasses readMasterRows because column 0 is the message itself: as an integer an
    // ordinary text is 0, and the row would be skipped. Slashes stay as they are. The fixed row
    // order makes the same seed draw the same talks.
    SqlAccess::read(SaveDatabase::data(), "SELECT message FROM roulette_talk_data ORDER BY rowid",
                    {}, [&](sqlite3_stmt* stmt) { talks.push_back(columnText(stmt, 0)); });
    // Three at random, drawn like every other pick (SQLite's own RANDOM() cannot be seeded).
    std::mt19937 generator = freshGenerator();
    std::shuffle(talks.begin(), talks.end(), generator);
    // Only a longer list is cut. With two talks in the table both are returned, where an
    // unconditional resize would add an empty one.
    if (talks.size() > kRouletteTalkCount) talks.resize(kRouletteTalkCount);
    return talks;
}

std::vector<OmakeStoryData*> Util::getOmakeStoryDataArray() {
    return readRecords<OmakeStoryData>(
        "SELECT * FROM  omake_data ORDER BY no", {}, [](OmakeStoryData* step, sqlite3_stmt* stmt) {
            step->setNo(columnInt(stmt, 0));
            step->setEffect(columnInt(stmt, 1));
            // The column is read as an integer before the conversion, so a fraction such as 1.5 in
            // the table would arrive as 1.
            step->setNextTime(static_cast<float>(columnInt(stmt, 2)));
            step->setImageName(columnText(stmt, 3));
            step->setBGM(columnText(stmt, 4));
            step->setSE(columnText(stmt, 5));
            step->setMessage(columnLines(stmt, 6));
        });
}

WorkData* Util::getWorkData(int workNo) {
    // Null when no row has this number or the read fails, so the caller has to test the result
    // before using it.
    return readLastRecord<WorkData>("SELECT * FROM work_data WHERE no = ?", {workNo}, fillWork);
}

WorkData* Util::getWorkDataByLevel(int level) {
    // Several jobs may share a level. The query sets no order, so which of them comes last, and is
    // returned, is up to SQLite.
    return readLastRecord<WorkData>("SELECT * FROM work_data WHERE level = ?", {level}, fillWork);
}

std::vector<WorkData*> Util::getWorkDataArray() {
    return readRecords<WorkData>("SELECT * FROM work_data ORDER BY no", {}, fillWork);
}

std::vector<KyabaData*> Util::getKyabaDataArray(int clubLevel) {
    return readRecords<KyabaData>("SELECT * FROM kyaba_data WHERE level=? ORDER BY no", {clubLevel},
                                  fillKyaba);
}

KyabaData* Util::getKyabaData(int kyabaNo) {
    return readLastRecord<KyabaData>("SELECT * FROM kyaba_data WHERE no=? ORDER BY no", {kyabaNo},
                                     fillKyaba);
}

std::vector<KyabaGoodsData*> Util::getKyabaGoodsDataArray(int clubLevel) {
    return readRecords<KyabaGoodsData>("SELECT * FROM kyaba_goods_data WHERE level=? ORDER BY no",
                                       {clubLevel}, fillGoods);
}

KyabaGoodsData* Util::getKyabaGoodsData(int goodsNo) {
    return readLastRecord<KyabaGoodsData>("SELECT * FROM kyaba_goods_data WHERE no=? ORDER BY no",
                                          {goodsNo}, fillGoods);
}

std::vector<std::string> Util::getKyabaTalk(int kyabaNo) {
    // Without an ORDER BY the sequence of the lines is not guaranteed, so callers should not
    // attach a meaning to the index.
    return readLines("SELECT * FROM kyaba_talk_data WHERE kyabano=?", {kyabaNo}, 1);
}

std::vector<std::string> Util::getKyabaThanks(int kyabaNo, int thanksLevel) {
    // Both conditions must match exactly. The text is taken from column 2 here, not from column 1
    // as in getKyabaTalk.
    return readLines("SELECT * FROM kyaba_thanks_data WHERE kyabano=? AND thanks_level=?",
                     {kyabaNo, thanksLevel}, 2);
}

KyabaQuestion* Util::getKyabaQuestion(int kyabaNo) {
    auto questions = readRecords<KyabaQuestion>(
        "SELECT * FROM kyaba_question_data WHERE kyabano=?", {kyabaNo},
        [kyabaNo](KyabaQuestion* question, sqlite3_stmt* stmt) {
            // The number is taken from the argument, which the WHERE clause has already matched;
            // the other fields come from columns 1 to 7.
            question->setGirlsNo(kyabaNo);
            question->setQuestion(columnText(stmt, 1));
            question->setSelect({columnText(stmt, 2), columnText(stmt, 3), columnText(stmt, 4)});
            question->setAnswerNo(columnInt(stmt, 5));
            // Slashes become line breaks in the two messages, while the question and its choices
            // keep them.
            question->setValidMessage(columnLines(stmt, 6));
            question->setInvalidMessage(columnLines(stmt, 7));
        });
    // The list is moved into pickOne, which releases all but one question; the pointers must not
    // be used here afterwards. Null when there is no question.
    return pickOne(std::move(questions));
}

ItemData* Util::getItemData(int itemNo) {
    return readLastRecord<ItemData>("SELECT * FROM item_data WHERE no = ?", {itemNo}, fillItem);
}

std::vector<ItemData*> Util::getItemDataArray(int kind) {
    // Any kind other than 1 selects the items above 100. Both comparisons are strict, so number
    // 100 is in neither list, though getItemData can still load it.
    const char* sql = kind == kItemKindOrdinary
                          ? "SELECT * FROM item_data WHERE no < 100 ORDER BY no"
                          : "SELECT * FROM item_data WHERE no > 100 ORDER BY no";
    return readRecords<ItemData>(sql, {}, fillItem);
}

int Util::getKeibaPlayCount() {
    return getUserDefaultInt(kKeibaPlayCountKey);
}

void Util::setKeibaPlayCount(int count) {
    setUserDefaultInt(kKeibaPlayCountKey, count);
}

std::vector<HorseData*> Util::getHorseDataArray(int raceNo) {
    // Each record already carries its odds, as fillHorse sets them along with the row's values.
    return readRecords<HorseData>("SELECT * FROM horse_data WHERE race = ? ORDER BY no", {raceNo},
                                  fillHorse);
}

HorseData* Util::getHorseData(int horseNo) {
    return readLastRecord<HorseData>("SELECT * FROM horse_data WHERE no = ? ORDER BY no", {horseNo},
                                     fillHorse);
}

float Util::getKeibaRate(int horseLevel) {
    // Class 10 gives 1.3, while 1 and 11 are not in the table and fall through to 50.
    for (const auto& [level, rate] : kKeibaRates) {
        if (level == horseLevel) return rate;
    }
    return kKeibaRateOther;
}

void Util::setRunHorse(int raceNo, std::vector<int> horseNos) {
    std::vector<std::vector<int>> rows;
    for (size_t i = 0; i < horseNos.size(); ++i) {
        // The index starts at 1 because getRunHorse skips rows whose index is 0. For race 3 with
        // horses 7 and 2 the rows are (1, 3, 7) and (2, 3, 2).
        rows.push_back({static_cast<int>(i) + 1, raceNo, horseNos[i]});
    }
    // The rows are added to those already stored for the race. Call clearRunHorse first when
    // replacing a list, or getRunHorse returns the horses of both.
    writeUserRows("INSERT INTO run_horse (horse_index,race_no,horse_no) VALUES(?,?,?)", rows);
}

std::vector<int> Util::getRunHorse(int raceNo) {
    std::vector<int> horses;
    // Sorting by index restores the order given to setRunHorse. Column 2 is horse_no, following
    // the column order in the creation statement of run_horse.
    SqlAccess::read(SaveDatabase::user(),
                    "SELECT * FROM run_horse WHERE race_no=? ORDER BY horse_index", {raceNo},
                    [&](sqlite3_stmt* stmt) {
                        if (columnInt(stmt, 0) != 0) horses.push_back(columnInt(stmt, 2));
                    });
    return horses;
}

void Util::clearRunHorse(int raceNo) {
    // The outer braces hold one parameter set and the inner ones its single value, so one
    // statement removes every row of the race and leaves other races alone.
    writeUserRows("DELETE FROM run_horse WHERE race_no=?", {{raceNo}});
}
