// The build tools' manifests: tab-separated rows, one a line; blank lines, lines starting
// with "#" and a header row (first field "name") are skipped; Windows line ends are taken.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace manifest {

inline std::vector<std::string> split(const std::string& text, char delimiter) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(text);
    while (std::getline(in, field, delimiter)) out.push_back(field);
    return out;
}

// Calls onRow(fields, lineNumber) for each row; false when the file cannot be read or
// onRow refused a row (it reports why).
template <typename OnRow>
bool read(const char* tool, const std::string& path, OnRow onRow) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", tool, path.c_str());
        return false;
    }
    std::string line;
    int number = 0;
    bool ok = true;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> fields = split(line, '\t');
        if (fields.empty() || fields[0] == "name") continue;  // header
        if (!onRow(fields, number)) ok = false;
    }
    return ok;
}

}  // namespace manifest
