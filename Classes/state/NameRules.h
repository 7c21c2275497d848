// The rules a player's name keeps, shared by the game's name boxes (registration and the
// rename) and by the stand-in server: 1 to 10 characters of valid UTF-8, not only blanks,
// none of the characters that could break a form or a query, no control or invisible
// format character (a right-to-left override, a zero-width space) and no combining mark
// without a letter to sit on. The game checks on top that its font draws every character.
#pragma once

#include <string_view>

namespace NameRules {

inline constexpr int kMaxCharacters = 10;
// Refused anywhere in a name, byte by byte.
inline constexpr std::string_view kForbiddenCharacters = "%;:'\"?&!,)(";

enum class Problem {
    None,
    TooLong,    // more than kMaxCharacters characters
    Empty,      // nothing, or blanks only
    Forbidden,  // a refused character, or bytes that are not UTF-8
};

// The first rule the name breaks, in the order above (broken UTF-8 first of all).
Problem check(std::string_view name);

// One UTF-8 character that is a blank of a name: a space, a tab or a full-width space.
bool isBlank(std::string_view character);

}  // namespace NameRules
