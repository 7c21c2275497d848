// The deal of a round.
#include "casino/BlackjackScene.h"

void BlackjackScene::readyDeal() {
    // SEAM(play): the deal itself belongs to the play of a round; so far it counts the
    // round and opens a fresh deck.
    ++roundCount;
    initCardMap();
    initialDeal = true;
}

void BlackjackScene::initCardMap() {
    usedCards.clear();
}
