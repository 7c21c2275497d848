// The cards of a round: dealing one to a hand or the dealer, the turn about the vertical
// axis with the draw at its edge-on moment, the face laid from its six parts, the judgement
// of each turned card with the move it leads to, and the blackjack cut-in.
#include "casino/blackjack/BlackjackCards.h"
#include "casino/blackjack/BlackjackDeck.h"
#include "casino/blackjack/BlackjackJudge.h"
#include "casino/blackjack/BlackjackResult.h"
#include "casino/blackjack/BlackjackScene.h"
#include "casino/blackjack/BlackjackTexts.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "state/Util.h"

using namespace engine;

namespace {

constexpr float kCardMoveSeconds = 0.25f;  // a dealt card's slide, and the earlier cards'
constexpr float kCardTurnSeconds = 0.25f;  // each half of a turn
constexpr float kTurnDegrees = 90;         // each half turns the card this far
constexpr float kCutInSlideSeconds = 0.25f;
constexpr float kCutInStaySeconds = 1.0f;
constexpr int kCutInZ = 11;
constexpr float kNumeralMargin = 2;  // the numeral from the card's edge
constexpr float kMarkGap = 1;        // between the numeral and its small mark
constexpr Size kMissingCardSize{48, 68};
constexpr const char* kBackFrame = "bj_card1.png";
constexpr const char* kFaceFrame = "bj_card2.png";
constexpr const char* kCutInFrame = "bj_blackjack.png";
constexpr const char* kDealSound = "card_kubaru.mp3";
constexpr const char* kTurnSound = "card_mekuru.mp3";
constexpr const char* kCutInSound = "bj_cut_in.mp3";
constexpr const char* kTurnedName = "turned";  // a card that has begun its turn

// The part becomes a child of the card, so it slides and turns with it. A missing picture is
// logged and leaves the other parts in place.
Sprite* addPart(Sprite* card, const std::string& frame, Vec2 position, float rotation = 0) {
    Sprite* part = Sprite::createWithSpriteFrameName(frame);
    if (!part) {
        log("card part %s missing", frame.c_str());
        return nullptr;
    }
    part->setPosition(position);
    part->setRotation(rotation);
    card->addChild(part);
    return part;
}

// A missing picture counts as zero by zero, so createCard can still work out the places of the
// other parts.
Size sizeOf(const std::string& frame) {
    Sprite* probe = Sprite::createWithSpriteFrameName(frame);
    return probe ? probe->getContentSize() : Size();
}

// Any target other than the two hands means the dealer, as in handOf and getHand.
int totalTag(int target) {
    if (target == blackjack::kHand1) return kTagHand1Total;
    if (target == blackjack::kHand2) return kTagHand2Total;
    return kTagDealerTotal;
}

}  // namespace

// Falls back to a plain 48 by 68 rectangle, so hitCard can measure and move the card without a
// null check.
Sprite* BlackjackScene::createCardBack() {
    if (Sprite* card = Sprite::createWithSpriteFrameName(kBackFrame)) return card;
    log("card picture %s missing", kBackFrame);
    Sprite* card = Sprite::create();
    card->setTextureRect(Rect(0, 0, kMissingCardSize.width, kMissingCardSize.height));
    return card;
}

// Returns the live hand, not a copy; the draws append their ranks through it.
blackjack::Hand& BlackjackScene::handOf(int target) {
    if (target == blackjack::kHand1) return playerHand1;
    if (target == blackjack::kHand2) return playerHand2;
    return dealerHand;
}

const blackjack::Hand& BlackjackScene::getHand(int target) const {
    if (target == blackjack::kHand1) return playerHand1;
    if (target == blackjack::kHand2) return playerHand2;
    return dealerHand;
}

// Slides a new card in from the right. A face-up card is then turned, drawn and judged by
// checkCard, which may call back here for the next one. A face-down card only takes its place: it
// is counted and tagged, but has no suit or rank yet and is not in the hand.
void BlackjackScene::hitCard(int target, bool faceUp) {
    playEffect(kDealSound);
    Node* table = getTable();
    if (!table) return;
    Sprite* card = createCardBack();
    const Size area = table->getContentSize();
    const Size own = card->getContentSize();

    int n = 0;
    Vec2 row;
    if (target == blackjack::kHand1 || target == blackjack::kHand2) {
        // Raised before use, so the first card is number 1. The count includes face-down cards and
        // can therefore be ahead of the number of ranks in the hand.
        n = ++(target == blackjack::kHand1 ? hand1CardCount : hand2CardCount);
        const int frameTag = target == blackjack::kHand1 ? kTagHand1Frame : kTagHand2Frame;
        if (const Node* frame = table->getChildByTag(frameTag))
            row = frame->getPosition();
        else
            row = {area.width * (target == blackjack::kHand1 ? 0.25f : 0.75f), area.height / 2};
    } else {
        n = ++dealerCardCount;
        row = {area.width / 2, area.height / 2 + own.height};
    }
    // Each earlier card gives way by one shift to the left while the new one stops n - 1 shifts
    // right of the row's centre, which keeps the row centred. With cards 48 wide the shift is 8:
    // around centre 100 the first card stands at 100, two cards at 92 and 108, three at 84, 100
    // and 116.
    for (int earlier = 1; earlier < n; ++earlier)
        if (Node* previous = table->getChildByTag(blackjack::cardTag(target, earlier)))
            previous->runAction(
                MoveBy::create(kCardMoveSeconds, {-blackjack::cardShift(own.width), 0}));

    // Half a width beyond the table's right edge, so the card starts fully outside it.
    card->setPosition(area.width + own.width / 2, row.y);
    table->addChild(card, blackjack::cardZOrder(n), blackjack::cardTag(target, n));
    const Vec2 rest(blackjack::cardTargetX(row.x, n, own.width), row.y);
    // The card keeps its back up until openPlayerFirstCard or openDealerCard finds it by its tag
    // and draws it.
    if (!faceUp) {
        card->runAction(MoveTo::create(kCardMoveSeconds, rest));
        return;
    }
    // Runs inside turnCard at the edge-on moment, so neither the hand nor its total gives the card
    // away during the slide. The rank is appended after the draw, which therefore sees the
    // dealer's hand without the new card.
    auto draw = [this, target] {
        const blackjack::Card drawn =
            blackjack::drawFaceUpCard(usedCards, target, floor, dealerHand);
        handOf(target).push_back(drawn.rank);
        return drawn;
    };
    card->runAction(Sequence::create(
        MoveTo::create(kCardMoveSeconds, rest), CallFunc::create([this, card, target, draw] {
            turnCard(card, draw, false, [this, target] { checkCard(target); });
        })));
}

// Turns the card in two halves of 0.25 seconds and calls draw between them, when the card is
// edge-on and the change of picture cannot be seen. The callback then runs after the second half
// and may be empty. With soundFirst the sound starts with the turn, otherwise at the middle.
void BlackjackScene::turnCard(Sprite* card, std::function<blackjack::Card()> draw, bool soundFirst,
                              std::function<void()> then) {
    // Marked at the start, not the end, so that openPlayerFirstCard skips a card that is still
    // turning and does not draw for it twice.
    card->setName(kTurnedName);
    if (soundFirst) playEffect(kTurnSound);
    auto lay = CallFunc::create([this, card, soundFirst, draw = std::move(draw)] {
        if (!soundFirst) playEffect(kTurnSound);
        const blackjack::Card drawn = draw();
        // The face picture comes before its parts, because createCard places them by the card's
        // current size.
        card->setSpriteFrame(kFaceFrame);
        createCard(card, drawn.suit, drawn.rank);
        // The first half ends at 90 degrees. Jumping to -90 lets the second half end at 0; going
        // on from 90 would end at 180 and show the face mirrored.
        card->setRotationY(-kTurnDegrees);
    });
    auto done = CallFunc::create([then = std::move(then)] {
        if (then) then();
    });
    card->runAction(Sequence::create(RotateYBy::create(kCardTurnSeconds, kTurnDegrees), lay,
                                     RotateYBy::create(kCardTurnSeconds, kTurnDegrees), done));
}

// Adds the parts to whatever the card already holds, so it should run once for a card.
void BlackjackScene::createCard(Sprite* card, int suit, int rank) {
    if (!card) return;
    const blackjack::CardFaceFrames frames = blackjack::cardFaceFrames(suit, rank);
    const Size c = card->getContentSize();
    const Size numeral = sizeOf(frames.numeral);
    const Size mark = sizeOf(frames.smallMark);
    const Size picture = sizeOf(frames.centrePicture);
    const Size large = sizeOf(frames.largeMark);

    // On a card 48 by 68 with a numeral 10 by 14, this is (5, 59): flush with the left edge and 2
    // below the top.
    const Vec2 corner(numeral.width / 2, c.height - numeral.height / 2 - kNumeralMargin);
    addPart(card, frames.numeral, corner);
    addPart(card, frames.smallMark,
            {corner.x, corner.y - numeral.height / 2 - mark.height / 2 - kMarkGap});
    // The picture stands on the card's middle line and the large mark hangs below it, so the two
    // meet there without overlapping.
    addPart(card, frames.centrePicture, {c.width / 2, c.height / 2 + picture.height / 2});
    addPart(card, frames.largeMark, {c.width / 2, c.height / 2 - large.height / 2});
    // The first corner mirrored through the card's centre: (5, 59) on a 48 by 68 card becomes (43,
    // 9). The half turn makes it read from the other side.
    const Vec2 opposite(c.width - numeral.width / 2, numeral.height / 2 + kNumeralMargin);
    addPart(card, frames.numeral, opposite, 180);
    addPart(card, frames.smallMark,
            {opposite.x, opposite.y + numeral.height / 2 + mark.height / 2 - kMarkGap}, 180);
}

// Gathers the round's state, lets the free function of the same name judge it, and carries out the
// answer. A step that deals or opens a card comes back here once that card is turned, so the round
// runs on by itself until the step is None or Settle.
void BlackjackScene::checkCard(int target) {
    Node* table = getTable();
    if (!table) return;
    blackjack::RoundState round;
    round.hand1 = playerHand1;
    round.hand2 = playerHand2;
    round.dealer = dealerHand;
    round.chosenHand = chosenHand;
    round.initialDeal = initialDeal;
    round.currentBet = currentBet;
    const blackjack::CardJudgement judgement = blackjack::checkCard(target, round);

    showTotal(target);
    // Portrait 0 means that the present picture stays.
    if (judgement.portrait != 0) changeOyajiWipe(judgement.portrait);
    if (judgement.cutIn) playCutIn(table, kCutInFrame, 0);

    switch (judgement.next.kind) {
        case blackjack::NextStep::HitCard:
            hitCard(judgement.next.target, true);
            break;
        case blackjack::NextStep::OpenDealerCard:
            openDealerCard();
            break;
        case blackjack::NextStep::Settle:
            settleRound(judgement);
            break;
        case blackjack::NextStep::None:
            break;
    }
    // Only ever switched on here; a judgement without it leaves the flag as it was.
    if (judgement.playerTurn) playerTurn = true;
}

// Reads the hand as it is now, so it must run after the rank has been appended. Without the table
// or the label nothing happens.
void BlackjackScene::showTotal(int target) {
    Node* table = getTable();
    if (auto* total =
            table ? dynamic_cast<Label*>(table->getChildByTag(totalTag(target))) : nullptr)
        total->setString(blackjack::totalLabelText(texts, handOf(target)));
}

// Picks what follows the round and starts it after kSettleDelaySeconds. A win is not paid here:
// its amount goes on to the double-up question.
void BlackjackScene::settleRound(const blackjack::CardJudgement& judgement) {
    std::function<void()> next;
    switch (judgement.settlement) {
        case blackjack::BlackjackSettlement::Win:
            // Copied into the callback, because the judgement is a local of checkCard and is gone
            // when the delay ends.
            next = [this, amount = judgement.amount] { showDoubleUpConfirm(amount); };
            break;
        case blackjack::BlackjackSettlement::Lose:
            next = [this] { showResult(int(blackjack::BlackjackResultCode::Lost), 0); };
            break;
        case blackjack::BlackjackSettlement::Push:
            // The bet was taken by payBet, so a push of 100 gives back 100. It does not wait for
            // the delay, and the result is shown with an amount of 0.
            Util::addMoney(currentBet);  // the bet goes back at once
            next = [this] { showResult(int(blackjack::BlackjackResultCode::Push), 0); };
            break;
        case blackjack::BlackjackSettlement::None:
            return;
    }
    runAction(Sequence::create(DelayTime::create(blackjack::kSettleDelaySeconds),
                               CallFunc::create(std::move(next))));
}

// The delay holds back both the sound and the slide. On a table 320 wide a picture 320 wide starts
// at x 640, rests at 160 for a second, leaves to -320 and removes itself.
void BlackjackScene::playCutIn(Node* table, const std::string& frame, float delay) {
    Sprite* cutIn = Sprite::createWithSpriteFrameName(frame);
    if (!cutIn) return;
    const Size area = table->getContentSize();
    const float width = cutIn->getContentSize().width;
    const float y = area.height / 2;
    cutIn->setPosition(area.width + width, y);
    // The n-th card has z-order n + 3, so the cut-in lies above the cards up to the seventh, which
    // has 10.
    table->addChild(cutIn, kCutInZ);
    cutIn->runAction(Sequence::create(
        DelayTime::create(delay), CallFunc::create([] { playEffect(kCutInSound); }),
        EaseBackInOut::create(MoveTo::create(kCutInSlideSeconds, {width / 2, y})),
        DelayTime::create(kCutInStaySeconds),
        EaseBackInOut::create(MoveTo::create(kCutInSlideSeconds, {-width, y})),
        RemoveSelf::create()));
}

// Turns the first card of both hands at the same time. A hand whose card is missing or has already
// begun its turn is passed over, so a repeated call does no harm to the hands.
void BlackjackScene::openPlayerFirstCard() {
    log("call openPlayerFirstCard");
    Node* table = getTable();
    if (!table) return;
    for (int target : {blackjack::kHand1, blackjack::kHand2}) {
        auto* card = dynamic_cast<Sprite*>(table->getChildByTag(blackjack::cardTag(target, 1)));
        if (!card || card->getName() == kTurnedName) continue;
        turnCard(
            card,
            [this, target] {
                // Unlike the draws in hitCard, this one takes the active item and its remaining
                // rounds into account.
                const blackjack::Card drawn =
                    blackjack::drawFirstCard(usedCards, target, activeItem, itemRoundsLeft);
                // Ranks stand in the order of turning, so a first card opened late comes after
                // cards already turned.
                handOf(target).push_back(drawn.rank);
                // Only the total is refreshed afterwards; opening these cards does not lead to a
                // judgement.
                return drawn;
            },
            true, [this, target] { showTotal(target); });
    }
}

// The hole card's suit and rank are settled only now. Its rank joins the dealer's hand at the
// middle of the turn, so the judgement that follows counts it. Without the card nothing is drawn
// and the round does not move on from here.
void BlackjackScene::openDealerCard() {
    log("call openDealerCard");
    Node* table = getTable();
    auto* card =
        table ? dynamic_cast<Sprite*>(table->getChildByTag(blackjack::kHoleCardTag)) : nullptr;
    if (!card) return;
    turnCard(
        card,
        [this] {
            const blackjack::Card drawn = blackjack::drawHoleCard(usedCards);
            dealerHand.push_back(drawn.rank);
            return drawn;
        },
        true, [this] { checkCard(blackjack::kDealer); });
}
