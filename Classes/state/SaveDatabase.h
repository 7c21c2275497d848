// The game's two database connections, kept open for the game's life: "app.db" read-write
// (write-ahead log, synchronous NORMAL, a busy timeout) and the writable copy of "data.db"
// read-only. Each opens on first use and again when the writable directory changes;
// statements are prepared once per connection and kept. Groups of writes run in one
// transaction, all or nothing; a group started inside a group joins it, and so do the
// key-value sets made inside it (KeyValueJournal). Main thread only.
#pragma once

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

class SaveDatabase {
public:
    SaveDatabase() = delete;

    // The connection, or null when the file cannot be opened.
    static sqlite3* user();
    static sqlite3* data();
    // The kept statement for sql on db, reset and unbound; null when it cannot be prepared.
    // A statement still stepping (a read inside a read) is prepared afresh for the call and
    // comes back with owned set, to be finalized by the caller.
    static sqlite3_stmt* statement(sqlite3* db, const char* sql, bool* owned);

    // Closes the master-data connection (before its file is replaced) or both connections.
    static void closeData();
    static void closeAll();

    // Runs writes as one transaction: true when every write in it succeeded and the group
    // was committed; otherwise it is rolled back and nothing of it is kept. Key-value sets
    // inside it are kept or dropped with it.
    static bool transaction(const std::function<void()>& writes);
    static bool inGroup();
    // A write failed: inside a group, the group is rolled back at its end.
    static void noteFailedWrite();

    // Runs before each statement that writes either save file (a test stops a process at
    // a chosen one); an empty hook for none.
    static void setWriteHook(std::function<void()> hook);
    static void beforeWrite();
};
