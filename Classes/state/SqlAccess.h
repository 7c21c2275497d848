// The one way the game's save and master data are read and written: each call takes the
// kept statement of its text on a kept connection (SaveDatabase), binds its values (never
// built into the SQL text), steps and resets. Writes count SQLite's row and done results
// as success and log any other as "sql error => %d" (failing the open group, if any);
// reads give whatever rows came back. A null connection reads nothing and writes nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class SqlAccess {
public:
    // A bound value: an int, a double or a text (bound with its byte length, copied by
    // SQLite).
    class Arg {
    public:
        enum class Kind { Integer, Real, Text };
        Arg(int v) : kind_(Kind::Integer), integer_(v) {}
        Arg(double v) : kind_(Kind::Real), real_(v) {}
        Arg(std::string v) : kind_(Kind::Text), text_(std::move(v)) {}
        Arg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}
        Kind kind() const { return kind_; }
        int integer() const { return integer_; }
        double real() const { return real_; }
        const std::string& text() const { return text_; }

    private:
        Kind kind_;         // which binding
        int integer_ = 0;   // int value
        double real_ = 0;   // double value
        std::string text_;  // text value
    };
    using Args = std::vector<Arg>;
    using RowReader = std::function<void(sqlite3_stmt*)>;

    // One write; true when the step gave row or done.
    static bool write(sqlite3* db, const char* sql, const Args& args);
    // One write; the number of rows it changed, -1 when it failed.
    static int update(sqlite3* db, const char* sql, const Args& args);
    // One read: onRow for each row.
    static void read(sqlite3* db, const char* sql, const Args& args, const RowReader& onRow);
    // Creates one table by a statement without values; logs the outcome with the name.
    // True when it succeeded.
    static bool execOn(sqlite3* db, const char* sql, const char* name);

    // Column values of the current row: NULL reads as 0 and as the empty text.
    static int columnInt(sqlite3_stmt* stmt, int column);
    static double columnDouble(sqlite3_stmt* stmt, int column);
    static std::string columnText(sqlite3_stmt* stmt, int column);
};
