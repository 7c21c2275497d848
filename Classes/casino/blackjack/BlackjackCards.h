// What a card shows and where it lies: the sprite frames that make up a card face (the
// table's cards and the double-up's), the node tag, z-order and place of the n-th card of a
// hand (each new card shifts the earlier ones left, so a hand stays centred), and which
// hand a touch on the card frames backs.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace blackjack {

// The frames laid on the blank face "bj_card2.png": the corner numeral and small suit mark
// (repeated upside down in the opposite corner), the centre picture and the large mark.
struct CardFaceFrames {
    std::string numeral;        // "bj_number1_<rank>.png" (suits 1, 2) or "bj_number2_..."
    std::string smallMark;      // "bj_mark1_<suit>.png"
    std::string centrePicture;  // "bj_mark3_<rank>.png" for jack to king, else "..._1"/"..._2"
    std::string largeMark;      // "bj_mark2_<suit>.png"
};
CardFaceFrames cardFaceFrames(int suit, int rank);

// Node tags of the table's cards: 10000 + n for hand 1, 12000 + n for hand 2, 13000 + n for
// the dealer (any other target); the hole card is the dealer's second.
constexpr int kHand1CardTagBase = 10000;
constexpr int kHand2CardTagBase = 12000;
constexpr int kDealerCardTagBase = 13000;
constexpr int kHoleCardTag = kDealerCardTagBase + 2;
int cardTag(int target, int n);
// The n-th card of a hand lies above the earlier ones.
int cardZOrder(int n);
// How far each new card shifts a hand's earlier cards to the left: a sixth of a card.
float cardShift(float cardWidth);
// Where the n-th card comes to rest, counted from the centre of its row.
float cardTargetX(float rowCentreX, int n, float cardWidth);

// The hand a touch backs: 1 inside hand 1's frame (also where the frames overlap), 2 inside
// hand 2's only, 0 outside both (the choice stays open). All in the table's space.
int handAtPoint(engine::Vec2 point, const engine::Rect& frame1, const engine::Rect& frame2);

}  // namespace blackjack
