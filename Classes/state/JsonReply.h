// Reading the servers' JSON replies, whose values are JSON strings holding decimal
// integers: a member read as an int takes its leading decimal number (none gives 0).
#pragma once

#include <string>

#include <rapidjson/document.h>

namespace JsonReply {

// Parses text; false (and "parse error!!" logged) when it is not JSON.
bool parse(const std::string& text, rapidjson::Document& document);
// The member as an int: a string's leading number, a JSON number as is, else 0.
int intMember(const rapidjson::Value& object, const char* name);
// The member as text: a string as is, a number in decimal, else empty.
std::string stringMember(const rapidjson::Value& object, const char* name);
// The member when it is an array, else null.
const rapidjson::Value* arrayMember(const rapidjson::Value& object, const char* name);

}  // namespace JsonReply
