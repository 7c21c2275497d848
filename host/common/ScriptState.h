// The save data a headless script sets and checks, through the game's own accessors (the
// same writes a scene would make): the status fields, named ints, key-value settings, item
// stock, reached endings and the seed of every generator the game draws from.
#pragma once

#include <string>

namespace host {

class ScriptState {
public:
    ScriptState() = delete;

    // "money|debt|wings|level|actions|clears|streak".
    static const char* fieldNames();
    static bool isField(const std::string& field);
    // Only for a field that isField accepts. The fields live in the player's row: false
    // (nothing written) while no player is registered.
    static bool setField(const std::string& field, int value);
    static int getField(const std::string& field);

    static void setInt(const std::string& name, int value);
    static int getInt(const std::string& name);

    // A key-value setting as written: "true"/"false" a flag, a decimal int an integer,
    // anything else text.
    static void setKey(const std::string& name, const std::string& value);
    // True when the stored value reads as the written one (an absent key reads as false, 0
    // or the empty text); actual is what it reads as.
    static bool keyMatches(const std::string& name, const std::string& value, std::string& actual);

    static void setItem(int itemNo, int count);
    static int getItem(int itemNo);
    // Marks ending (life level) N as reached.
    static void setCleared(int level);
    // Every generator of the game: the shared one and the master-data picks.
    static void seed(unsigned int seed);

    // A decimal int in the int range, nothing else.
    static bool parseInt(const std::string& text, int& out);
};

}  // namespace host
