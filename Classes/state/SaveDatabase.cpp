/*
 * Keeps one SQLite connection per database file open, with its prepared statements, and groups
 * writes into transactions. The user and data functions open on first use and again after a close;
 * statement finds which connection a handle belongs to. A call to transaction inside another joins
 * the outer one, and only the outermost begins, commits or rolls back. It then tells the key-value
 * journal the outcome, and one failed write noted anywhere in the group undoes all of it.
 */
#include "state/SaveDatabase.h"

#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "state/KeyValueJournal.h"
#include "state/Util.h"

using namespace engine;

namespace {

constexpr int kBusyTimeoutMs = 2000;  // another connection's lock is waited for this long
constexpr const char* kUserPragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";

// One kept connection with its prepared statements.
class Connection {
public:
    ~Connection() { close(); }

    sqlite3* get(const std::string& path, int (*open)(sqlite3**), bool writable) {
        // A changed path falls through and closes the old file with its statements.
        if (db_ && path == path_) return db_;
        close();
        path_ = path;
        if (open(&db_) != SQLITE_OK) {
            log("database %s cannot be opened: %s", path.c_str(), db_ ? sqlite3_errmsg(db_) : "");
            // SQLite usually gives a handle even when opening fails, and it must still be closed;
            // closing null does nothing.
            sqlite3_close(db_);
            db_ = nullptr;
            return nullptr;
        }
        if (writable) {
            sqlite3_busy_timeout(db_, kBusyTimeoutMs);
            char* message = nullptr;
            if (sqlite3_exec(db_, kUserPragmas, nullptr, nullptr, &message) != SQLITE_OK)
                log("database %s settings not applied: %s", path.c_str(), message ? message : "");
            sqlite3_free(message);
        }
        return db_;
    }

    // Returns a statement ready to bind, or null when it cannot be prepared. When owned comes back
    // true the caller must finalize it; otherwise it stays in the cache and must only be reset.
    sqlite3_stmt* statement(const char* sql, bool* owned) {
        *owned = false;
        auto it = statements_.find(sql);
        if (it != statements_.end()) {
            if (!sqlite3_stmt_busy(it->second)) {
                sqlite3_reset(it->second);
                // A reset keeps the old bindings, so they are cleared separately.
                sqlite3_clear_bindings(it->second);
                return it->second;
            }
            *owned = true;  // in use by an outer read: a one-off copy
        }
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return nullptr;  // not kept: the table may exist later
        }
        if (!*owned) statements_.emplace(sql, stmt);
        return stmt;
    }

    bool holds(sqlite3* db) const { return db && db == db_; }

    void close() {
        // Statements go first: sqlite3_close refuses to close a connection that still has some.
        for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
        statements_.clear();
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        path_.clear();
    }

private:
    sqlite3* db_ = nullptr;                          // open connection, or null
    std::string path_;                               // the file it is open on
    std::map<std::string, sqlite3_stmt*, std::less<>> statements_;  // prepared once, by text
};

Connection& userConnection() {
    static Connection connection;
    return connection;
}

Connection& dataConnection() {
    static Connection connection;
    return connection;
}

std::string writablePath(const char* name) {
    return FileUtils::getInstance()->getWritablePath() + name;
}

int groupDepth = 0;        // transactions open, outermost first
bool groupFailed = false;  // a write of the open group failed
std::function<void()> writeHook;  // run before each statement that writes a save file

// One of the group's own statements, kept prepared like the others.
bool execute(const char* sql) {
    sqlite3* db = SaveDatabase::user();
    bool owned = false;
    sqlite3_stmt* stmt = db ? SaveDatabase::statement(db, sql, &owned) : nullptr;
    const int rc = stmt ? sqlite3_step(stmt) : SQLITE_CANTOPEN;
    // The reset ends the statement, so the next use finds it idle in the cache.
    if (stmt) sqlite3_reset(stmt);
    if (owned) sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) log("sql error => %d", rc);
    return rc == SQLITE_DONE;
}

}  // namespace

sqlite3* SaveDatabase::user() {
    return userConnection().get(writablePath("app.db"), Util::open_user_db, true);
}

sqlite3* SaveDatabase::data() {
    return dataConnection().get(writablePath("data.db"), Util::open_data_db, false);
}

sqlite3_stmt* SaveDatabase::statement(sqlite3* db, const char* sql, bool* owned) {
    if (userConnection().holds(db)) return userConnection().statement(sql, owned);
    if (dataConnection().holds(db)) return dataConnection().statement(sql, owned);
    *owned = false;
    return nullptr;
}

void SaveDatabase::closeData() {
    dataConnection().close();
}

void SaveDatabase::closeAll() {
    dataConnection().close();
    userConnection().close();
}

bool SaveDatabase::transaction(const std::function<void()>& writes) {
    // SQLite does not nest BEGIN. For a group within a group the depth runs 1, 2, 1, 0, and true
    // here means only that nothing has failed so far.
    if (groupDepth > 0) {  // joins the group already open
        ++groupDepth;
        writes();
        --groupDepth;
        return !groupFailed;
    }
    KeyValueJournal& journal = KeyValueJournal::instance();
    journal.hold();
    // IMMEDIATE takes the write lock now, so a lock held elsewhere fails the group before any of
    // its writes run.
    if (!execute("BEGIN IMMEDIATE")) return false;
    groupFailed = false;
    ++groupDepth;
    writes();
    // Back to 0 before the commit, so that the journal's write-through and flush count as outside
    // the group.
    --groupDepth;
    if (!groupFailed) {
        beforeWrite();
        if (execute("COMMIT")) {
            journal.groupCommitted();
            return true;
        }
    }
    // Also reached when COMMIT failed, which can leave the transaction open.
    execute("ROLLBACK");
    journal.groupRolledBack();
    log("save group rolled back");
    groupFailed = false;
    return false;
}

bool SaveDatabase::inGroup() {
    return groupDepth > 0;
}

void SaveDatabase::noteFailedWrite() {
    // Outside a group there is nothing to undo, so the failure is not remembered.
    if (groupDepth > 0) groupFailed = true;
}

void SaveDatabase::setWriteHook(std::function<void()> hook) {
    writeHook = std::move(hook);
}

void SaveDatabase::beforeWrite() {
    // Calling an empty std::function would throw, hence the test.
    if (writeHook) writeHook();
}
