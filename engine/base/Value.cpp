// Value conversions. Numbers are parsed and printed locale-free (std::from_chars/to_chars),
// so "0.5" means one half whatever the process locale; a double prints in its shortest
// form that reads back to the same double. Out-of-range doubles clamp when taken as int.
#include "engine/base/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Leading spaces and a '+' are accepted, trailing text is ignored ("12px" is 12).
bool parseDouble(const std::string& s, double& out) {
    const char* p = s.data();
    const char* end = p + s.size();
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    // from_chars does not accept a leading '+', so it is stepped over here.
    if (p < end && *p == '+') ++p;
    const auto result = std::from_chars(p, end, out);
    // Fails when no number starts the text or when it is out of a double's range, so "1e999"
    // counts as no number and the callers return 0 or false.
    return result.ec == std::errc();
}

// Casting a double outside int's range is undefined behaviour, so the limits are tested before the
// cast. NaN compares false with everything and would slip past both tests, so it goes first. In
// range, the cast drops the fraction: -2.7 becomes -2.
int clampToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(d);
}

}  // namespace

std::string formatDouble(double d) {
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
    // to_chars writes no terminating zero; the end pointer gives the length.
    return std::string(buffer, result.ptr);
}

bool Value::asBool() const {
    // getType casts the variant's index to the enum, so Type must list its kinds in the same order
    // as the variant's alternatives. Otherwise the std::get calls below would throw.
    switch (getType()) {
        case Type::Bool:
            return std::get<bool>(data_);
        case Type::Integer:
            return std::get<int>(data_) != 0;
        case Type::Double:
            return std::get<double>(data_) != 0;
        case Type::String: {
            const std::string& s = std::get<std::string>(data_);
            // These spellings match exactly. Other text must start with a nonzero number: "0.5" is
            // true, while "True" and "0" are false.
            if (s == "true" || s == "YES" || s == "yes") return true;
            double d = 0;
            return parseDouble(s, d) && d != 0;
        }
        default:
            return false;
    }
}

int Value::asInt() const {
    switch (getType()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::Integer:
            return std::get<int>(data_);
        case Type::Double:
            return clampToInt(std::get<double>(data_));
        case Type::String: {
            double d = 0;
            // Text goes through double, so "3.9" gives 3, "1e3" gives 1000 and "9999999999" clamps
            // to the largest int.
            return parseDouble(std::get<std::string>(data_), d) ? clampToInt(d) : 0;
        }
        default:
            return 0;
    }
}

double Value::asDouble() const {
    switch (getType()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::Integer:
            return std::get<int>(data_);
        case Type::Double:
            return std::get<double>(data_);
        case Type::String: {
            double d = 0;
            return parseDouble(std::get<std::string>(data_), d) ? d : 0;
        }
        // Null, vectors and maps have no number and read as 0.
        default:
            return 0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
        case Type::Bool:
            // asBool reads both of these words back to the same value.
            return std::get<bool>(data_) ? "true" : "false";
        case Type::Integer:
            return std::to_string(std::get<int>(data_));
        case Type::Double:
            return formatDouble(std::get<double>(data_));
        case Type::String:
            return std::get<std::string>(data_);
        default:
            return "";
    }
}

const ValueVector& Value::asValueVector() const {
    // One shared empty vector outlives every caller, so the returned reference stays valid. Unlike
    // the mutable overload, this one leaves a null value null.
    static const ValueVector empty;
    const auto* v = std::get_if<ValueVector>(&data_);
    return v ? *v : empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    const auto* m = std::get_if<ValueMap>(&data_);
    return m ? *m : empty;
}

ValueVector& Value::asValueVector() {
    // Must come before the lookup, which then finds the new vector and returns it as part of this
    // value.
    if (isNull()) data_ = ValueVector();
    if (auto* v = std::get_if<ValueVector>(&data_)) return *v;
    // One scratch vector serves all values on the thread and is emptied on each call, so whatever
    // was written through an earlier reference is gone.
    thread_local ValueVector scratch;
    scratch.clear();
    return scratch;
}

ValueMap& Value::asValueMap() {
    // As with vectors, null becomes a map in place; other kinds get the thread's scratch map.
    if (isNull()) data_ = ValueMap();
    if (auto* m = std::get_if<ValueMap>(&data_)) return *m;
    thread_local ValueMap scratch;
    scratch.clear();
    return scratch;
}

}  // namespace engine
