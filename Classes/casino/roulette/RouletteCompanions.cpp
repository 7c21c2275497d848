/*
 * Answers the reaction window's questions from constant tables, with no state and no engine calls.
 * The caller makes the random draw and passes it in, so the same arguments give the same position,
 * picture name, fidget or bubble. Character numbers outside 0 to 3 are treated as the player.
 */
#include "casino/roulette/RouletteCompanions.h"

#include <cstdio>

namespace RouletteRules {

namespace {

// x = fifths * w / 5 + shift.
struct Place {
    int fifths;
    float shift;
};
constexpr Place kPlaces[kCharacters] = {{3, 10}, {1, -20}, {2, -10}, {4, 20}};
constexpr float kFifth = 5.0f;

constexpr int kPlayerPicture = 1;
constexpr int kFirstComputerPicture = 2;  // table 1's first computer player
constexpr int kPicturesPerTable = 3;
constexpr int kTables = 3;

// Draws from first to last, both included.
struct Range {
    int first;
    int last;
};
struct FidgetBands {
    Range slow;
    Range fast;
};
// One row per character, in character order. The two bands of a row never overlap, and a draw in
// neither means Normal, as 7 to 10 do for the player.
constexpr FidgetBands kFidgets[kCharacters] = {
    {{0, 4}, {5, 6}}, {{8, 10}, {0, 2}}, {{7, 7}, {8, 10}}, {{5, 10}, {2, 4}}};

constexpr float kTrembleSeconds[kCharacters] = {0.03f, 0.05f, 0.06f, 0.04f};

constexpr int kLoneBubble = 2;  // shows on any draw but 0

bool inRange(Range range, int draw) {
    return draw >= range.first && draw <= range.last;
}

int clampedCharacter(int character) {
    return character >= 0 && character < kCharacters ? character : 0;
}

}  // namespace

float characterX(int character, float windowWidth) {
    const Place& place = kPlaces[clampedCharacter(character)];
    return place.fifths * windowWidth / kFifth + place.shift;
}

std::string characterPicture(int character, int table, Mood mood) {
    int picture = kPlayerPicture;
    if (character > 0 && character < kCharacters) {
        // Table 2's computer player 3 gets 2 + 3 * 1 + 3 - 1 = 7.
        int column = table >= 1 && table <= kTables ? table - 1 : 0;
        picture = kFirstComputerPicture + kPicturesPerTable * column + character - 1;
    }
    // Even two full-length negative ints need only 46 bytes with the terminator.
    char name[48];
    std::snprintf(name, sizeof name, "roulette_wipechara%d_%d.png", picture, int(mood));
    return name;
}

Fidget fidgetFor(int character, int draw) {
    const FidgetBands& bands = kFidgets[clampedCharacter(character)];
    if (inRange(bands.slow, draw)) return Fidget::BobSlow;
    if (inRange(bands.fast, draw)) return Fidget::BobFast;
    return Fidget::Normal;
}

float trembleSeconds(int character) {
    return kTrembleSeconds[clampedCharacter(character)];
}

bool showsBubble(int bubble, int draw) {
    return bubble == kLoneBubble ? draw != 0 : draw == 0;
}

}  // namespace RouletteRules
