// The one way the game's save and master data are read and written: every call opens its
// own connection, prepares one statement, binds its values (never built into the SQL
// text), steps, resets, finalizes and closes. Writes count SQLite's row and done results
// as success and log any other as "sql error => %d"; reads give whatever rows came back.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class SqlAccess {
public:
    // A bound value: an int or a text (bound with its byte length, copied by SQLite).
    class Arg {
    public:
        Arg(int v) : isText_(false), integer_(v) {}
        Arg(std::string v) : isText_(true), text_(std::move(v)) {}
        Arg(const char* v) : isText_(true), text_(v ? v : "") {}
        bool isText() const { return isText_; }
        int integer() const { return integer_; }
        const std::string& text() const { return text_; }

    private:
        bool isText_;       // text or int binding
        int integer_ = 0;   // int value
        std::string text_;  // text value
    };
    using Args = std::vector<Arg>;
    using Opener = int (*)(sqlite3**);
    using RowReader = std::function<void(sqlite3_stmt*)>;

    // Open, run one write, close; true when the step gave row or done.
    static bool write(Opener open, const char* sql, const Args& args);
    // Open, run one read (onRow for each row), close.
    static void read(Opener open, const char* sql, const Args& args, const RowReader& onRow);
    // The same steps on a connection the caller opened (and closes).
    static bool writeOn(sqlite3* db, const char* sql, const Args& args);
    static void readOn(sqlite3* db, const char* sql, const Args& args, const RowReader& onRow);
    // Creates one table by a statement without values; logs the outcome with the name.
    static void execOn(sqlite3* db, const char* sql, const char* name);

    // Column values of the current row: NULL reads as 0 and as the empty text.
    static int columnInt(sqlite3_stmt* stmt, int column);
    static std::string columnText(sqlite3_stmt* stmt, int column);
};
