// Numbers that a loader reads from a property-list dictionary (particle files, sheet frames).
// A missing key gives the fallback; a value that is no finite float ("nan", "inf", 1e300)
// fails the read and is named, so the loader can refuse the whole file with a clear line.
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

class PlistNumbers {
public:
    explicit PlistNumbers(const ValueMap& map) : map_(map) {}

    // The key's number, or the fallback when absent; 0 (and ok() false) when not finite.
    float get(const char* key, float fallback = 0);
    bool ok() const { return badKey_.empty(); }
    // The first key whose value was not a finite number.
    const std::string& badKey() const { return badKey_; }

private:
    const ValueMap& map_;
    std::string badKey_;
};

}  // namespace engine
