/*
 * Gives scripts access to the save data by name. Status fields go through a table that pairs each
 * name with its accessors, and the other calls pass straight to Util or the key-value store.
 * Settings carry no type of their own: setKey() and keyMatches() both derive it from the spelling,
 * in the same order, so a value is read back through the getter that fits its setter.
 */
#include "host/common/ScriptState.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/platform/KeyValueStore.h"
#include "state/Util.h"

using engine::KeyValueStore;

namespace host {
namespace {

struct Field {
    const char* name;
    int (*get)();
    void (*set)(int);
};

// fieldNames() repeats these names by hand, so a new row has to be added there too.
constexpr Field kFields[] = {
    {"money", Util::getMoney, Util::setMoney},
    {"debt", Util::getSyakin, Util::setSyakin},
    {"wings", Util::getGoldWing, Util::setGoldWing},
    {"level", Util::getLevel, Util::setLevel},
    {"actions", Util::getActionCount, Util::setActionCount},
    {"clears", Util::getClearCount, Util::setClearCount},
    {"streak", Util::getRenzokuHensai, Util::setRenzokuHensai},
};

const Field* findField(const std::string& name) {
    for (const Field& f : kFields)
        if (name == f.name) return &f;
    return nullptr;
}

}  // namespace

const char* ScriptState::fieldNames() {
    return "money|debt|wings|level|actions|clears|streak";
}

bool ScriptState::isField(const std::string& field) {
    return findField(field) != nullptr;
}

bool ScriptState::setField(const std::string& field, int value) {
    const Field* f = findField(field);
    if (!f || Util::getUserNo() == 0) return false;
    f->set(value);
    return true;
}

int ScriptState::getField(const std::string& field) {
    const Field* f = findField(field);
    // An unknown name reads as 0, just like a stored 0; isField() tells the two apart.
    return f ? f->get() : 0;
}

void ScriptState::setInt(const std::string& name, int value) {
    Util::setUserDefaultInt(name, value);
}

int ScriptState::getInt(const std::string& name) {
    return Util::getUserDefaultInt(name);
}

void ScriptState::setKey(const std::string& name, const std::string& value) {
    KeyValueStore* store = KeyValueStore::getInstance();
    int number = 0;
    // By spelling, "1" is stored as an integer and not a flag, "007" as 7, and "99999999999" as
    // text because it does not fit an int.
    if (value == "true" || value == "false") {
        store->setBoolForKey(name, value == "true");
    } else if (parseInt(value, number)) {
        store->setIntegerForKey(name, number);
    } else {
        store->setStringForKey(name, value);
    }
}

bool ScriptState::keyMatches(const std::string& name, const std::string& value,
                             std::string& actual) {
    KeyValueStore* store = KeyValueStore::getInstance();
    int number = 0;
    if (value == "true" || value == "false") {
        actual = store->getBoolForKey(name) ? "true" : "false";
        return actual == value;
    }
    if (parseInt(value, number)) {
        const int stored = store->getIntegerForKey(name);
        actual = std::to_string(stored);
        // Compares numbers, not spellings, so "+7" matches a stored 7.
        return stored == number;
    }
    actual = store->getStringForKey(name);
    return actual == value;
}

void ScriptState::setItem(int itemNo, int count) {
    Util::setUserItem(itemNo, count);
}

int ScriptState::getItem(int itemNo) {
    return Util::getUserItemNum(itemNo);
}

void ScriptState::setCleared(int level) {
    Util::setClearLevel(level);
}

void ScriptState::seed(unsigned int seed) {
    Util::seedRand(seed);
}

bool ScriptState::parseInt(const std::string& text, int& out) {
    const size_t digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // strtoll would skip leading spaces, so a digit is required right after the optional sign.
    // This turns away " 5", "-" and the empty text.
    if (text.size() <= digits || !std::isdigit(static_cast<unsigned char>(text[digits])))
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so a stale value would reject a good
    // number.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // A character left at end means trailing text, as in "12a". 3000000000 parses but is over
    // INT_MAX; out stays untouched on failure.
    if (errno || *end || value < INT_MIN || value > INT_MAX) return false;
    out = int(value);
    return true;
}

}  // namespace host
