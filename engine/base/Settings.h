// Build settings: one "key = value" file (development defaults, "#" starts a comment),
// each value overridable from the environment as ZEL_ plus the key in upper snake case
// (gameApiServer -> ZEL_GAME_API_SERVER). The game, the hosts and the stand-in server all
// read the same file. No real secret belongs in the file.
#pragma once

#include <map>
#include <string>

namespace engine {

class Settings {
public:
    static Settings& getInstance();

    // Loads a settings file, replacing what was loaded; false when it cannot be read.
    bool load(const std::string& path);
    // Parses settings text (used by load and by tests).
    void parse(const std::string& text);
    void set(const std::string& key, const std::string& value) { values_[key] = value; }

    // The environment override wins over the file; missing keys give the fallback.
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    int getInt(const std::string& key, int fallback = 0) const;
    double getDouble(const std::string& key, double fallback = 0) const;

    static std::string environmentName(const std::string& key);

private:
    std::map<std::string, std::string> values_;  // from the file
};

}  // namespace engine
