// The round's deck: rank then suit per attempt, retries on drawn cards, the duplicate after
// 52 attempts, the items on hand 1's first card and the dealer's bust redraw by floor.
#include <gtest/gtest.h>

#include "casino/blackjack/BlackjackDeck.h"
#include "state/Util.h"
#include "tests/support/ScriptedRandom.h"

using namespace blackjack;

namespace {

// A deck with the given (suit, rank) cards already out.
UsedCards deckWith(std::initializer_list<std::pair<int, int>> drawn) {
    UsedCards deck;
    for (auto [suit, rank] : drawn) deck[suit][rank] = true;
    return deck;
}

// Every card out but (suit, rank).
UsedCards fullDeckBut(int suit, int rank) {
    UsedCards deck;
    for (int s = 1; s <= kSuitCount; ++s) {
        for (int r = 1; r <= kRankCount; ++r) deck[s][r] = !(s == suit && r == rank);
    }
    return deck;
}

}  // namespace

TEST(BlackjackDeck, DrawsRankThenSuitAndMarksTheCard) {
    ScriptedRandom random({7, 3});
    UsedCards deck;
    Card card = drawHoleCard(deck, random.source());
    EXPECT_EQ(card.rank, 7);
    EXPECT_EQ(card.suit, 3);
    EXPECT_TRUE(deck[3][7]);
    const std::vector<std::pair<int, int>> ranges = {{1, 13}, {1, 4}};
    EXPECT_EQ(random.asked(), ranges);
}

TEST(BlackjackDeck, RetriesACardAlreadyOut) {
    ScriptedRandom random({7, 3, 7, 3, 7, 4});
    UsedCards deck = deckWith({{3, 7}});
    Card card = drawFaceUpCard(deck, kHand1, 1, {}, random.source());
    EXPECT_EQ(card.suit, 4);
    EXPECT_EQ(card.rank, 7);
    EXPECT_EQ(random.left(), 0u);
}

TEST(BlackjackDeck, TakesADrawnCardAgainOnlyAfterFiftyTwoAttempts) {
    // Only the king of suit 4 is left; the first 52 attempts all draw the ace of suit 1.
    struct Case {
        const char* name;
        Card attempt53;
        bool kingTaken;
    };
    const Case cases[] = {
        {"attempt 53 finds the free card", {4, 13}, true},
        {"attempt 53 takes the ace a second time", {1, 1}, false},
    };
    for (const Case& c : cases) {
        std::vector<int> draws;
        for (int i = 0; i < kDeckAttemptLimit; ++i) draws.insert(draws.end(), {1, 1});
        draws.insert(draws.end(), {c.attempt53.rank, c.attempt53.suit});
        ScriptedRandom random(draws);
        UsedCards deck = fullDeckBut(4, 13);
        Card card = drawHoleCard(deck, random.source());
        EXPECT_EQ(card.rank, c.attempt53.rank) << c.name;
        EXPECT_EQ(card.suit, c.attempt53.suit) << c.name;
        EXPECT_EQ(deck[4][13], c.kingTaken) << c.name;
        EXPECT_EQ(random.left(), 0u) << c.name;
    }
}

TEST(BlackjackDeck, ItemsForceHandOnesFirstCardWhileRoundsAreLeft) {
    struct Case {
        const char* name;
        int target;
        int item;
        int roundsLeft;
        std::vector<int> draws;
        int rank;
        size_t drawsUsed;
    };
    const Case cases[] = {
        {"302 draws a face rank after the suit", kHand1, kItemFaceCard, 5, {4, 2, 12}, 12, 3},
        {"303 makes an ace", kHand1, kItemAce, 1, {9, 2}, kAce, 2},
        {"301 only shows the cards", kHand1, kItemShowCards, 5, {9, 2}, 9, 2},
        {"no rounds left", kHand1, kItemFaceCard, 0, {4, 2}, 4, 2},
        {"no item", kHand1, 0, 5, {4, 2}, 4, 2},
        {"hand 2 is never forced", kHand2, kItemAce, 5, {9, 2}, 9, 2},
    };
    for (const Case& c : cases) {
        ScriptedRandom random(c.draws);
        UsedCards deck;
        Card card = drawFirstCard(deck, c.target, c.item, c.roundsLeft, random.source());
        EXPECT_EQ(card.rank, c.rank) << c.name;
        EXPECT_EQ(card.suit, 2) << c.name;
        EXPECT_EQ(random.asked().size(), c.drawsUsed) << c.name;
        if (c.drawsUsed == 3) {
            EXPECT_EQ(random.asked()[2], std::make_pair(11, 13)) << c.name;
        }
    }
}

TEST(BlackjackDeck, ForcedAceTriesAnotherSuitWhenItsAceIsOut) {
    // The dealer shows the ace of suit 1: a forced ace comes in another suit.
    ScriptedRandom random({5, 1, 8, 3});
    UsedCards deck = deckWith({{1, kAce}});
    Card card = drawFirstCard(deck, kHand1, kItemAce, 4, random.source());
    EXPECT_EQ(card.rank, kAce);
    EXPECT_EQ(card.suit, 3);
}

TEST(BlackjackDeck, DealerRedrawsByFloor) {
    struct Case {
        const char* name;
        int floor;
        Hand dealer;
        std::vector<int> draws;  // rank, suit per attempt
        int rank;                // the card taken
    };
    const Case cases[] = {
        // 11 + jack (rank number 11) > 21: put back although it would make 21.
        {"floor 2 puts the jack back", 2, {5, 6}, {11, 1, 3, 1}, 3},
        {"floor 2 puts back at most two", 2, {5, 6}, {11, 1, 12, 1, 13, 1}, 13},
        // ace + 5 is soft 16; 16 + 13 > 21 although a king would make hard 16.
        {"floor 3 puts the king back", 3, {1, 5}, {13, 2, 4, 2}, 4},
        {"floor 3 puts back at most four", 3, {1, 5}, {13, 2, 12, 2, 11, 2, 10, 2, 9, 2}, 9},
        {"floor 1 never", 1, {10, 6}, {13, 1}, 13},
        {"a card that fits stays", 3, {10, 6}, {5, 1}, 5},
        {"the first card never", 3, {}, {13, 1}, 13},
    };
    for (const Case& c : cases) {
        ScriptedRandom random(c.draws);
        UsedCards deck;
        Card card = drawFaceUpCard(deck, kDealer, c.floor, c.dealer, random.source());
        EXPECT_EQ(card.rank, c.rank) << c.name;
        EXPECT_EQ(random.left(), 0u) << c.name;
        int marked = 0;
        for (auto& [suit, ranks] : deck) {
            for (auto& [rank, drawn] : ranks) marked += drawn;
        }
        EXPECT_EQ(marked, 1) << c.name << ": a card put back stays in the deck";
    }
}

TEST(BlackjackDeck, HandsAndTheHoleCardAreNeverPutBack) {
    {
        ScriptedRandom random({13, 1});
        UsedCards deck;
        EXPECT_EQ(drawFaceUpCard(deck, kHand1, 3, {10, 9}, random.source()).rank, 13);
    }
    {
        ScriptedRandom random({13, 1});
        UsedCards deck;
        EXPECT_EQ(drawHoleCard(deck, random.source()).rank, 13);
    }
}

TEST(BlackjackDeck, RedrawsCountAsAttempts) {
    // Floor 3 on 19: a free queen is put back twice, then the used king of suit 1 comes up
    // until attempt 53 takes it; the two redraws count among the 52 attempts.
    UsedCards deck = fullDeckBut(4, kAce);
    deck[2][12] = false;  // a free queen to be put back
    std::vector<int> draws = {12, 2, 12, 2};
    for (int i = 0; i < kDeckAttemptLimit - 2; ++i) draws.insert(draws.end(), {13, 1});
    draws.insert(draws.end(), {13, 1});  // attempt 53: taken although drawn
    ScriptedRandom random(draws);
    Card card = drawFaceUpCard(deck, kDealer, 3, {10, 9}, random.source());
    EXPECT_EQ(card.rank, 13);
    EXPECT_EQ(card.suit, 1);
    EXPECT_EQ(random.left(), 0u);
    EXPECT_FALSE(deck[2][12]);
}

TEST(BlackjackDeck, DrawsWithoutASourceUseTheTableSource) {
    ScriptedRandom random({9, 2});
    setTableRandom(random.source());
    UsedCards deck;
    const Card scripted = drawHoleCard(deck);
    setTableRandom(nullptr);
    EXPECT_EQ(scripted.rank, 9);
    EXPECT_EQ(scripted.suit, 2);

    Util::seedRand(77);
    UsedCards fresh;
    const Card fromGenerator = drawHoleCard(fresh);
    Util::seedRand(77);
    EXPECT_EQ(fromGenerator.rank, Util::getRand(1, 13)) << "the game's generator is back";
    EXPECT_EQ(fromGenerator.suit, Util::getRand(1, 4));
}
