/*
 * Holds a fixed table that gives each tutorial name its button restriction, a close flag and the
 * keys of its texts in the order they are shown. Lookups hand out pointers and references into the
 * table itself, which is constant and lasts until the program ends.
 */
#include "ui/TutorialTable.h"

namespace {

// Names for the table's flag column, so a row reads without a bare true or false. The rows marked
// kStays are the ones with no text keys.
constexpr bool kCloses = true;
constexpr bool kStays = false;
// An empty value is not the same as 0: MessageLayer skips setOnlyButton for it but passes 0 on. It
// stands above kRows because objects in one file are initialised in order of definition, and the
// rows copy it.
const std::optional<int> kNone;

// Button ids: 0 lifts the restriction, 3 to 6 the navigation bar's casino, club, work and
// room buttons, 7 none of the guarded buttons.
const std::vector<TutorialRow> kRows = {
    {"tutorial1", 3, kCloses, {1, 2}},
    {"tutorial2", 7, kCloses, {3, 4}},
    {"tutorial3", 7, kCloses, {5, 12}},
    {"tutorial4", 7, kCloses, {6, 7, 8, 9, 10}},
    {"tutorial5", 7, kCloses, {11, 12, 13}},
    {"tutorial6", 7, kCloses, {14, 15}},
    {"tutorial7", 7, kCloses, {16, 17, 18, 19}},
    {"tutorial8", kNone, kCloses, {20, 21}},
    {"tutorial9", kNone, kCloses, {22, 23, 24, 25}},
    {"tutorial10", 4, kCloses, {26, 27, 28, 29, 30, 31}},
    {"tutorial11", 4, kCloses, {32, 33}},
    {"tutorial12", 4, kCloses, {34}},
    {"tutorial13", kNone, kStays, {}},
    {"tutorial14", 4, kCloses, {35, 36, 37, 38}},
    {"tutorial15", 5, kCloses, {39, 40, 41}},
    {"tutorial16", kNone, kCloses, {42, 43, 44, 45}},
    {"tutorial17", kNone, kCloses, {46}},
    {"tutorial18", kNone, kCloses, {47, 48}},
    {"tutorial19", 5, kCloses, {49}},
    {"tutorial20", 0, kCloses, {50, 51, 52}},
    {"tutorial21", 0, kCloses, {53, 54}},
    {"tutorial22", 0, kCloses, {55, 56, 57}},
    {"tutorial23", kNone, kStays, {}},
    {"tutorial24", 0, kCloses, {58, 60, 61}},
    {"tutorial25", 0, kCloses, {61, 62}},
    {"tutorial26", 0, kCloses, {63, 64, 65}},
    {"tutorial27", 0, kCloses, {66, 67, 68, 69, 70, 71, 72, 73}},
    {"tutorial28", 0, kCloses, {74, 75, 76, 77}},
    {"tutorial29", 0, kCloses, {78, 79}},
    {"tutorial30", 0, kCloses, {66, 80, 81, 82}},
    {"tutorial31", 0, kCloses, {83, 84, 85, 86, 87, 88, 89, 90, 91}},
    {"tutorial32", 6, kCloses, {92}},
    {"tutorial33", 0, kCloses, {93, 94, 95}},
    {"tutorial34", 6, kCloses, {96, 97, 98, 99}},
    {"tutorial35", 0, kCloses, {100, 101, 102, 103}},
    {"tutorial36", kNone, kStays, {}},
    {"tutorial37", kNone, kCloses, {104, 105, 106, 107, 108}},
    {"tutorial38", kNone, kCloses, {109, 110, 111}},
    {"tutorial39", kNone, kCloses, {112, 113, 114, 115, 116}},
};

}  // namespace

const std::vector<TutorialRow>& TutorialTable::rows() {
    return kRows;
}

// Names must match in full and in case, so "tutorial1" does not find "tutorial10". An unknown name
// gives null, which the caller has to check, and a found row belongs to the table and must not be
// deleted.
const TutorialRow* TutorialTable::find(const std::string& name) {
    for (const TutorialRow& row : kRows)
        if (row.name == name) return &row;
    return nullptr;
}
