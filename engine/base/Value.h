// A loosely typed value for property lists: null, bool, int, double, string, vector, map.
// Conversions between scalar kinds follow the obvious rules ("12" as int is 12; a
// non-number string is 0); asking a scalar for a map or vector gives an empty one.
// The mutable map/vector accessors turn a null value into an empty container to fill in;
// on any other scalar they hand out a scratch container that is not part of the value.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
// Shortest text that reads back as the same double ("0.1", "1e+20"), locale-free.
std::string formatDouble(double d);
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Bool, Integer, Double, String, Vector, Map };

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(v) {}
    Value(float v) : data_(double(v)) {}
    Value(double v) : data_(v) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(ValueVector v) : data_(std::move(v)) {}
    Value(ValueMap v) : data_(std::move(v)) {}

    Type getType() const { return Type(data_.index()); }
    bool isNull() const { return getType() == Type::Null; }

    bool asBool() const;
    int asInt() const;
    float asFloat() const { return float(asDouble()); }
    double asDouble() const;
    std::string asString() const;
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& other) const { return data_ == other.data_; }

private:
    std::variant<std::monostate, bool, int, double, std::string, ValueVector, ValueMap> data_;
};

}  // namespace engine
