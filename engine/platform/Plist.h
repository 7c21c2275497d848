// XML property lists <-> Value maps, through pugixml. The root is a <dict> (inside <plist>
// or bare); values are dict, array, string, integer, real, true and false. pugixml escapes
// text on write, so any UTF-8 string round-trips. Parsing never throws: a malformed
// or too deeply nested document, or a number that is not finite ("nan", "inf"), is
// reported as a failure with a reason, and nothing else.
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

class Plist {
public:
    // Deepest nesting of dicts and arrays that is read; deeper documents are rejected.
    static constexpr int kMaxDepth = 200;

    // Fills out with the root dictionary; false (out empty, reason in error) on bad input.
    static bool parse(const std::string& xml, ValueMap& out, std::string& error);
    // A complete document with XML declaration, indented by tabs.
    static std::string write(const ValueMap& map);
};

}  // namespace engine
