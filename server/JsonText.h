// JSON replies in the form the game reads: objects whose values are all JSON strings (numbers
// written as decimal text), arrays of such objects. RapidJSON writes them, so every text is
// escaped properly.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace standin {

// One object: its members in order, each value written as a JSON string.
using JsonRow = std::vector<std::pair<std::string, std::string>>;

class JsonText {
public:
    static std::string object(const JsonRow& members);
    static std::string array(const std::vector<JsonRow>& rows);
    // An object of string members followed by one member holding an array of rows.
    static std::string objectWithArray(const JsonRow& members, const std::string& arrayName,
                                       const std::vector<JsonRow>& rows);
    // A JSON string literal, quotes included.
    static std::string quoted(const std::string& text);
};

}  // namespace standin
