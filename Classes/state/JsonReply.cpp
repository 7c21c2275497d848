/*
 * Parses a reply and reads members leniently: a missing member, a wrong type or a parent that is
 * no object yields 0, an empty text or null. A caller therefore cannot tell an absent number from
 * a real 0.
 */
#include "state/JsonReply.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"

namespace JsonReply {

bool parse(const std::string& text, rapidjson::Document& document) {
    // The iterative parser keeps its state on the heap, so deep nesting does not use up the call
    // stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError()) {
        engine::log("parse error!!");
        return false;
    }
    return true;
}

// Counts brackets without parsing, skipping those inside strings: {"a":[1,"["]} gives 2, and a
// bare number 0.
int nestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

int intMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return 0;
    auto it = object.FindMember(name);
    if (it == object.MemberEnd()) return 0;
    const rapidjson::Value& v = it->value;
    // Text is read up to its first non-digit: "12abc" gives 12, "abc" 0.
    if (v.IsString()) return std::atoi(v.GetString());
    if (v.IsInt()) return v.GetInt();
    return 0;
}

std::string stringMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return {};
    auto it = object.FindMember(name);
    if (it == object.MemberEnd()) return {};
    const rapidjson::Value& v = it->value;
    if (v.IsString()) return {v.GetString(), v.GetStringLength()};
    if (v.IsInt64()) return std::to_string(v.GetInt64());
    return {};
}

const rapidjson::Value* arrayMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(name);
    // The pointer leads into the caller's document and is good only while that lives unchanged.
    return it != object.MemberEnd() && it->value.IsArray() ? &it->value : nullptr;
}

}  // namespace JsonReply
