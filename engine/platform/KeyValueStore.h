// The persistent key-value settings of the game: typed values under text keys, stored in
// a SQLite file in the writable directory. Every set is written through before it returns,
// so a value survives the process being killed; a crash mid-write leaves the old value.
// Reading a key that holds another type converts where it can, else gives the default.
// NaN and infinities are refused (logged, the old value kept): a store cannot hold them.
#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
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

    static constexpr const char* kFileName = "keyvalue.sqlite";

private:
    // What a row holds: the setter that wrote it.
    enum class Kind { Bool = 0, Integer = 1, Float = 2, Double = 3, String = 4 };
    struct Row;

    explicit KeyValueStore(const std::string& path);
    ~KeyValueStore();
    bool open(const std::string& path);
    void close();
    bool read(const std::string& key, Row& row);
    void write(const std::string& key, const Row& row);
    // True (and logged) when the value cannot be stored.
    static bool refuseNonFinite(const std::string& key, double value);

    sqlite3* db_ = nullptr;               // open for the store's lifetime; null when it failed
    sqlite3_stmt* selectStmt_ = nullptr;  // value and type of one key
    sqlite3_stmt* upsertStmt_ = nullptr;  // insert or replace one key
    sqlite3_stmt* deleteStmt_ = nullptr;  // remove one key
};

}  // namespace engine
