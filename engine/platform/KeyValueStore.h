// The persistent key-value settings of the game: typed values under text keys, stored in
// a SQLite file in the writable directory. Every set is written through before it returns,
// so a value survives the process being killed; a crash mid-write leaves the old value.
// Reading a key that holds another type converts where it can, else gives the default.
// NaN and infinities are refused (logged, the old value kept): a store cannot hold them.
// A hold (setHold) may take changes instead of the file, to have them committed together
// with data of its own; while it holds a change, reads answer with it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    // What a row holds: the setter that wrote it.
    enum class Kind { Bool = 0, Integer = 1, Float = 2, Double = 3, String = 4 };
    // One stored value as its setter wrote it.
    struct Entry {
        Kind kind = Kind::String;
        long long integer = 0;  // Bool and Integer
        double real = 0;        // Float and Double
        std::string text;       // String
    };
    // A change of one key: the entry set, or none when the key was deleted.
    using Change = std::optional<Entry>;
    using Changes = std::vector<std::pair<std::string, Change>>;

    // Asked first on every change and every read of every instance.
    class Hold {
    public:
        virtual ~Hold() = default;
        // True when it took the change: the file is not written now.
        virtual bool takeChange(const std::string& key, const Change& change) = 0;
        // The change it holds for the key, or null: the file answers.
        virtual const Change* heldChange(const std::string& key) = 0;
        // True when it took the flush, to flush after writing its changes through.
        virtual bool takeFlush() = 0;
    };
    // The one hold, or null for none; not owned.
    static void setHold(Hold* hold);

    static KeyValueStore* getInstance();
    // Closes the store; the next getInstance() opens it again from the writable path.
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0);
    double getDoubleForKey(const std::string& key, double defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);
    // Values are durable when a setter returns; flush checkpoints the journal.
    void flush();
    // Writes the changes to the file in one transaction, past the hold: true when all of
    // them were kept, false (none kept) otherwise.
    bool writeThrough(const Changes& changes);

    static constexpr const char* kFileName = "keyvalue.sqlite";

private:
    using Row = Entry;

    explicit KeyValueStore(const std::string& path);
    ~KeyValueStore();
    bool open(const std::string& path);
    void close();
    bool read(const std::string& key, Row& row);
    void write(const std::string& key, const Row& row);
    // One change to the file; false when the statement failed.
    bool apply(const std::string& key, const Change& change);
    bool readFile(const std::string& key, Row& row);
    // Steps a statement without values once; true when it was done.
    bool run(sqlite3_stmt* stmt);
    // True (and logged) when the value cannot be stored.
    static bool refuseNonFinite(const std::string& key, double value);

    sqlite3* db_ = nullptr;               // open for the store's lifetime; null when it failed
    sqlite3_stmt* selectStmt_ = nullptr;  // value and type of one key
    sqlite3_stmt* upsertStmt_ = nullptr;  // insert or replace one key
    sqlite3_stmt* deleteStmt_ = nullptr;  // remove one key
    sqlite3_stmt* beginStmt_ = nullptr;   // the transaction of a write-through
    sqlite3_stmt* commitStmt_ = nullptr;
    sqlite3_stmt* rollbackStmt_ = nullptr;
};

}  // namespace engine
