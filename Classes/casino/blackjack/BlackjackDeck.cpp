#include "casino/blackjack/BlackjackDeck.h"

#include "engine/base/Log.h"

namespace blackjack {

namespace {

constexpr int kFloor2DealerRedraws = 2;
constexpr int kFloor3DealerRedraws = 4;

// The extra rules of one draw site.
struct SiteRule {
    int forcedItem = 0;   // kItemFaceCard or kItemAce forces the rank; 0 none
    int redrawLimit = 0;  // dealer cards that may be put back
    int dealerTotal = 0;  // the dealer's total before the card, for the redraw test
};

Card draw(UsedCards& deck, const SiteRule& rule, const RandomSource& random) {
    int attempts = 0;
    int redraws = 0;
    while (true) {
        ++attempts;
        Card card;
        card.rank = random(kAce, kRankCount);
        card.suit = random(1, kSuitCount);
        if (rule.forcedItem == kItemFaceCard) card.rank = random(kJack, kKing);
        if (rule.forcedItem == kItemAce) card.rank = kAce;

        bool& drawn = deck[card.suit][card.rank];
        if (drawn) {
            if (attempts > kDeckAttemptLimit) {
                engine::log("count over 52");
                return card;
            }
            continue;
        }
        // The rank number, not the card's value, is added: a jack counts 11 here.
        if (redraws < rule.redrawLimit && rule.dealerTotal + card.rank > kBlackjackTotal) {
            engine::log("bust! retry");
            ++redraws;
            continue;
        }
        drawn = true;
        return card;
    }
}

}  // namespace

int dealerRedrawLimit(int floor) {
    if (floor == 2) return kFloor2DealerRedraws;
    if (floor == 3) return kFloor3DealerRedraws;
    return 0;
}

Card drawFaceUpCard(UsedCards& deck, int target, int floor, const Hand& dealerHand,
                    const RandomSource& random) {
    SiteRule rule;
    if (target != kHand1 && target != kHand2) {
        rule.redrawLimit = dealerRedrawLimit(floor);
        rule.dealerTotal = getTotal(dealerHand);
    }
    return draw(deck, rule, random);
}

Card drawFirstCard(UsedCards& deck, int target, int activeItem, int itemRoundsLeft,
                   const RandomSource& random) {
    SiteRule rule;
    if (target == kHand1 && isItemInForce(activeItem, itemRoundsLeft)) rule.forcedItem = activeItem;
    return draw(deck, rule, random);
}

Card drawHoleCard(UsedCards& deck, const RandomSource& random) {
    return draw(deck, SiteRule(), random);
}

}  // namespace blackjack
