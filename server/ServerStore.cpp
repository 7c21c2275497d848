/*
 * Keeps the server's data in one SQLite connection shared by its callers. Methods hold mutex_
 * while they use the connection, so a read followed by a write, as in claimJackpot or claimYoyaku,
 * is not split by another call on the same store. The helpers ending in Locked and insertPromoApp
 * take no lock and rely on the caller's. SQL runs through Statement, which turns a missing
 * connection or a failed prepare into empty, zero or false results. open must therefore succeed
 * before anything is stored.
 */
#include "server/ServerStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace standin {
namespace {

// Machine stakes that have a jackpot pool, yen.
constexpr int kSlotStakes[] = {100, 1000, 5000, 10000, 50000};
// A fresh pool holds this many stakes.
constexpr int64_t kPoolSeedStakes = 1000;
// Pools stop growing here, so the game can read them as an int.
constexpr int64_t kPoolCap = 2000000000;

const PromoApp kDefaultPromoApps[] = {
    {"101", "zelvorinpuzzle", "com.example.zelvorin.puzzle", "9000101"},
    {"102", "zelvorinracing", "com.example.zelvorin.racing", "9000102"},
};

const AdPriority kDefaultAdPriorities[] = {
    {1, 1, 1, 2},
    {2, 2, 1, 2},
    {3, 3, 2, 2},
};

// IF NOT EXISTS lets open run this on a database that already has data without losing it.
// Automatic numbers start at 1, which leaves 0 free to mean a failed insert and, in owabi.uno, a
// gift for all users. The pair key of owabi_ack allows one acknowledgement per gift and user.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users (
  uno INTEGER PRIMARY KEY AUTOINCREMENT, uuid TEXT NOT NULL, name TEXT NOT NULL,
  os TEXT NOT NULL, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS owabi (
  owabi_no INTEGER PRIMARY KEY AUTOINCREMENT, uno INTEGER NOT NULL, title TEXT NOT NULL,
  message TEXT NOT NULL, addpoint INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS owabi_ack (
  owabi_no INTEGER NOT NULL, uno INTEGER NOT NULL, PRIMARY KEY (owabi_no, uno));
CREATE TABLE IF NOT EXISTS kyaba_gifts (
  id INTEGER PRIMARY KEY, day INTEGER NOT NULL, uno INTEGER NOT NULL, level INTEGER NOT NULL,
  gno INTEGER NOT NULL, score INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS kyaba_gifts_day ON kyaba_gifts (day, level, gno);
CREATE TABLE IF NOT EXISTS uploads (
  id INTEGER PRIMARY KEY, path TEXT NOT NULL, uno INTEGER NOT NULL, body TEXT NOT NULL,
  received INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS jackpot (
  sno INTEGER PRIMARY KEY, pool INTEGER NOT NULL, winner TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS promo_apps (
  id INTEGER PRIMARY KEY, app_id TEXT NOT NULL, urlscheme TEXT NOT NULL,
  packagename TEXT NOT NULL, store_id TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS ad_priority (
  id INTEGER PRIMARY KEY, priority INTEGER NOT NULL, adno INTEGER NOT NULL,
  typeno INTEGER NOT NULL, os INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS yoyaku (
  uid TEXT PRIMARY KEY, res INTEGER NOT NULL, answered INTEGER NOT NULL DEFAULT 0);
)sql";

// Clearing sqlite_sequence makes the AUTOINCREMENT numbers of users and owabi start at 1 again;
// deleting the rows alone would let them continue.
constexpr const char* kDeleteAll = R"sql(
DELETE FROM users; DELETE FROM owabi; DELETE FROM owabi_ack; DELETE FROM kyaba_gifts;
DELETE FROM uploads; DELETE FROM jackpot; DELETE FROM promo_apps; DELETE FROM ad_priority;
DELETE FROM yoyaku; DELETE FROM sqlite_sequence;
)sql";

// One prepared statement; finalized when it goes out of scope.
class Statement {
public:
    // After a null connection or a failed prepare stmt_ stays null. Binding then does nothing, and
    // step and run return false, so callers can chain calls and test only the last result.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (db_ && sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            engine::log("server: sql prepare failed: %s", sqlite3_errmsg(db_));
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    Statement& bind(int index, int64_t value) {
        if (stmt_) sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    Statement& bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so a string that ends before the statement
        // runs can be bound.
        if (stmt_) sqlite3_bind_text(stmt_, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // True while a row is ready.
    bool step() {
        if (!stmt_) return false;
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) engine::log("server: sql error => %d (%s)", rc, sqlite3_errmsg(db_));
        return false;
    }
    // Runs a statement that returns no rows; false on an error.
    bool run() {
        if (!stmt_) return false;
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
        engine::log("server: sql error => %d (%s)", rc, sqlite3_errmsg(db_));
        return false;
    }
    // The column readers need a step that has just returned true. Columns count from 0, while bind
    // indexes count from 1.
    int64_t int64At(int column) { return sqlite3_column_int64(stmt_, column); }
    int intAt(int column) { return sqlite3_column_int(stmt_, column); }
    std::string textAt(int column) {
        // The text is fetched before its byte count, since fetching may convert the value and
        // change its length. NULL becomes an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, size_t(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }

private:
    sqlite3* db_;                   // connection the statement belongs to
    sqlite3_stmt* stmt_ = nullptr;  // null when preparing failed
};

bool isSlotStake(int sno) {
    return std::find(std::begin(kSlotStakes), std::end(kSlotStakes), sno) != std::end(kSlotStakes);
}

}  // namespace

ServerStore::~ServerStore() {
    close();
}

// Opening again closes the previous connection first. On failure db_ is left null, so later calls
// fail quietly instead of using a broken handle.
bool ServerStore::open(const std::string& path, std::string* error) {
    std::lock_guard lock(mutex_);
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails. Its message is copied before the
        // handle is closed, as the message belongs to the connection.
        if (error) *error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // A database locked by another connection is retried for up to 2000 ms before the statement
    // fails.
    sqlite3_busy_timeout(db_, 2000);
    if (!execLocked(kSchema)) {
        if (error) *error = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // An empty jackpot table marks a new database. No method here removes single pools, so
    // reopening finds them and does not insert the promo apps and ad priorities a second time.
    Statement count(db_, "SELECT COUNT(*) FROM jackpot");
    if (count.step() && count.int64At(0) == 0) insertDefaultsLocked();
    return true;
}

void ServerStore::close() {
    std::lock_guard lock(mutex_);
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void ServerStore::reset() {
    std::lock_guard lock(mutex_);
    execLocked(kDeleteAll);
    insertDefaultsLocked();
}

// The caller must hold mutex_. SQLite allocates the error message, so it has to be freed with
// sqlite3_free.
bool ServerStore::execLocked(const char* sql) {
    if (!db_) return false;
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        engine::log("server: sql error: %s", message ? message : "?");
        sqlite3_free(message);
        return false;
    }
    return true;
}

// The caller must hold mutex_. Each pool starts at stake times 1000: 100 gives 100,000 and 50000
// gives 50,000,000, well below the cap. Pools are replaced by their key, but promo apps and ad
// priorities are plain inserts, so running this on filled tables would duplicate them.
void ServerStore::insertDefaultsLocked() {
    for (int sno : kSlotStakes)
        Statement(db_, "INSERT OR REPLACE INTO jackpot (sno, pool, winner) VALUES (?, ?, '')")
            .bind(1, sno)
            .bind(2, sno * kPoolSeedStakes)
            .run();
    for (const PromoApp& app : kDefaultPromoApps) insertPromoApp(app);
    for (const AdPriority& ad : kDefaultAdPriorities)
        Statement(db_, "INSERT INTO ad_priority (priority, adno, typeno, os) VALUES (?, ?, ?, ?)")
            .bind(1, ad.priority)
            .bind(2, ad.adno)
            .bind(3, ad.typeno)
            .bind(4, ad.os)
            .run();
}

// Returns the new user's number, or 0 when the insert fails or the number does not fit an int. The
// same uuid may be registered more than once, as the table does not require it to be unique.
int ServerStore::createUser(const std::string& uuid, const std::string& name,
                            const std::string& os) {
    std::lock_guard lock(mutex_);
    Statement insert(db_, "INSERT INTO users (uuid, name, os, created) VALUES (?, ?, ?, ?)");
    if (!insert.bind(1, uuid).bind(2, name).bind(3, os).bind(4, engine::Clock::now()).run())
        return 0;
    const int64_t uno = sqlite3_last_insert_rowid(db_);
    return uno > 0 && uno <= INT32_MAX ? int(uno) : 0;
}

bool ServerStore::renameUser(int uno, const std::string& name) {
    std::lock_guard lock(mutex_);
    Statement update(db_, "UPDATE users SET name = ? WHERE uno = ?");
    // An UPDATE that matches no row still succeeds, so the change count is what tells an unknown
    // user apart. Setting the name a user already has counts as a change and returns true.
    return update.bind(1, name).bind(2, uno).run() && sqlite3_changes(db_) > 0;
}

std::optional<std::string> ServerStore::userName(int uno) {
    std::lock_guard lock(mutex_);
    Statement query(db_, "SELECT name FROM users WHERE uno = ?");
    query.bind(1, uno);
    if (!query.step()) return std::nullopt;
    return query.textAt(0);
}

// A uno of 0 offers the gift to all users. Returns the gift number that acknowledgeOwabi expects,
// or 0 on failure.
int ServerStore::addOwabi(int uno, const std::string& title, const std::string& message,
                          int addpoint) {
    std::lock_guard lock(mutex_);
    Statement insert(db_, "INSERT INTO owabi (uno, title, message, addpoint) VALUES (?, ?, ?, ?)");
    if (!insert.bind(1, uno).bind(2, title).bind(3, message).bind(4, addpoint).run()) return 0;
    return int(sqlite3_last_insert_rowid(db_));
}

// The numbered parameter ?1 is bound once and used in both places. Acknowledgements are matched by
// user, so a gift for all stays open for user 8 after user 7 has acknowledged it.
std::vector<OwabiGift> ServerStore::openOwabi(int uno) {
    std::lock_guard lock(mutex_);
    Statement query(db_,
                    "SELECT owabi_no, title, message, addpoint FROM owabi "
                    "WHERE (uno = ?1 OR uno = 0) AND owabi_no NOT IN "
                    "(SELECT owabi_no FROM owabi_ack WHERE uno = ?1) ORDER BY owabi_no");
    query.bind(1, uno);
    std::vector<OwabiGift> gifts;
    while (query.step())
        gifts.push_back({query.intAt(0), query.textAt(1), query.textAt(2), query.intAt(3)});
    return gifts;
}

// True only the first time a user acknowledges a gift offered to them. A repeat hits the pair key,
// the insert is ignored and the change count is 0, so a caller can tell a first acknowledgement
// from a repeated one. A gift addressed to another user is turned down before anything is written.
bool ServerStore::acknowledgeOwabi(int uno, int owabiNo) {
    std::lock_guard lock(mutex_);
    Statement offered(db_, "SELECT 1 FROM owabi WHERE owabi_no = ? AND (uno = ? OR uno = 0)");
    offered.bind(1, owabiNo).bind(2, uno);
    if (!offered.step()) return false;
    Statement insert(db_, "INSERT OR IGNORE INTO owabi_ack (owabi_no, uno) VALUES (?, ?)");
    return insert.bind(1, owabiNo).bind(2, uno).run() && sqlite3_changes(db_) > 0;
}

void ServerStore::addKyabaGift(int day, int uno, int level, int girlNo, int64_t score) {
    std::lock_guard lock(mutex_);
    Statement(db_, "INSERT INTO kyaba_gifts (day, uno, level, gno, score) VALUES (?, ?, ?, ?, ?)")
        .bind(1, day)
        .bind(2, uno)
        .bind(3, level)
        .bind(4, girlNo)
        .bind(5, score)
        .run();
}

std::vector<KyabaNo1> ServerStore::kyabaNo1(int day) {
    std::lock_guard lock(mutex_);
    // Per level the hostess with the highest total; a tie goes to the lower number.
    Statement query(db_,
                    "SELECT level, gno, SUM(score) AS total FROM kyaba_gifts WHERE day = ? "
                    "GROUP BY level, gno ORDER BY level, total DESC, gno");
    query.bind(1, day);
    std::vector<KyabaNo1> best;
    while (query.step()) {
        const int level = query.intAt(0);
        // Rows come sorted by level and then by falling total, so the first row of a level is its
        // winner and the rest are skipped. With totals of 500 for hostess 2, 500 for hostess 3 and
        // 300 for hostess 1, hostess 2 is kept. Changing the ORDER BY would break this.
        if (!best.empty() && best.back().level == level) continue;
        best.push_back({level, query.intAt(1), query.int64At(2)});
    }
    return best;
}

// Several gifts to the same hostess on one day give one entry, because only distinct pairs of
// level and number are read.
std::vector<KyabaGiven> ServerStore::kyabaGiven(int day, int uno) {
    std::lock_guard lock(mutex_);
    Statement query(db_,
                    "SELECT DISTINCT level, gno FROM kyaba_gifts WHERE day = ? AND uno = ? "
                    "ORDER BY level, gno");
    query.bind(1, day).bind(2, uno);
    std::vector<KyabaGiven> given;
    while (query.step()) given.push_back({query.intAt(0), query.intAt(1)});
    return given;
}

// Sums each user's gifts to one hostess on one day, highest total first, with ties going to the
// lower user number. The LEFT JOIN keeps givers that have no row in users and gives them an empty
// name; an inner join would drop them from the ranking.
std::vector<RankingEntry> ServerStore::kyabaRanking(int day, int level, int girlNo) {
    std::lock_guard lock(mutex_);
    Statement query(db_,
                    "SELECT g.uno, COALESCE(u.name, ''), SUM(g.score) AS total "
                    "FROM kyaba_gifts g LEFT JOIN users u ON u.uno = g.uno "
                    "WHERE g.day = ? AND g.level = ? AND g.gno = ? "
                    "GROUP BY g.uno ORDER BY total DESC, g.uno");
    query.bind(1, day).bind(2, level).bind(3, girlNo);
    std::vector<RankingEntry> ranking;
    while (query.step()) ranking.push_back({query.intAt(0), query.textAt(1), query.int64At(2)});
    return ranking;
}

// The body is stored exactly as passed, together with the current clock value. A failed insert is
// only logged, so the caller does not learn of it.
void ServerStore::addUpload(const std::string& path, int uno, const std::string& body) {
    std::lock_guard lock(mutex_);
    Statement(db_, "INSERT INTO uploads (path, uno, body, received) VALUES (?, ?, ?, ?)")
        .bind(1, path)
        .bind(2, uno)
        .bind(3, body)
        .bind(4, engine::Clock::now())
        .run();
}

int ServerStore::uploadCount(const std::string& path) {
    std::lock_guard lock(mutex_);
    Statement query(db_, "SELECT COUNT(*) FROM uploads WHERE path = ?");
    query.bind(1, path);
    return query.step() ? query.intAt(0) : 0;
}

// An empty result means there is no such pool, which differs from a pool that holds 0.
std::optional<int64_t> ServerStore::jackpotPool(int sno) {
    std::lock_guard lock(mutex_);
    Statement query(db_, "SELECT pool FROM jackpot WHERE sno = ?");
    query.bind(1, sno);
    if (!query.step()) return std::nullopt;
    return query.int64At(0);
}

// Only the listed stakes are accepted. The amount is forced into 0 to 2,000,000,000 rather than
// refused, so -5 stores 0.
bool ServerStore::setJackpotPool(int sno, int64_t pool) {
    if (!isSlotStake(sno)) return false;
    std::lock_guard lock(mutex_);
    Statement update(db_, "UPDATE jackpot SET pool = ? WHERE sno = ?");
    return update.bind(1, std::clamp<int64_t>(pool, 0, kPoolCap)).bind(2, sno).run() &&
           sqlite3_changes(db_) > 0;
}

// A negative amount counts as 0, so this cannot shrink a pool. At 1,999,999,900 an added 500 stops
// at 2,000,000,000. The sum is made inside the UPDATE, so no separate read is needed. False means
// no pool has this stake or the update failed.
bool ServerStore::addToJackpotPool(int sno, int64_t amount) {
    std::lock_guard lock(mutex_);
    Statement update(db_, "UPDATE jackpot SET pool = MIN(pool + ?, ?) WHERE sno = ?");
    return update.bind(1, std::max<int64_t>(amount, 0)).bind(2, kPoolCap).bind(3, sno).run() &&
           sqlite3_changes(db_) > 0;
}

// Pays out the whole pool and starts a fresh one. For stake 1000 with 1,250,000 in the pool it
// returns 1,250,000 and leaves 1,000,000, which is what a second claim would then get. Reading and
// resetting under one lock keeps two claims from taking the same pool.
std::optional<int64_t> ServerStore::claimJackpot(int sno, const std::string& winner) {
    std::lock_guard lock(mutex_);
    Statement query(db_, "SELECT pool FROM jackpot WHERE sno = ?");
    query.bind(1, sno);
    if (!query.step()) return std::nullopt;
    const int64_t won = query.int64At(0);
    Statement update(db_, "UPDATE jackpot SET pool = ?, winner = ? WHERE sno = ?");
    // If the reset fails nothing is reported as won, since the old pool would still be there to
    // claim again.
    if (!update.bind(1, sno * kPoolSeedStakes).bind(2, winner).bind(3, sno).run())
        return std::nullopt;
    return won;
}

// Gives the latest winner only, as each claim overwrites the one before. The text is empty both
// for an unclaimed pool and for an unknown stake.
std::string ServerStore::jackpotWinner(int sno) {
    std::lock_guard lock(mutex_);
    Statement query(db_, "SELECT winner FROM jackpot WHERE sno = ?");
    query.bind(1, sno);
    return query.step() ? query.textAt(0) : std::string();
}

std::vector<PromoApp> ServerStore::promoApps() {
    std::lock_guard lock(mutex_);
    Statement query(db_,
                    "SELECT app_id, urlscheme, packagename, store_id FROM promo_apps ORDER BY id");
    std::vector<PromoApp> apps;
    while (query.step())
        apps.push_back({query.textAt(0), query.textAt(1), query.textAt(2), query.textAt(3)});
    return apps;
}

void ServerStore::addPromoApp(const PromoApp& app) {
    std::lock_guard lock(mutex_);
    insertPromoApp(app);
}

// The caller must hold mutex_. insertDefaultsLocked uses this form because it already runs under
// the lock that addPromoApp would take.
void ServerStore::insertPromoApp(const PromoApp& app) {
    Statement(db_,
              "INSERT INTO promo_apps (app_id, urlscheme, packagename, store_id) "
              "VALUES (?, ?, ?, ?)")
        .bind(1, app.appId)
        .bind(2, app.urlscheme)
        .bind(3, app.packagename)
        .bind(4, app.storeId)
        .run();
}

// Lower priority numbers come first, and equal ones keep the order in which they were inserted.
std::vector<AdPriority> ServerStore::adPriorities() {
    std::lock_guard lock(mutex_);
    Statement query(db_,
                    "SELECT priority, adno, typeno, os FROM ad_priority ORDER BY priority, id");
    std::vector<AdPriority> ads;
    while (query.step())
        ads.push_back({query.intAt(0), query.intAt(1), query.intAt(2), query.intAt(3)});
    return ads;
}

// Replacing an entry also sets answered back to 0, so a uid that has been claimed can be claimed
// once more.
void ServerStore::setYoyaku(const std::string& uid, int res) {
    std::lock_guard lock(mutex_);
    Statement(db_, "INSERT OR REPLACE INTO yoyaku (uid, res, answered) VALUES (?, ?, 0)")
        .bind(1, uid)
        .bind(2, res)
        .run();
}

std::optional<YoyakuEntry> ServerStore::claimYoyaku(const std::string& uid) {
    std::lock_guard lock(mutex_);
    Statement query(db_, "SELECT res, answered FROM yoyaku WHERE uid = ?");
    query.bind(1, uid);
    if (!query.step()) return std::nullopt;
    // The entry is read before the row is marked, so answered is false on the first claim and true
    // on later ones. Reading after the update would make every claim look like a repeat.
    const YoyakuEntry entry{query.intAt(0), query.intAt(1) != 0};
    Statement(db_, "UPDATE yoyaku SET answered = 1 WHERE uid = ?").bind(1, uid).run();
    return entry;
}

}  // namespace standin
