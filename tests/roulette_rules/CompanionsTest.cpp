// The reaction window's places, pictures, fidgets, trembles and talk bubbles.
#include <gtest/gtest.h>

#include "casino/roulette/RouletteCompanions.h"

using namespace RouletteRules;

// The four places for 500 mirror each other about the middle, 250: characters 2 and 0 stand 60 to
// either side, characters 1 and 3 stand 170 to either side.
TEST(Companions, PlacesAndPictures) {
    EXPECT_FLOAT_EQ(characterX(0, 500), 310);
    EXPECT_FLOAT_EQ(characterX(1, 500), 80);
    EXPECT_FLOAT_EQ(characterX(2, 500), 190);
    EXPECT_FLOAT_EQ(characterX(3, 500), 420);
    // The last digit follows the mood: 1 Normal, 2 Won, 3 Lost. For characters 1 to 3 the first
    // number fits c + 1 + 3 * (second argument - 1), so (1, 3) gives 1 + 1 + 6 = 8. Character 0
    // gets picture 1 even with 3.
    EXPECT_EQ(characterPicture(0, 3, Mood::Normal), "roulette_wipechara1_1.png");
    EXPECT_EQ(characterPicture(1, 3, Mood::Lost), "roulette_wipechara8_3.png");
    EXPECT_EQ(characterPicture(3, 1, Mood::Won), "roulette_wipechara4_2.png");
    EXPECT_EQ(characterPicture(2, 2, Mood::Normal), "roulette_wipechara6_1.png");
    EXPECT_EQ(characterPicture(3, 3, Mood::Normal), "roulette_wipechara10_1.png");
    // A second argument of 0 gives the number that the rule above gives for 1.
    EXPECT_EQ(characterPicture(1, 0, Mood::Normal), "roulette_wipechara2_1.png");
}

TEST(Companions, FidgetByDraw) {
    // Draws 0 to 10 for the player and computer players 1 to 3: S slow, F fast, N normal.
    const char* rows[kCharacters] = {"SSSSSFFNNNN", "FFFNNNNNSSS", "NNNNNNNSFFF", "NNFFFSSSSSS"};
    for (int c = 0; c < kCharacters; ++c) {
        for (int draw = kReactionDrawMin; draw <= kReactionDrawMax; ++draw) {
            Fidget f = fidgetFor(c, draw);
            char got = f == Fidget::BobSlow ? 'S' : f == Fidget::BobFast ? 'F' : 'N';
            // The draw itself is the index into the row, so a longer draw range needs longer
            // strings.
            EXPECT_EQ(got, rows[c][draw]) << "character " << c << " draw " << draw;
        }
    }
}

TEST(Companions, TrembleAndBubbles) {
    EXPECT_FLOAT_EQ(trembleSeconds(0), 0.03f);
    EXPECT_FLOAT_EQ(trembleSeconds(1), 0.05f);
    EXPECT_FLOAT_EQ(trembleSeconds(2), 0.06f);
    EXPECT_FLOAT_EQ(trembleSeconds(3), 0.04f);
    // Bubbles 0 and 1 show at 0 and bubble 2 at 1 and 2, so at no tested value do the pair and
    // bubble 2 show together.
    for (int bubble : {0, 1}) {
        EXPECT_TRUE(showsBubble(bubble, 0));
        EXPECT_FALSE(showsBubble(bubble, 1));
        EXPECT_FALSE(showsBubble(bubble, 2));
    }
    EXPECT_FALSE(showsBubble(2, 0));
    EXPECT_TRUE(showsBubble(2, 1));
    EXPECT_TRUE(showsBubble(2, 2));
}
