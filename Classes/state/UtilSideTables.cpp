// The club, item and side tables of "app.db": hostess satisfaction, the last gift,
// yesterday's club results, items, lottery tickets, scratch cards and ad priorities.
#include <sqlite3.h>

#include <string>

#include "state/SaveDatabase.h"
#include "state/SqlAccess.h"
#include "state/Util.h"

namespace {

constexpr int kNeverMet = -1;          // satisfaction level of a hostess without a row
constexpr int kDaysPerMonthKey = 100;  // yyyymmdd / 100 gives yyyymm

// user_kuji columns of "SELECT *".
constexpr int kKujiNoColumn = 0;
constexpr int kKujiTicketColumn = 1;
constexpr int kKujiStatusColumn = 2;
constexpr int kKujiDateColumn = 3;

// The default survives only when the query gives no row; with several rows the last one read wins.
int readInt(const char* sql, const SqlAccess::Args& args, int defaultValue = 0) {
    int value = defaultValue;
    SqlAccess::read(SaveDatabase::user(), sql, args,
                    [&](sqlite3_stmt* s) { value = SqlAccess::columnInt(s, 0); });
    return value;
}

void write(const char* sql, const SqlAccess::Args& args) {
    SqlAccess::write(SaveDatabase::user(), sql, args);
}

// Tickets of a query grouped by a key made from the buy date.
template <typename KeyOf>
std::map<int, std::vector<KujiInfo>> readKuji(const char* sql, const SqlAccess::Args& args,
                                              KeyOf keyOf) {
    std::map<int, std::vector<KujiInfo>> tickets;
    SqlAccess::read(SaveDatabase::user(), sql, args, [&](sqlite3_stmt* s) {
        int date = SqlAccess::columnInt(s, kKujiDateColumn);
        // The map sorts its keys upwards, while the tickets under one key keep the order of the
        // query. A query with the latest day first therefore gives ascending groups with the
        // latest tickets at the front of each.
        tickets[keyOf(date)].emplace_back(SqlAccess::columnInt(s, kKujiTicketColumn),
                                          SqlAccess::columnInt(s, kKujiStatusColumn));
    });
    return tickets;
}

}  // namespace

// Inserts only when there is no row yet, so calling it again does not reset the rate and level
// already reached.
void Util::initKyabaData(int kyaba_no) {
    if (getKyabaManzokuLevel(kyaba_no) != kNeverMet) return;
    write("INSERT INTO user_kyaba_manzoku_rate (kyaba_no,rate,level) VALUES(?,0,0)", {kyaba_no});
}

// An update alone changes nothing for a hostess without a row, so initKyabaData has to come first.
// The same holds for the level.
void Util::setKyabaManzokuRate(int kyaba_no, int rate) {
    write("UPDATE user_kyaba_manzoku_rate SET rate=? WHERE kyaba_no=?", {rate, kyaba_no});
}

void Util::setKyabaManzokuLevel(int kyaba_no, int level) {
    write("UPDATE user_kyaba_manzoku_rate SET level=? WHERE kyaba_no=?", {level, kyaba_no});
}

// A hostess without a row also reads as 0 here; only getKyabaManzokuLevel shows the difference,
// with its -1.
int Util::getKyabaManzokuRate(int kyaba_no) {
    return readInt("SELECT rate FROM user_kyaba_manzoku_rate WHERE kyaba_no=?", {kyaba_no});
}

int Util::getKyabaManzokuLevel(int kyaba_no) {
    return readInt("SELECT level FROM user_kyaba_manzoku_rate WHERE kyaba_no=?", {kyaba_no},
                   kNeverMet);
}

// Kept in user_default_int rather than in a table of its own, so it reads as 0 until a gift has
// been stored.
int Util::getLastMistugiDate() {
    return getUserDefaultInt("last_mitsugi_date");
}
void Util::setLastMistugiDate(int date) {
    setUserDefaultInt("last_mitsugi_date", date);
}
int Util::getLastMistugiGirlNo() {
    return getUserDefaultInt("last_mitsugi_girl_no");
}
void Util::setLastMistugiGirlNo(int kyaba_no) {
    setUserDefaultInt("last_mitsugi_girl_no", kyaba_no);
}

// The parameters start with the level but the table with the hostess, so the list is reordered
// here. Rows are added without looking for earlier ones; checkKyabaData empties the table before a
// refresh.
void Util::setKyabaYesterdayNo1(int level, int kyaba_no, int money, int date, int ranking) {
    write(
        "INSERT INTO yesterday_kyaba_ranking (kyaba_no,level,money,date,ranking) "
        "VALUES(?,?,?,?,?)",
        {kyaba_no, level, money, date, ranking});
}

void Util::removeKyabaYesterdayNo1() {
    write("DELETE FROM yesterday_kyaba_ranking ", {});
}

// Gives 0 when that level has no first place, as during a refresh whose reply has not come.
int Util::getKyabaYesterdayNo1(int level) {
    return readInt("SELECT kyaba_no FROM yesterday_kyaba_ranking WHERE level = ? AND ranking = 1",
                   {level});
}

// One row is enough because the rows of one reply share its date. An empty table gives 0, which
// makes checkKyabaData fetch again.
int Util::getDateKyabaYesterdayNo1() {
    return readInt("SELECT date FROM yesterday_kyaba_ranking LIMIT 1", {});
}

void Util::setKyabaYesterdayMitsugiInfo(int date, int level, int kyaba_no) {
    write("INSERT INTO yesterday_kyaba (kyaba_no,level,date) VALUES(?,?,?)",
          {kyaba_no, level, date});
}

void Util::removeKyabaYesterdatMitsugiInfo() {
    write("DELETE FROM yesterday_kyaba ", {});
}

// Gives hostess numbers alone, one for each row, so a hostess stored for two levels appears twice.
// The query sets no order.
std::vector<int> Util::getKyabaYesterdayMitsugiInfo() {
    std::vector<int> girls;
    SqlAccess::read(SaveDatabase::user(), "SELECT kyaba_no FROM yesterday_kyaba", {},
                    [&](sqlite3_stmt* s) { girls.push_back(SqlAccess::columnInt(s, 0)); });
    return girls;
}

// The count is taken by position from the third column, so it depends on the table's layout. An
// item without a row counts as 0.
int Util::getUserItemNum(int item_no) {
    int num = 0;
    SqlAccess::read(SaveDatabase::user(), "SELECT * FROM user_item WHERE item_no=?", {item_no},
                    [&](sqlite3_stmt* s) { num = SqlAccess::columnInt(s, 2); });
    return num;
}

// The number replaces the stored one and is not added to it: with 3 owned, passing 5 leaves 5. A
// caller that adds items must read the count first.
void Util::setUserItem(int item_no, int num) {
    bool hasRow = false;
    SqlAccess::read(SaveDatabase::user(), "SELECT * FROM user_item WHERE item_no=?", {item_no},
                    [&](sqlite3_stmt*) { hasRow = true; });
    if (hasRow) {
        write("UPDATE user_item SET num=? WHERE item_no=?", {num, item_no});
    } else {
        write("INSERT INTO user_item (item_no, num)  VALUES(?,?)", {item_no, num});
    }
}

// Takes tickets of status 0 bought before today, grouped by day; those bought today are left out
// by the strict comparison.
std::map<int, std::vector<int>> Util::getWaitKuji() {
    std::map<int, std::vector<int>> waiting;
    SqlAccess::read(SaveDatabase::user(), "SELECT * FROM user_kuji WHERE status = 0 AND buy_date < ?",
                    {getDateInteger(0)}, [&](sqlite3_stmt* s) {
                        // A row whose first column reads 0 is not taken as a ticket, the same test
                        // that isKuji makes.
                        if (SqlAccess::columnInt(s, kKujiNoColumn) == 0) return;
                        waiting[SqlAccess::columnInt(s, kKujiDateColumn)].push_back(
                            SqlAccess::columnInt(s, kKujiTicketColumn));
                    });
    return waiting;
}

int Util::getScratchRmainNum() {
    return readInt("SELECT num FROM scratch", {});
}

// Stores today as the buy date and leaves the status to the table's own default. It does not look
// for the same number bought earlier today; isKuji can answer that beforehand.
void Util::setKuji(int kuji_no) {
    write("INSERT INTO user_kuji (kuji_no,buy_date) VALUES(?,?)", {kuji_no, getDateInteger(0)});
}

bool Util::isKuji(int buy_date, int kuji_no) {
    bool found = false;
    SqlAccess::read(SaveDatabase::user(), "SELECT * FROM user_kuji WHERE buy_date = ? AND kuji_no = ?",
                    {buy_date, kuji_no}, [&](sqlite3_stmt* s) {
                        if (SqlAccess::columnInt(s, kKujiNoColumn) != 0) found = true;
                    });
    return found;
}

// The keys are months, in the form that getAllKujiMonth takes as its argument.
std::map<int, std::vector<KujiInfo>> Util::getAllKuji() {
    return readKuji("SELECT * FROM user_kuji ORDER BY buy_date DESC", {},
                    [](int date) { return date / kDaysPerMonthKey; });
}

// The keys here are full days, not months. The match is on leading digits, so the month must be
// given with its year; a bare 3 would match day numbers beginning with 3.
std::map<int, std::vector<KujiInfo>> Util::getAllKujiMonth(int month) {
    // The day numbers that start with the month's digits; the prefix is bound, not spliced.
    return readKuji("SELECT * FROM user_kuji WHERE buy_date LIKE ? ORDER BY buy_date DESC",
                    {std::to_string(month) + "%"}, [](int date) { return date; });
}

// Maps ticket number to status for one day. Two rows with the same number share one entry, and the
// later row read decides the status.
std::map<int, int> Util::getKujiArray(int buy_date) {
    std::map<int, int> tickets;
    SqlAccess::read(SaveDatabase::user(), "SELECT * FROM user_kuji WHERE buy_date = ?", {buy_date},
                    [&](sqlite3_stmt* s) {
                        tickets[SqlAccess::columnInt(s, kKujiTicketColumn)] =
                            SqlAccess::columnInt(s, kKujiStatusColumn);
                    });
    return tickets;
}

// Sets the status of all tickets of that day at once, while setKujiStatus changes a single number.
void Util::initKujiStatus(int buy_date, int status) {
    write("UPDATE user_kuji SET status=? WHERE buy_date = ?", {status, buy_date});
}

void Util::setKujiStatus(int buy_date, int kuji_no, int status) {
    write("UPDATE user_kuji SET status=? WHERE kuji_no = ? AND buy_date = ?",
          {status, kuji_no, buy_date});
}

void Util::setKujiHazure() {}

void Util::clearScratchBuyNum(int date) {
    write("DELETE FROM scratch_buy WHERE date=?", {date});
}

// Deleting first keeps one row for the date, so getScratchBuyNum has a single value to find.
// Storing 3 and then 5 leaves 5, not 8; the transaction holds the two steps together.
void Util::setScratchBuyNum(int date, int num) {
    transaction([date, num] {
        clearScratchBuyNum(date);
        write("INSERT INTO scratch_buy (date,num) VALUES(?,?)", {date, num});
    });
}

int Util::getScratchBuyNum(int date) {
    return readInt("SELECT num FROM scratch_buy WHERE date = ? ", {date});
}

void Util::setScratchRemainNum(int num) {
    // A negative count is dropped and the stored number stays.
    if (num < 0) return;
    sqlite3* db = SaveDatabase::user();
    int lastNo = 0;
    SqlAccess::read(db, "SELECT * FROM scratch", {},
                    [&](sqlite3_stmt* s) { lastNo = SqlAccess::columnInt(s, 0); });
    // An empty table leaves lastNo at 0, so the first call inserts a row numbered 1. Later calls
    // read that 1 and update instead; the update needs no condition while the table holds this one
    // row.
    if (lastNo != 0) {
        SqlAccess::write(db, "UPDATE scratch SET num=?", {num});
    } else {
        SqlAccess::write(db, "INSERT INTO scratch (no,num) VALUES(1,?)", {num});
    }
}

// Removes the rows of all types and systems. onAdPriority calls it just before storing a new list.
void Util::clearAdPriority() {
    write("DELETE FROM adinfo", {});
}

void Util::setAdPriority(int priority, int adno, int typeno, int os) {
    write("INSERT INTO adinfo (priority,adno,typeno,os) VALUES(?,?,?,?)",
          {priority, adno, typeno, os});
}

// Pairs of priority and ad number, lowest priority value first. The order among equal values is
// not fixed, and the result is empty when no row fits the type and system.
std::vector<std::pair<int, int>> Util::getAdPriorityArray(int typeno, int os) {
    std::vector<std::pair<int, int>> order;
    SqlAccess::read(
        SaveDatabase::user(),
        "SELECT priority,adno FROM adinfo WHERE typeno = ? AND os = ? ORDER by priority",
        {typeno, os}, [&](sqlite3_stmt* s) {
            order.emplace_back(SqlAccess::columnInt(s, 0), SqlAccess::columnInt(s, 1));
        });
    return order;
}
