// The tutorials: for each name "tutorial1" to "tutorial39", the button id stored when it
// starts (or none), the keys of its texts in "messagetext" and whether the window closes
// itself after the last text. Names compare as exact strings.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct TutorialRow {
    std::string name;
    std::optional<int> buttonId;   // handed to Util::setOnlyButton; none keeps the stored id
    bool closesAfterLast = false;  // the window closes after its last text
    std::vector<int> keys;         // "messagetext" keys, in order
};

namespace TutorialTable {

// Every row, "tutorial1" first.
const std::vector<TutorialRow>& rows();
// The row of that exact name, or null.
const TutorialRow* find(const std::string& name);

}  // namespace TutorialTable
