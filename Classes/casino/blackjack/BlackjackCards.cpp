#include "casino/blackjack/BlackjackCards.h"

#include "casino/blackjack/BlackjackRules.h"
#include "state/TextFormat.h"

namespace blackjack {

namespace {

constexpr int kCardZBase = 3;            // the n-th card's z-order is n plus this
constexpr float kCardShiftFraction = 6;  // a card shifts by its width over this

// Suits 1 and 2 use the first set of numerals and pictures, suits 3 and 4 the second.
int colourSet(int suit) {
    return suit <= 2 ? 1 : 2;
}

}  // namespace

CardFaceFrames cardFaceFrames(int suit, int rank) {
    CardFaceFrames frames;
    frames.numeral = TextFormat::format("bj_number%d_%d.png", {colourSet(suit), rank});
    frames.smallMark = TextFormat::format("bj_mark1_%d.png", {suit});
    frames.centrePicture = rank >= kJack
                               ? TextFormat::format("bj_mark3_%d.png", {rank})
                               : TextFormat::format("bj_mark3_%d_%d.png", {rank, colourSet(suit)});
    frames.largeMark = TextFormat::format("bj_mark2_%d.png", {suit});
    return frames;
}

int cardTag(int target, int n) {
    if (target == kHand1) return kHand1CardTagBase + n;
    if (target == kHand2) return kHand2CardTagBase + n;
    return kDealerCardTagBase + n;
}

int cardZOrder(int n) {
    return n + kCardZBase;
}

float cardShift(float cardWidth) {
    return cardWidth / kCardShiftFraction;
}

float cardTargetX(float rowCentreX, int n, float cardWidth) {
    return rowCentreX + float(n - 1) * cardShift(cardWidth);
}

int handAtPoint(engine::Vec2 point, const engine::Rect& frame1, const engine::Rect& frame2) {
    if (frame1.containsPoint(point)) return kHand1;
    if (frame2.containsPoint(point)) return kHand2;
    return 0;
}

}  // namespace blackjack
