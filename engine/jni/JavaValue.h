// Values that cross the Java bridge: call arguments (text, int, bool) and results (none,
// bool, int, text, int array). They stand for the JNI types of a static method's
// signature: Ljava/lang/String; I Z as arguments, V Z I Ljava/lang/String; [I as results.
// Plain value types, copied freely; no references to release.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace engine {

// One argument of a bridged call.
class JavaArg {
public:
    enum class Kind { String, Int, Bool };

    JavaArg(std::string text) : value_(std::move(text)) {}
    JavaArg(const char* text) : value_(std::string(text ? text : "")) {}
    JavaArg(int number) : value_(number) {}
    JavaArg(bool flag) : value_(flag) {}

    Kind getKind() const { return Kind(value_.index()); }
    // The value when it is of that kind, else the kind's empty value.
    std::string asString() const;
    int asInt() const;
    bool asBool() const;

    bool operator==(const JavaArg& other) const = default;

private:
    std::variant<std::string, int, bool> value_;
};

using JavaArgs = std::vector<JavaArg>;

// What a bridged method hands back; monostate for a void method.
using JavaResult = std::variant<std::monostate, bool, int, std::string, std::vector<int>>;

inline std::string JavaArg::asString() const {
    auto p = std::get_if<std::string>(&value_);
    return p ? *p : std::string();
}
inline int JavaArg::asInt() const {
    auto p = std::get_if<int>(&value_);
    return p ? *p : 0;
}
inline bool JavaArg::asBool() const {
    auto p = std::get_if<bool>(&value_);
    return p ? *p : false;
}

}  // namespace engine
