// Text tables: "text/<name>.csv" from the assets, one "key,text" line each after a header
// line; "/" in a text is a line break. The field splitter follows stream line reading.
#include <climits>
#include <cstdlib>
#include <sstream>

#include "engine/base/MissingAsset.h"
#include "engine/platform/FileUtils.h"
#include "state/Util.h"

using namespace engine;

namespace {

// Decimal key with leading blanks and a sign; no digits give 0, overflow saturates.
int parseKey(const std::string& field) {
    long value = std::strtol(field.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return int(value);
}

}  // namespace

TextTable Util::getText(std::string name) {
    const std::string file = "text/" + name + ".csv";
    TextTable table(file);
    FileUtils* files = FileUtils::getInstance();
    if (files->fullPathForFilename(file).empty()) {
        reportMissingAsset(AssetKind::Text, file);
        return table;
    }
    std::string text = files->getStringFromFile(file);
    std::vector<std::string> lines = split(text, '\n');
    for (size_t i = 1; i < lines.size(); ++i) {  // the first line is a header
        if (lines[i].empty()) continue;
        std::vector<std::string> fields = split(lines[i], ',');
        if (fields.size() < 2) continue;
        std::string value = fields[1];
        strReplace(value, "/", "\n");
        table.set(parseKey(fields[0]), std::move(value));
    }
    return table;
}

std::vector<std::string> Util::split(const std::string& text, char delimiter) {
    std::vector<std::string> fields;
    std::istringstream stream(text);
    std::string field;
    while (std::getline(stream, field, delimiter)) fields.push_back(field);
    return fields;
}
