/*
 * Runs SQL on connections the caller passes in, with statements borrowed from SaveDatabase. write
 * and read follow one course: get the statement, bind the values in order, step, reset, and
 * finalize only a statement marked owned. update builds on write, while execOn runs its text
 * directly and stays outside the failed-write reporting.
 */
#include "state/SqlAccess.h"

#include <sqlite3.h>

#include "engine/base/Log.h"
#include "state/SaveDatabase.h"

namespace {

void bindAll(sqlite3_stmt* stmt, const SqlAccess::Args& args) {
    // SQLite numbers parameters from 1, so args[0] fills the first placeholder.
    int index = 1;
    for (const SqlAccess::Arg& a : args) {
        switch (a.kind()) {
            case SqlAccess::Arg::Kind::Integer:
                sqlite3_bind_int(stmt, index, a.integer());
                break;
            case SqlAccess::Arg::Kind::Real:
                sqlite3_bind_double(stmt, index, a.real());
                break;
            case SqlAccess::Arg::Kind::Text:
                sqlite3_bind_text(stmt, index, a.text().data(), int(a.text().size()),
                                  SQLITE_TRANSIENT);
                break;
        }
        ++index;
    }
}

}  // namespace

bool SqlAccess::write(sqlite3* db, const char* sql, const Args& args) {
    bool owned = false;
    sqlite3_stmt* stmt = db ? SaveDatabase::statement(db, sql, &owned) : nullptr;
    bool ok = false;
    if (stmt) {
        bindAll(stmt, args);
        SaveDatabase::beforeWrite();
        int rc = sqlite3_step(stmt);
        ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
        if (!ok) engine::log("sql error => %d", rc);
        // Without the reset the kept statement would still count as stepping, and the next call
        // with this text would need a fresh one.
        sqlite3_reset(stmt);
        if (owned) sqlite3_finalize(stmt);
    }
    // Also reached when db is null or the statement could not be prepared, so such a write fails
    // its group too.
    if (!ok) SaveDatabase::noteFailedWrite();
    return ok;
}

int SqlAccess::update(sqlite3* db, const char* sql, const Args& args) {
    // The count is read only after a success, as SQLite would otherwise still hold an earlier
    // statement's; an UPDATE that matches no row gives 0, not -1.
    return write(db, sql, args) ? sqlite3_changes(db) : -1;
}

void SqlAccess::read(sqlite3* db, const char* sql, const Args& args, const RowReader& onRow) {
    bool owned = false;
    sqlite3_stmt* stmt = db ? SaveDatabase::statement(db, sql, &owned) : nullptr;
    if (!stmt) return;
    bindAll(stmt, args);
    while (sqlite3_step(stmt) == SQLITE_ROW) onRow(stmt);
    sqlite3_reset(stmt);
    if (owned) sqlite3_finalize(stmt);
}

bool SqlAccess::execOn(sqlite3* db, const char* sql, const char* name) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) {
        engine::log("table %s ready", name);
    } else {
        engine::log("table %s not created: %d %s", name, rc, message ? message : "");
    }
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

int SqlAccess::columnInt(sqlite3_stmt* stmt, int column) {
    return sqlite3_column_int(stmt, column);
}

double SqlAccess::columnDouble(sqlite3_stmt* stmt, int column) {
    return sqlite3_column_double(stmt, column);
}

std::string SqlAccess::columnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text) return std::string();
    // The length is asked for after the text, so it counts the UTF-8 bytes, and zero bytes inside
    // the text are kept.
    return std::string(reinterpret_cast<const char*>(text),
                       size_t(sqlite3_column_bytes(stmt, column)));
}
