// The persistent key-value settings of the game: typed values under text keys, stored in
// a SQLite file in the writable directory. Every set is written through before it returns,
// so a value survives the process being killed; a crash mid-write leaves the old value.
// Reading a key that holds another type converts where it can, else gives the default.
#pragma once

#include <string>

struct sqlite3;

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
    explicit KeyValueStore(const std::string& path);
    ~KeyValueStore();
    sqlite3* db_ = nullptr;  // open for the store's lifetime
};

}  // namespace engine
