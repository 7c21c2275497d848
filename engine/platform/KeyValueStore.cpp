// SQLite behind the key-value store: one connection per instance in WAL mode with
// synchronous=NORMAL, so each committed set survives the process being killed and a kill
// mid-write rolls back to the previous value. Keys and values only ever travel as bound
// parameters of three prepared statements. A store that fails to open answers defaults.
// The hold, when one is set, sees every change and read before the file does.
#include "engine/platform/KeyValueStore.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

KeyValueStore* gInstance = nullptr;
// Shared by all instances: read, write, deleteValueForKey and flush ask it first, while
// writeThrough goes past it.
KeyValueStore::Hold* gHold = nullptr;

// How long a statement waits for a lock held by another connection to the same file.
constexpr int kBusyTimeoutMs = 2000;

// The value column has no declared type, so SQLite keeps each value as it was bound: the text "12"
// stays text. The type column holds the number of the Kind.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value, type INTEGER NOT NULL)";
// readFile relies on this column order: value is column 0 and type is column 1.
constexpr const char* kSelect = "SELECT value, type FROM kv WHERE key = ?1";
// An existing key's row is updated in place: its index entry stays as it is.
constexpr const char* kUpsert =
    "INSERT INTO kv (key, value, type) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value, type = excluded.type";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";

// Converting an out-of-range double to int is undefined, so getIntegerForKey asks here first. Both
// limits are exact as doubles: 2147483647 passes, 2147483648 does not.
bool fitsInt(double d) {
    return std::isfinite(d) && d >= double(std::numeric_limits<int>::min()) &&
           d <= double(std::numeric_limits<int>::max());
}

// The whole text (surrounding blanks allowed) must be one number.
bool parseNumber(const std::string& text, double& out) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    while (end > p && (end[-1] == ' ' || end[-1] == '\t')) --end;
    // from_chars does not accept a leading plus sign, so "+5" is read from the 5 on.
    if (p < end && *p == '+') ++p;
    const auto result = std::from_chars(p, end, out);
    // Comparing with the end rejects "12abc", where only a prefix is a number. The finite test is
    // needed because from_chars also accepts "inf" and "nan".
    return result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}

// to_chars gives the shortest text that reads back as the same float, so 0.1f becomes "0.1" and
// not the long digits of its double value.
std::string formatFloat(float f) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
    return std::string(buffer, result.ptr);
}

}  // namespace

// The hold must outlive its use here; set null, or another hold, before destroying it.
void KeyValueStore::setHold(Hold* hold) {
    gHold = hold;
}

// The path is taken from FileUtils when the store is first needed. A later change of the writable
// path has no effect until destroyInstance is called.
KeyValueStore* KeyValueStore::getInstance() {
    if (!gInstance) {
        gInstance = new KeyValueStore(FileUtils::getInstance()->getWritablePath() + kFileName);
    }
    return gInstance;
}

// Pointers obtained earlier from getInstance are invalid after this. Calling it without an
// instance does nothing.
void KeyValueStore::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

KeyValueStore::KeyValueStore(const std::string& path) {
    // SQLite can hand back a connection even when opening fails, and a later step can fail with
    // some statements prepared. close() releases whatever exists and leaves db_ null, which the
    // file-level methods test.
    if (!open(path)) close();
}

KeyValueStore::~KeyValueStore() {
    close();
}

bool KeyValueStore::open(const std::string& path) {
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use one
    // store at the same time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        log("KeyValueStore: cannot open %s: %s", path.c_str(),
            db_ ? sqlite3_errmsg(db_) : "out of memory");
        return false;
    }
    // Set before the first statement, so that those below already wait for locks.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);
    // WAL keeps a committed write safe from a killed process without an fsync per set.
    std::string mode;
    auto firstColumn = [](void* out, int columns, char** values, char**) {
        if (columns > 0 && values[0]) *static_cast<std::string*>(out) = values[0];
        return 0;
    };
    char* error = nullptr;
    // The chain stops at the first failure, so error describes that step. The message is allocated
    // by SQLite and must be freed with sqlite3_free.
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", firstColumn, &mode, &error) != SQLITE_OK ||
        sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, &error) != SQLITE_OK ||
        sqlite3_exec(db_, kSchema, nullptr, nullptr, &error) != SQLITE_OK) {
        log("KeyValueStore: cannot use %s: %s", path.c_str(), error ? error : "unknown error");
        sqlite3_free(error);
        return false;
    }
    // A file that cannot switch to WAL keeps its old mode without an error code, so the answer is
    // compared here. The store goes on working in that mode.
    if (mode != "wal") log("KeyValueStore: %s runs in journal mode %s", path.c_str(), mode.c_str());
    // BEGIN IMMEDIATE takes the write lock at once, so a conflict with another connection shows at
    // the start of writeThrough and not halfway through its changes.
    if (sqlite3_prepare_v2(db_, kSelect, -1, &selectStmt_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, kUpsert, -1, &upsertStmt_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, kDelete, -1, &deleteStmt_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "BEGIN IMMEDIATE", -1, &beginStmt_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "COMMIT", -1, &commitStmt_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "ROLLBACK", -1, &rollbackStmt_, nullptr) != SQLITE_OK) {
        log("KeyValueStore: cannot prepare statements on %s: %s", path.c_str(),
            sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

void KeyValueStore::close() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones. Finalizing null does nothing, so this also serves a half-opened store and repeated
    // calls.
    for (sqlite3_stmt** stmt :
         {&selectStmt_, &upsertStmt_, &deleteStmt_, &beginStmt_, &commitStmt_, &rollbackStmt_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// The hold has three answers: a null pointer sends the read to the file, an empty change means a
// held deletion and makes the key absent even if the file still has it, and an entry is returned
// as the value.
bool KeyValueStore::read(const std::string& key, Row& row) {
    if (gHold) {
        if (const Change* held = gHold->heldChange(key)) {
            if (!*held) return false;
            row = **held;
            return true;
        }
    }
    return readFile(key, row);
}

bool KeyValueStore::readFile(const std::string& key, Row& row) {
    if (!db_) return false;
    sqlite3_reset(selectStmt_);
    // Parameters count from 1, while result columns count from 0. SQLITE_TRANSIENT makes SQLite
    // copy the key.
    sqlite3_bind_text(selectStmt_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(selectStmt_);
    bool found = false;
    // The key is the primary key, so there is at most one row and a single step is enough.
    if (rc == SQLITE_ROW) {
        found = true;
        const int code = sqlite3_column_int(selectStmt_, 1);
        // A code outside 0 to 4 is read as text, so the switch below always meets a known kind.
        row.kind =
            (code >= int(Kind::Bool) && code <= int(Kind::String)) ? Kind(code) : Kind::String;
        switch (row.kind) {
            case Kind::Bool:
            case Kind::Integer:
                row.integer = sqlite3_column_int64(selectStmt_, 0);
                break;
            case Kind::Float:
            case Kind::Double:
                row.real = sqlite3_column_double(selectStmt_, 0);
                break;
            case Kind::String: {
                // The text must be fetched before the byte count, since fetching may convert the
                // value and the count then refers to the converted text. A NULL value becomes an
                // empty string.
                const auto* text = sqlite3_column_text(selectStmt_, 0);
                const int bytes = sqlite3_column_bytes(selectStmt_, 0);
                row.text.assign(text ? reinterpret_cast<const char*>(text) : "", size_t(bytes));
                break;
            }
        }
    } else if (rc != SQLITE_DONE) {
        log("KeyValueStore: cannot read \"%s\": %s", key.c_str(), sqlite3_errmsg(db_));
    }
    // Resetting ends the read; a statement left on its row would keep a snapshot open and could
    // stop a checkpoint from finishing.
    sqlite3_reset(selectStmt_);
    sqlite3_clear_bindings(selectStmt_);
    return found;
}

// The setters return nothing, so a failure in apply shows up only in the log.
void KeyValueStore::write(const std::string& key, const Row& row) {
    if (gHold && gHold->takeChange(key, row)) return;
    apply(key, row);
}

bool KeyValueStore::apply(const std::string& key, const Change& change) {
    if (!db_) return false;
    // An entry selects the upsert and an empty change the delete, which has only the key
    // parameter. Deleting a key that does not exist succeeds.
    sqlite3_stmt* stmt = change ? upsertStmt_ : deleteStmt_;
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (change) {
        const Row& row = *change;
        switch (row.kind) {
            case Kind::Bool:
            case Kind::Integer:
                sqlite3_bind_int64(stmt, 2, row.integer);
                break;
            case Kind::Float:
            case Kind::Double:
                sqlite3_bind_double(stmt, 2, row.real);
                break;
            case Kind::String:
                sqlite3_bind_text(stmt, 2, row.text.data(), int(row.text.size()), SQLITE_TRANSIENT);
                break;
        }
        sqlite3_bind_int(stmt, 3, int(row.kind));
    }
    // Outside a transaction this step commits by itself; when called from writeThrough it joins
    // that transaction.
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    if (!done) {
        log("KeyValueStore: cannot %s \"%s\": %s", change ? "write" : "delete", key.c_str(),
            sqlite3_errmsg(db_));
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return done;
}

// The reset after the step makes the statement ready for its next use, whether it succeeded or
// not.
bool KeyValueStore::run(sqlite3_stmt* stmt) {
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    return done;
}

bool KeyValueStore::writeThrough(const Changes& changes) {
    if (!db_) return false;
    if (!run(beginStmt_)) {
        log("KeyValueStore: cannot begin a transaction: %s", sqlite3_errmsg(db_));
        return false;
    }
    bool kept = true;
    // apply stands before the && so that it runs for every change even after one has failed, and
    // each failure is logged. If a key occurs twice, the later change wins.
    for (const auto& [key, change] : changes) kept = apply(key, change) && kept;
    // A failed commit also falls through to the rollback, so the connection does not stay inside
    // the transaction.
    if (kept && run(commitStmt_)) return true;
    run(rollbackStmt_);
    log("KeyValueStore: %zu changes not written", changes.size());
    return false;
}

// Any non-zero number is true. Text may be "true", "false" or a number: "0" gives false, "2.5"
// gives true, and "yes" gives the default.
bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    Row row;
    if (!read(key, row)) return defaultValue;
    switch (row.kind) {
        case Kind::Bool:
        case Kind::Integer:
            return row.integer != 0;
        case Kind::Float:
        case Kind::Double:
            return row.real != 0;
        case Kind::String: {
            if (row.text == "true") return true;
            if (row.text == "false") return false;
            double d = 0;
            return parseNumber(row.text, d) ? d != 0 : defaultValue;
        }
    }
    return defaultValue;
}

// All kinds pass through a double, which holds every 32-bit integer exactly. A fraction is cut
// towards zero, so 2.9 gives 2 and -2.9 gives -2, while the text "3000000000" is out of range and
// gives the default.
int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    Row row;
    if (!read(key, row)) return defaultValue;
    double d = 0;
    switch (row.kind) {
        case Kind::Bool:
        case Kind::Integer:
            d = double(row.integer);
            break;
        case Kind::Float:
        case Kind::Double:
            d = row.real;
            break;
        case Kind::String:
            if (!parseNumber(row.text, d)) return defaultValue;
            break;
    }
    return fitsInt(d) ? int(d) : defaultValue;
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) {
    // The float default survives the trip through double unchanged.
    return float(getDoubleForKey(key, defaultValue));
}

double KeyValueStore::getDoubleForKey(const std::string& key, double defaultValue) {
    Row row;
    if (!read(key, row)) return defaultValue;
    double d = 0;
    switch (row.kind) {
        case Kind::Bool:
        case Kind::Integer:
            return double(row.integer);
        case Kind::Float:
        case Kind::Double:
            return std::isfinite(row.real) ? row.real : defaultValue;
        case Kind::String:
            return parseNumber(row.text, d) ? d : defaultValue;
    }
    return defaultValue;
}

std::string KeyValueStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) {
    Row row;
    if (!read(key, row)) return defaultValue;
    switch (row.kind) {
        case Kind::Bool:
            return row.integer ? "true" : "false";
        case Kind::Integer:
            return std::to_string(row.integer);
        case Kind::Float:
            // The value is narrowed to float before formatting, so a stored 0.1f reads as "0.1"
            // and not as the digits of its wider double.
            return formatFloat(float(row.real));
        case Kind::Double:
            return formatDouble(row.real);
        case Kind::String:
            return row.text;
    }
    return defaultValue;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    Row row;
    row.kind = Kind::Bool;
    row.integer = value ? 1 : 0;
    write(key, row);
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    Row row;
    row.kind = Kind::Integer;
    row.integer = value;
    write(key, row);
}

// The setters call this before building a row, so neither the hold nor the file sees a refused
// value.
bool KeyValueStore::refuseNonFinite(const std::string& key, double value) {
    if (std::isfinite(value)) return false;
    log("KeyValueStore: \"%s\" keeps its value: %s is not a finite number", key.c_str(),
        formatDouble(value).c_str());
    return true;
}

void KeyValueStore::setFloatForKey(const std::string& key, float value) {
    if (refuseNonFinite(key, value)) return;
    Row row;
    row.kind = Kind::Float;
    // Widening a float to double is exact, so getFloatForKey returns the same float.
    row.real = value;
    write(key, row);
}

void KeyValueStore::setDoubleForKey(const std::string& key, double value) {
    if (refuseNonFinite(key, value)) return;
    Row row;
    row.kind = Kind::Double;
    row.real = value;
    write(key, row);
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    Row row;
    row.kind = Kind::String;
    row.text = value;
    write(key, row);
}

// Since this goes through read, a held deletion answers false and a held new key answers true.
bool KeyValueStore::hasKey(const std::string& key) {
    Row row;
    return read(key, row);
}

void KeyValueStore::deleteValueForKey(const std::string& key) {
    // An empty change stands for the deletion, so the hold can record it in order with its other
    // changes.
    if (gHold && gHold->takeChange(key, std::nullopt)) return;
    apply(key, std::nullopt);
}

void KeyValueStore::flush() {
    // When the hold takes the flush, the checkpoint is skipped here because its changes have yet
    // to be written through.
    if (!db_ || (gHold && gHold->takeFlush())) return;
    // Passive: copies what it can into the main file without waiting on other connections.
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) log("KeyValueStore: checkpoint failed: %s", sqlite3_errmsg(db_));
}

}  // namespace engine
