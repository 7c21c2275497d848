/*
 * Reads key and value lines into a map and answers typed lookups from it. Every lookup goes
 * through getString, which asks the environment first, and the numeric getters convert the text it
 * returns.
 */
#include "engine/base/Settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::string trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

}  // namespace

Settings& Settings::getInstance() {
    static Settings settings;
    return settings;
}

bool Settings::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    // Cleared after the file has opened, so a failed load keeps the earlier values; parse itself
    // merges into what is there.
    values_.clear();
    parse(text.str());
    return true;
}

void Settings::parse(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        line = trimmed(line);
        // '#' counts at the start of a line alone: "a = b # c" stores "b # c".
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = trimmed(line.substr(0, eq));
        // The first '=' splits, so a value may contain more of them; a repeated key keeps its last
        // value.
        if (!key.empty()) values_[key] = trimmed(line.substr(eq + 1));
    }
}

std::string Settings::environmentName(const std::string& key) {
    std::string name = "ZEL_";
    for (size_t i = 0; i < key.size(); ++i) {
        const unsigned char c = key[i];
        // Each capital gets its own underscore: "baseURL" becomes ZEL_BASE_U_R_L.
        if (std::isupper(c) && i > 0) name += '_';
        name += char(std::toupper(c));
    }
    return name;
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
    // A variable set to empty text still wins over the file, and the numeric getters then return
    // their fallback.
    if (const char* env = std::getenv(environmentName(key).c_str())) return env;
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

int Settings::getInt(const std::string& key, int fallback) const {
    const std::string v = getString(key);
    if (v.empty()) return fallback;
    char* end = nullptr;
    // Base 0 follows C prefixes: "0x10" is 16 and "010" is 8.
    const long n = std::strtol(v.c_str(), &end, 0);
    // The whole text must be a number; "12px" gives the fallback.
    return (end && *end == '\0') ? int(n) : fallback;
}

double Settings::getDouble(const std::string& key, double fallback) const {
    const std::string v = getString(key);
    if (v.empty()) return fallback;
    char* end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    return (end && *end == '\0') ? d : fallback;
}

}  // namespace engine
