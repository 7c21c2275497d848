/*
 * Runs a once-a-day scratch card whose prize is settled by the first scratch. When the stored day
 * has not passed, the layer shows the next-day notice instead of a card. Touch moves gather newly
 * scratched areas in order; the first triggers the draw, which saves the day and the prize, and
 * the later ones trade marks with untouched areas so that the drawn marks appear in order. Lifting
 * the finger after the last scratch leads to the result. The scratched order, the drawn marks and
 * the mark held by each area must stay in step.
 */
#include "room/ScratchCardLayer.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/label/Label.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "room/ScratchDraw.h"
#include "room/ScratchLayer.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/MessageLayer.h"
#include "ui/PopupSlide.h"
#include "ui/SwallowingListener.h"

using namespace engine;

namespace {

constexpr const char* kLastScratchDay = "last_scratch_day";
constexpr const char* kMarkFormat = "scratch_mark%d.png";
constexpr int kAreaZ = 1;
constexpr int kTutorialZ = 2;
constexpr int kTextRemaining = 1;
constexpr float kLabelFontSize = 16;
constexpr float kColumnInset = 20;  // outer columns pulled towards the middle

std::string markName(int mark) {
    return Util::formatText(kMarkFormat, mark);
}

}  // namespace

ScratchCardLayer* ScratchCardLayer::create() {
    return createAndInit<ScratchCardLayer>();
}

bool ScratchCardLayer::init() {
    if (!initWithColor(Color4B{0, 0, 0, kDimming})) return false;
    texts_ = Util::getText("scratchtext");
    // With the anchor in use and centred, placing the layer at the window's middle makes it cover
    // the window.
    setAnchorPositions(true);
    setAnchorPoint({0.5f, 0.5f});
    const int lastDay = KeyValueStore::getInstance()->getIntegerForKey(kLastScratchDay, 0);
    // Compared with "at least", not "equal": if the device's date is set back after a card, the
    // stored day lies ahead and no new card is given. A key never written reads as 0.
    if (lastDay >= Util::getDateInteger(0)) {
        showNextDay();
        return true;
    }
    buildCard();
    return true;
}

void ScratchCardLayer::buildCard() {
    resultShown_ = false;
    const Size win = Director::getInstance()->getWinSize();
    setContentSize(win);
    setPosition(win.width / 2, win.height / 2);
    TouchListener* listener = SwallowingListener::attach(this, [this](Touch*) { onTouchEnded(); });
    listener->onTouchMoved = [this](Touch*) { onTouchMoved(); };
    // A cancelled touch does nothing, so it cannot start the result as a lifted finger does.
    listener->onTouchCancelled = [](Touch*) {};

    if (Sprite* card = Sprite::create("scratch_card.png")) {
        card->setPosition(win.width / 2, win.height / 2);
        addChild(card, 0, kCardTag);
        addAreas(card);
        addRemainingLabel(card);
    }
    scheduleUpdate();
    if (Util::getUserDefaultInt(kTutorialName) == 0)
        runAction(Sequence::create(DelayTime::create(kTutorialDelaySeconds),
                                   CallFunc::create([this] { showTutorial(); })));
}

// Each area starts with the winning mark. The draw leaves the first scratched area as it is, so
// whichever one the player picks first shows that mark.
void ScratchCardLayer::addAreas(Node* card) {
    const Size size = card->getContentSize();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            ScratchLayer* area = ScratchLayer::create();
            if (!area) continue;
            area->setBackgroundImage(markName(ScratchDraw::kWinningMark));
            area->setAtari(true);
            const float h = area->getContentSize().height;
            // On a card 300 wide, column 0 stands at 150 - 100 + 20 = 70, column 1 at 150 and
            // column 2 at 230. The inset is zero for the middle column.
            const float x = size.width / 2 + float(column - 1) * size.width / 3 +
                            kColumnInset * float(1 - column);
            // On a card 200 high with areas 40 high, row 0 is at 100 and the next at 100 - 50 - 10
            // = 40.
            const float y = row == 0 ? size.height / 2 : size.height / 2 - size.height / 4 - h / 4;
            area->setPosition(x, y);
            const int tag = areaTag(row, column);
            card->addChild(area, kAreaZ, tag);
            // Kept in grid order, row by row; the draw hands out its marks in this order.
            areaTags_.push_back(tag);
            areaMarks_[tag] = ScratchDraw::kWinningMark;
        }
    }
}

void ScratchCardLayer::addRemainingLabel(Node* card) {
    Label* label = BarParts::create("", kLabelFontSize, BarParts::kWhite);
    if (!label) return;
    label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    addChild(label, 0, kLabelTag);
    // Filled before it is placed, because the position uses the label's height and the label was
    // created empty. With a card 200 high centred on 240 and a label 20 high, it lands at 360.
    updateRemainingLabel();
    label->setPosition(
        getContentSize().width / 2,
        card->getPositionY() + card->getContentSize().height / 2 + label->getContentSize().height);
}

void ScratchCardLayer::showTutorial() {
    MessageLayer* message = MessageLayer::create();
    if (!message) return;
    message->setTutorial(kTutorialName);
    addChild(message, kTutorialZ);
    const Size visible = Director::getInstance()->getVisibleSize();
    PopupSlide::slideIn(message, getContentSize().width / 2, visible.height / 2,
                        getContentSize().height);
}

// Null when the card or the area could not be made, so callers test the result.
ScratchLayer* ScratchCardLayer::area(int tag) const {
    Node* card = getChildByTag(kCardTag);
    return card ? dynamic_cast<ScratchLayer*>(card->getChildByTag(tag)) : nullptr;
}

void ScratchCardLayer::onTouchMoved() {
    if (!getChildByTag(kCardTag) || scratchedTags_.size() >= kScratches) return;
    // Remembers how many were known, so that only areas added by this move are handled below. A
    // single move can add more than one.
    const size_t before = scratchedTags_.size();
    for (int tag : areaTags_) {
        ScratchLayer* a = area(tag);
        if (a && a->getScratched() &&
            std::find(scratchedTags_.begin(), scratchedTags_.end(), tag) == scratchedTags_.end())
            scratchedTags_.push_back(tag);
    }
    if (scratchedTags_.size() == before) return;
    // Must come before the loop, which reads the drawn marks.
    if (before == 0) drawCard();
    // The first area has no drawn mark, so the indexes are one apart: the third area scratched,
    // index 2, takes drawn mark 1. Starting at 1 or later keeps the first area out.
    for (size_t i = std::max<size_t>(before, 1); i < scratchedTags_.size(); ++i)
        if (i - 1 < drawnMarks_.size()) showDrawnMark(scratchedTags_[i], drawnMarks_[i - 1]);
    if (scratchedTags_.size() == kScratches) {
        for (int tag : areaTags_)
            if (std::find(scratchedTags_.begin(), scratchedTags_.end(), tag) ==
                scratchedTags_.end())
                if (ScratchLayer* a = area(tag)) a->setDisableTouch();
    }
    updateRemainingLabel();
}

// Fixes the prize from the marks alone, before the player has chosen the other areas; later swaps
// move marks about but do not touch it.
void ScratchCardLayer::drawCard() {
    std::mt19937 generator = ScratchDraw::newGenerator();
    drawnMarks_ = ScratchDraw::drawMarks(generator);
    prize_ = ScratchDraw::wingsOf(drawnMarks_);
    size_t next = 0;
    // If the second area was scratched first, the first, third and fourth take drawn marks 0, 1
    // and 2. Areas beyond the end of the draw keep the winning mark.
    for (int tag : areaTags_)
        if (tag != scratchedTags_.front() && next < drawnMarks_.size())
            setMark(tag, drawnMarks_[next++]);
    // The day and the prize together: a restart neither forfeits the card nor draws another.
    if (!Util::transaction([this] {
            KeyValueStore* store = KeyValueStore::getInstance();
            store->setIntegerForKey(kLastScratchDay, Util::getDateInteger(0));
            store->flush();
            Util::addGoldWing(prize_);
        }))
        log("scratch card of %d wings not saved", prize_);
}

// Makes an area show the mark due to it by swapping with an area not yet scratched. If it holds
// mark 3 and 1 is due, an untouched area holding 1 receives 3, so the card keeps the same set of
// marks and nothing already revealed changes.
void ScratchCardLayer::showDrawnMark(int tag, int mark) {
    const int shown = areaMarks_[tag];
    if (shown == mark) return;
    for (int other : areaTags_) {
        if (areaMarks_[other] != mark ||
            std::find(scratchedTags_.begin(), scratchedTags_.end(), other) != scratchedTags_.end())
            continue;
        setMark(other, shown);
        setMark(tag, mark);
        return;
    }
}

// The picture, the winning flag and the recorded mark change together; the swap relies on the
// record matching what is shown. An area that already has the mark is left alone.
void ScratchCardLayer::setMark(int tag, int mark) {
    ScratchLayer* a = area(tag);
    if (!a || areaMarks_[tag] == mark) return;
    a->changeBackgroundImage(markName(mark));
    a->setAtari(mark == ScratchDraw::kWinningMark);
    areaMarks_[tag] = mark;
}

void ScratchCardLayer::updateRemainingLabel() {
    if (auto* label = dynamic_cast<Label*>(getChildByTag(kLabelTag)))
        label->setString(
            Util::formatText(texts_.get(kTextRemaining), int(kScratches - scratchedTags_.size())));
}

// Lifting the finger earlier in the game does nothing. When each chosen area is fully scratched
// the result comes at once; otherwise it waits, leaving the marks in view for a moment. An area
// that cannot be found does not hold it up.
void ScratchCardLayer::onTouchEnded() {
    if (scratchedTags_.size() < kScratches || !getChildByTag(kCardTag)) return;
    bool finished = true;
    for (int tag : scratchedTags_)
        if (ScratchLayer* a = area(tag); a && !a->getAllScratched()) finished = false;
    if (finished) {
        finishCard();
        return;
    }
    runAction(Sequence::create(DelayTime::create(kResultWaitSeconds),
                               CallFunc::create([this] { finishCard(); })));
}

// The per-frame update begun with the card is stopped before the result appears.
void ScratchCardLayer::finishCard() {
    unscheduleUpdate();
    showResult();
}
