// The work scene's shift: the start panel, the running or finished shift with its timer,
// the taps on the wife, the quick end for gold wings, the item-5 question and the pay-out.
#include "economy/ItemNo.h"
#include "economy/WorkKeys.h"
#include "economy/WorkRules.h"
#include "economy/WorkScene.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/label/Label.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "room/RoomScene.h"
#include "state/GameIds.h"
#include "state/ItemData.h"
#include "state/Util.h"
#include "state/WorkData.h"
#include "ui/BarParts.h"
#include "ui/GoldWingAskLayer.h"
#include "ui/PopupPanel.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

// Frame names here are looked up as sprite frames, except the wife's pictures, which showWork
// loads as files of their own. Her name takes the shift's level and then picture 1 or 2, so level
// 3 gives "level3_jobwife_1.png" and "level3_jobwife_2.png".
constexpr const char* kStartBackingFrame = "menuuebg.png";
constexpr const char* kStartButton = "button3.png";
constexpr const char* kArrowFrame = "arrow_up.png";
constexpr const char* kWifeFormat = "level%d_jobwife_%d.png";
constexpr const char* kQuickEndButton = "button18.png";
constexpr const char* kYesButton = "button1.png";
constexpr const char* kNoButton = "button2.png";
constexpr const char* kOkButton = "button4.png";
constexpr const char* kWingIcon = "icon_gold.png";
constexpr const char* kBubbleFrame = "job_fukidasi.png";
// The stored end time of the shift. A tap on the wife lowers this value directly, so the key has
// to stay the one the remaining time is worked out from.
constexpr const char* kEndTimeKey = "work_end_time";
// Opacities run from 0 to 255, so 100 leaves the background at about 39 percent and 150 leaves the
// start panel's backing at about 59 percent.
constexpr uint8_t kDimmedBackground = 100;
constexpr uint8_t kStartBackingOpacity = 150;
constexpr float kStartBackingInset = 20;
constexpr float kStartBackingHeightScale = 2;
constexpr float kStartMainFontSize = 18;
constexpr float kStartSecondFontSize = 16;
constexpr float kTextTopInset = 10;       // a panel's first text under its top edge
constexpr float kArrowBlinkDelay = 1.0f;  // the arrows appear after this
constexpr float kArrowBlinkHalf = 0.5f;   // each fade of their blink
constexpr float kWifeFrameSeconds = 0.75f;
constexpr float kQuickEndLift = 10;  // the quick-end button's lower edge over the backing's
constexpr float kTutorial20Delay = 3.0f;
constexpr float kQuickEndWidthScale = 1.5f;
constexpr float kQuickEndHeightScale = 1.0f;
constexpr float kItemWidthScale = 1.5f;
constexpr float kItemHeightScale = 1.4f;
constexpr float kPayWidthScale = 1.2f;
constexpr float kPayHeightScale = 1.0f;
constexpr float kPopupFontSize = 16;
constexpr float kCrossFontSize = 14;
constexpr float kNameFontSize = 18;
constexpr float kCountFontSize = 18;
constexpr float kYesNoGapQuickEnd = 10;
constexpr float kYesNoGapItem = 20;
constexpr float kPopupGap = 8;     // between stacked parts of a popup
constexpr float kButtonLift = 10;  // a popup's buttons over its lower edge
constexpr float kBubbleFontSize = 15;
constexpr float kBubbleSeconds = 2.0f;
// The tap bubble's six spots lie around a point at this share of the background's height. The two
// divisors turn the bubble's own size into its sideways and vertical offset, so the spread follows
// the picture.
constexpr float kBubbleBaseHeightShare = 3.0f / 8;
constexpr float kBubbleDxDivisor = 1.9f;
constexpr float kBubbleDyDivisor = 1.5f;
constexpr int kBubbleSpots = 6;
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

// The shift of a number as a record owned here.
struct ShiftRecord {
    // Takes over the one reference the lookup handed out and gives it back when the scope ends, so
    // every early return below releases it. The record may be null: test it before using the arrow
    // operator.
    explicit ShiftRecord(WorkData* data) : data(data) {}
    ~ShiftRecord() {
        if (data) data->release();
    }
    // A copy would release the same record a second time, so copying is ruled out.
    ShiftRecord(const ShiftRecord&) = delete;
    ShiftRecord& operator=(const ShiftRecord&) = delete;
    WorkData* operator->() const { return data; }
    explicit operator bool() const { return data != nullptr; }
    WorkData* data;
};

// The result can be null. Callers that position or align the label check it first.
Label* textLabel(const std::string& text, float size, const Color4B& color) {
    return BarParts::create(text, size, color);
}

// Yes and no side by side at the panel's bottom.
void addYesNo(Node* panel, float gap, const MenuItem::Callback& yes, const MenuItem::Callback& no) {
    // Both buttons are made before either is used: a question with only one possible answer is
    // never shown. The menu is centred on the panel and its height comes from the yes button, so a
    // button 40 high has its centre at 10 + 20 = 30.
    MenuItemSprite* y = TintedButton::create(kYesButton, yes);
    MenuItemSprite* n = TintedButton::create(kNoButton, no);
    if (!y || !n) {
        log("work popup buttons missing");
        return;
    }
    Menu* menu = Menu::create(y, n);
    menu->alignItemsHorizontallyWithPadding(gap);
    menu->setPosition(panel->getContentSize().width / 2,
                      kButtonLift + y->getContentSize().height / 2);
    panel->addChild(menu);
}

// The blinking arrow under the start button's image.
void hangArrow(Node* image) {
    // The arrow is a child of the image and sits just below its lower edge, so it moves and
    // vanishes with that image. It stays hidden for the first second.
    Sprite* arrow = Sprite::createWithSpriteFrameName(kArrowFrame);
    if (!arrow) return;
    arrow->setPosition(image->getContentSize().width / 2, -arrow->getContentSize().height / 2);
    arrow->setVisible(false);
    image->addChild(arrow);
    arrow->runAction(Sequence::create(
        DelayTime::create(kArrowBlinkDelay), Show::create(), CallFunc::create([arrow] {
            // The blink has no end and so no length a sequence could wait for; it is started from
            // a callback as the last step instead. One blink takes a second, half fading out and
            // half fading in. The arrow runs the action itself, so the captured pointer lives as
            // long as the callback can fire.
            arrow->runAction(RepeatForever::create(Sequence::create(
                FadeOut::create(kArrowBlinkHalf), FadeIn::create(kArrowBlinkHalf))));
        })));
}

}  // namespace

// --- Start panel ----------------------------------------------------------------------

void WorkScene::showWorkTimeSetting() {
    // The shift is found before anything is drawn, so a level without one leaves the background
    // undimmed and no half-built panel behind.
    Node* bg = background();
    if (!bg) return;
    const int level = Util::getLevel();
    ShiftRecord shift(Util::getWorkDataByLevel(level));
    if (!shift) {
        log("no shift for level %d", level);
        return;
    }
    bg->setOpacity(kDimmedBackground);
    NineSliceSprite* backing = NineSliceSprite::createWithSpriteFrameName(kStartBackingFrame);
    if (!backing) return;
    const Size visible = Director::getInstance()->getVisibleSize();
    // The width follows the screen and the height follows the picture: on a visible width of 320
    // the backing is 300 wide and twice its original height.
    backing->setContentSize({visible.width - kStartBackingInset,
                             backing->getOriginalSize().height * kStartBackingHeightScale});
    backing->setOpacity(kStartBackingOpacity);
    backing->setPosition(bg->getContentSize().width / 2, bg->getContentSize().height / 2);
    bg->addChild(backing, kTimeBackingZ);
    const Size b = backing->getContentSize();

    // The text names the single pay. Doubling is decided only at the pay-out, so no promise of it
    // is made here.
    const std::string main =
        Util::formatText(texts.get(WorkTextKey::kStartMain), shift->getName(), shift->getMin(),
                         Util::formatNumber(WorkRules::pay(level, false)));
    if (Label* text = textLabel(main, kStartMainFontSize, kBlack)) {
        text->setAlignment(TextHAlignment::CENTER);
        text->setPosition(b.width / 2,
                          b.height - kTextTopInset - text->getContentSize().height / 2);
        Util::colorBracketedPart(text);
        backing->addChild(text, kTimeLabelZ);
    }
    if (Label* text =
            textLabel(texts.get(WorkTextKey::kStartSecond), kStartSecondFontSize, kBlack)) {
        text->setPosition(b.width / 2, b.height / 2);
        backing->addChild(text, kTimeLabelZ);
    }
    MenuItemSprite* start = TintedButton::create(kStartButton, [this](Ref*) { onStartPressed(); });
    if (start) {
        Menu* menu = Menu::create(start);
        // Height 0 is the backing's lower edge, so the button is centred on that edge and its
        // lower half hangs out of the panel.
        menu->setPosition(b.width / 2, 0);
        backing->addChild(menu, kTimeLabelZ);
    }
    // The flag is only read here and is set in onStartPressed, together with the shift. The
    // tutorial therefore comes back on each build of this panel until a shift has really been
    // started.
    if (Util::getUserDefaultInt("tutorial19") == 0) {
        showTutorial("tutorial19");
        if (start) {
            // Each of the button's two images gets its own arrow, so the hint does not disappear
            // while the button is held down.
            hangArrow(start->getNormalImage());
            hangArrow(start->getSelectedImage());
        }
    }
}

void WorkScene::onStartPressed() {
    // A number other than 0 means a shift is already booked. A second tap that arrives before the
    // scene is replaced ends here and cannot restart the clock.
    if (Util::getCurrentWorkNo() != 0) return;
    if (timeCheckPending) {
        showPopup(texts.get(WorkTextKey::kErrorTitle), errorText);
        return;
    }
    // The shift is looked up afresh by the current level instead of being carried over from the
    // panel.
    ShiftRecord shift(Util::getWorkDataByLevel(Util::getLevel()));
    if (!shift) return;
    Scene* next = nullptr;
    // The shift and its action are one group. The new scene and its status bar are built
    // inside it, before the action is counted.
    if (!Util::transaction([&] {
            if (Util::getUserDefaultInt("tutorial19") == 0)
                Util::setUserDefaultInt("tutorial19", 1);
            Util::setCurrentWorkNo(shift->getNo());
            // The length is handed over in seconds, while the record holds minutes: a shift of 30
            // minutes passes 1800.
            Util::setWorkEndTime(shift->getMin() * 60);
            next = WorkScene::createScene();
            Util::doAction();
        })) {
        log("shift %d not started: not saved", shift->getNo());
        return;
    }
    // The replacement waits until the group is saved. After a failed save the player stays on the
    // start panel and can press again.
    replaceWith(next);
}

// --- Running or finished shift --------------------------------------------------------

void WorkScene::showWork() {
    // Draws the shift from stored state alone: the work number gives the record and the end time
    // gives the seconds left. Nothing is carried over from the start panel, so the same path
    // serves a shift just started, one come back to, and one that ended while the player was away.
    ShiftRecord shift(Util::getWorkData(Util::getCurrentWorkNo()));
    if (!shift) return;
    const int remaining = Util::getCurrentWorkRemainSec();
    Node* bg = background();
    if (!bg) return;
    if (Node* titleBar = bg->getChildByTag(WorkNodeTag::kTitleBar)) titleBar->setVisible(false);

    const int level = shift->getLevel();
    char first[48], second[48];
    // Two pictures make up the loop, each shown for 0.75 seconds. The first also serves as the
    // sprite's starting picture, and when it cannot be loaded the shift goes on without the wife
    // and without taps.
    std::snprintf(first, sizeof first, kWifeFormat, level, 1);
    std::snprintf(second, sizeof second, kWifeFormat, level, 2);
    if (Sprite* wife = Sprite::create(first)) {
        Animation* animation = Animation::create();
        animation->addSpriteFrameWithFile(first);
        animation->addSpriteFrameWithFile(second);
        animation->setDelayPerUnit(kWifeFrameSeconds);
        animation->setRestoreOriginalFrame(true);
        if (Animate* animate = Animate::create(animation))
            wife->runAction(RepeatForever::create(animate));
        wife->setPosition(bg->getContentSize().width / 2, bg->getContentSize().height / 2);
        // The tag is how onWifeTapped finds her again; no pointer is kept, so a rebuilt background
        // cannot leave a stale one.
        bg->addChild(wife, kWifeZ, WorkNodeTag::kWife);
    } else {
        log("wife picture %s missing", first);
    }

    const int total = shift->getMin() * 60;
    char top[160];
    // The head line holds name, single pay and length. The buffer limits it to 159 bytes and a
    // longer line is cut off.
    std::snprintf(top, sizeof top, "%s(¥%s/%d%s)", shift->getName().c_str(),
                  Util::formatNumber(WorkRules::pay(level, false)).c_str(), shift->getMin(),
                  texts.get(WorkTextKey::kLengthUnit).c_str());
    // This has to come before the lookups below: the remaining-time label and the backing are
    // fetched by tag from the background, and both belong to the time panel.
    buildTimePanel(top, total, remaining, [this] { onEndPressed(); });

    if (remaining > 0) {
        // The label is filled at once because the first tick comes only after a second.
        if (auto* remain = dynamic_cast<Label*>(bg->getChildByTag(WorkNodeTag::kRemainLabel)))
            remain->setString(getRemainString(remaining));
        schedule([this](float dt) { updateWorkTime(dt); }, kWorkTimerKey, kWorkTimerSeconds);
        MenuItemSprite* quick = TintedButton::create(kQuickEndButton, [this](Ref*) {
            BarParts::playPressSound();
            showConfirmQuickEnd();
        });
        Node* backing = bg->getChildByTag(WorkNodeTag::kTimeBacking);
        if (quick && backing) {
            Menu* menu = Menu::create(quick);
            // The button is placed from the backing's lower edge. With the backing centred at 100
            // and 60 high, that edge is at 70, and a button 40 high gets its centre at 70 + 10 +
            // 20 = 100.
            const float backingBottom =
                backing->getPositionY() - backing->getContentSize().height / 2;
            menu->setPosition(bg->getContentSize().width / 2,
                              backingBottom + kQuickEndLift + quick->getContentSize().height / 2);
            bg->addChild(menu, kTimeLabelZ, WorkNodeTag::kQuickEndMenu);
        }
        // The second tutorial needs the first to have been seen in an earlier build. While
        // tutorial20 is unseen this test fails and the delayed one below is queued instead, so one
        // build never shows both.
        if (Util::getUserDefaultInt("tutorial20") != 0 &&
            Util::getUserDefaultInt("tutorial30") == 0) {
            showTutorial("tutorial30");
            Util::setOnlyButton(ButtonId::kAll);
            Util::setUserDefaultInt("tutorial30", 1);
        }
    } else {
        showTimePanelFinished(WorkTextKey::kShiftOver);
    }

    if (Util::getUserDefaultInt("tutorial20") == 0) {
        // The flag is written only when the tutorial really appears. Leaving the scene within the
        // three seconds drops the action with the layer, and the tutorial gets another chance next
        // time.
        runAction(Sequence::create(DelayTime::create(kTutorial20Delay), CallFunc::create([this] {
                                       if (!background()) return;
                                       showTutorial("tutorial20");
                                       Util::setOnlyButton(ButtonId::kAll);
                                       Util::setUserDefaultInt("tutorial20", 1);
                                   })));
    }
}

// Reads the seconds left anew on each call and ignores the elapsed time it is given, so a late or
// skipped tick cannot make the display drift. That also lets a tap call it between ticks. Once the
// panel reports the finished state, the quick end is hidden and the timer stops itself.
void WorkScene::updateWorkTime(float) {
    ShiftRecord shift(Util::getWorkData(Util::getCurrentWorkNo()));
    if (!shift) return;
    if (!updateTimePanel(shift->getMin() * 60, Util::getCurrentWorkRemainSec(),
                         WorkTextKey::kShiftOver))
        return;
    if (Node* bg = background())
        if (Node* quick = bg->getChildByTag(WorkNodeTag::kQuickEndMenu)) quick->setVisible(false);
    unschedule(kWorkTimerKey);
}

// The way to the pay-out. Owning at least one of the item puts a question in between, and both of
// its answers lead on to showWorkEnd; without the item the pay-out opens directly.
void WorkScene::onEndPressed() {
    BarParts::playPressSound();
    if (Util::getUserItemNum(ItemNo::kWorkBento) > 0) {
        showConfirmItemUse();
    } else {
        showWorkEnd();
    }
}

// --- Taps on the wife -----------------------------------------------------------------

void WorkScene::onWifeTapped(Touch* touch) {
    Node* bg = background();
    Node* wife = bg ? bg->getChildByTag(WorkNodeTag::kWife) : nullptr;
    if (!wife || Util::getCurrentWorkRemainSec() <= 0) return;
    // The bounding box is given in the space of the wife's parent, the background, so the touch
    // has to be converted to that same space before the two are compared.
    if (!wife->getBoundingBox().containsPoint(bg->convertToNodeSpace(touch->getLocation()))) return;
    KeyValueStore* store = KeyValueStore::getInstance();
    const int end = store->getIntegerForKey(kEndTimeKey, 0);
    // A missing entry reads as 0 and is left alone, so a tap cannot push it below zero. Moving the
    // end time forward, not a separate counter, shortens the shift for good: the saving also holds
    // after the scene is left.
    if (end > 0) {
        store->setIntegerForKey(kEndTimeKey, end - WorkRules::kSecondsPerTap);
        store->flush();
    }
    // Redraws at once instead of waiting up to a second for the timer. If this tap used up the
    // last of the time, the same call shows the finished state and stops the timer.
    updateWorkTime(0);
    showTapBubble();
}

void WorkScene::showTapBubble() {
    Node* bg = background();
    if (!bg) return;
    Sprite* bubble = Sprite::createWithSpriteFrameName(kBubbleFrame);
    if (!bubble) return;
    const Size s = bubble->getContentSize();
    const int key = Util::getRand(WorkTextKey::kTapLineFirst, WorkTextKey::kTapLineLast);
    if (Label* line = textLabel(texts.get(key), kBubbleFontSize, kBlack)) {
        line->setAlignment(TextHAlignment::CENTER);
        line->setPosition(s.width / 2, s.height / 2);
        bubble->addChild(line);
    }
    const Size b = bg->getContentSize();
    // For a bubble 190 wide and 90 high the offsets are 100 and 60. On a background 480 high the
    // middle point lies at 180, so spot 1 puts the bubble 100 left of centre at height 120, and
    // spot 5 puts it in the centre at 240.
    const float dx = s.width / kBubbleDxDivisor;
    const float dy = s.height / kBubbleDyDivisor;
    // Spots 1 to 6: lower left, upper left, lower right, upper right, above, below.
    static constexpr int kSideOfSpot[kBubbleSpots] = {-1, -1, 1, 1, 0, 0};
    static constexpr int kRiseOfSpot[kBubbleSpots] = {-1, 1, -1, 1, 1, -1};
    const int spot = Util::getRand(1, kBubbleSpots) - 1;
    bubble->setPosition(b.width / 2 + kSideOfSpot[spot] * dx,
                        b.height * kBubbleBaseHeightShare + kRiseOfSpot[spot] * dy);
    // Each tap adds a bubble of its own, and quick taps can show several at once. Each one removes
    // itself after its two seconds, so none has to be looked up and cleared.
    bg->addChild(bubble, kBubbleZ, WorkNodeTag::kTapBubble);
    bubble->runAction(Sequence::create(DelayTime::create(kBubbleSeconds), RemoveSelf::create()));
}

// --- Quick end ------------------------------------------------------------------------

void WorkScene::showConfirmQuickEnd() {
    Node* bg = background();
    if (!bg) return;
    // The price is fixed when the question opens and captured by the yes button. The player pays
    // the number on the panel, even if the time left has shrunk since.
    const int cost = WorkRules::quickEndCost(Util::getCurrentWorkRemainSec());
    Node* panel = openPopup(bg, kQuickEndWidthScale, kQuickEndHeightScale);
    if (!panel) return;
    // The panel sits inside the dimmer, and closing takes the dimmer, so the buttons capture that
    // node.
    Node* dimmer = panel->getParent();
    const Size p = panel->getContentSize();
    PopupPanel::addBelow(panel,
                         textLabel(texts.get(WorkTextKey::kQuickEndUpper), kPopupFontSize, kBlack),
                         p.width / 2, p.height - kTextTopInset);
    // The lower text hangs under the price row. Without the cross there is no row, and the panel's
    // middle stands in for its lower edge.
    float rowBottom = p.height / 2;
    Label* cross = textLabel("X", kCrossFontSize, kBlack);
    if (cross) {
        cross->setPosition(p.width / 2, p.height / 2);
        panel->addChild(cross);
        rowBottom = p.height / 2 - cross->getContentSize().height / 2;
        if (Sprite* icon = Sprite::createWithSpriteFrameName(kWingIcon)) {
            // Icon and price keep half a cross width of space on either side. On a panel 300 wide
            // with a cross of 10, an icon of 30 has its centre at 150 - 10 - 15 = 125 and ends at
            // 140, five short of the cross.
            icon->setPosition(
                p.width / 2 - cross->getContentSize().width - icon->getContentSize().width / 2,
                p.height / 2);
            panel->addChild(icon);
        }
        if (Label* price = textLabel(std::to_string(cost), kPopupFontSize, kBlue)) {
            price->setPosition(
                p.width / 2 + cross->getContentSize().width + price->getContentSize().width / 2,
                p.height / 2);
            panel->addChild(price);
        }
    }
    PopupPanel::addBelow(panel,
                         textLabel(texts.get(WorkTextKey::kQuickEndLower), kPopupFontSize, kBlack),
                         p.width / 2, rowBottom - kPopupGap);

    addYesNo(
        panel, kYesNoGapQuickEnd,
        [this, dimmer, cost](Ref* sender) {
            BarParts::playPressSound();
            // A shift that ended while the question was open costs nothing.
            if (Util::getCurrentWorkRemainSec() < 1) {
                closePopup(dimmer);
                return;
            }
            const int gold = Util::getGoldWing();
            if (gold < cost) {
                // The question stays open under the offer, so the player can press yes again after
                // getting more wings.
                showBuyWing();
                return;
            }
            // Price and end time are saved as one group: no wings are lost without the shift
            // ending, and it does not end unpaid. With 5 wings and a price of 3, 2 remain. The
            // time panel is not touched here; the running timer finds no time left on its next
            // tick and switches to the finished state.
            if (!Util::transaction([&] {
                    Util::setGoldWing(gold - cost);
                    Util::setWorkEndTime(0);
                }))
                return;
            // The popup takes a moment to slide away, and a second press in that time must not run
            // the purchase again.
            static_cast<MenuItem*>(sender)->setEnabled(false);
            closePopup(dimmer);
        },
        [this, dimmer](Ref*) {
            BarParts::playPressSound();
            closePopup(dimmer);
        });
}

void WorkScene::showBuyWing() {
    // The tag allows one offer at a time, so repeated presses on yes do not stack layers.
    if (getChildByTag(WorkNodeTag::kGoldWingAsk)) return;
    GoldWingAskLayer* offer = GoldWingAskLayer::create();
    if (!offer) return;
    const Size visible = Director::getInstance()->getVisibleSize();
    offer->setPosition(visible.width / 2, visible.height / 2);
    addChild(offer, kGoldWingAskZ, WorkNodeTag::kGoldWingAsk);
}

// --- Item 5 and the pay-out -----------------------------------------------------------

void WorkScene::showConfirmItemUse() {
    ItemData* item = Util::getItemData(ItemNo::kWorkBento);
    if (!item) return;
    // The texts are copied out first, because the record is given back before the panel is built.
    const std::string name = item->getName();
    const std::string detail = item->getDetail();
    item->release();
    const int count = Util::getUserItemNum(ItemNo::kWorkBento);
    log("itemNo:%d   %s => %d個", ItemNo::kWorkBento, name.c_str(), count);

    Node* panel = openPopup(this, kItemWidthScale, kItemHeightScale);
    if (!panel) return;
    Node* dimmer = panel->getParent();
    const Size p = panel->getContentSize();
    // The running y is the lower edge of what has been stacked so far. If the name ends at 170 and
    // the picture is 60 high, the picture's centre goes to 170 - 8 - 30 = 132 and the next part
    // starts from 102. A missing picture leaves y unchanged, so the texts close up.
    float y = PopupPanel::addBelow(panel, textLabel(name, kNameFontSize, kBlue), p.width / 2,
                                   p.height - kTextTopInset);
    if (Sprite* picture =
            Sprite::createWithSpriteFrameName(ItemNo::pictureFrame(ItemNo::kWorkBento))) {
        const Size s = picture->getContentSize();
        picture->setPosition(p.width / 2, y - kPopupGap - s.height / 2);
        panel->addChild(picture);
        Label* cross = textLabel("x", kPopupFontSize, kBlack);
        Label* number = textLabel(Util::formatNumber(count), kCountFontSize, kBlack);
        if (cross && number) {
            cross->setPosition(s.width + cross->getContentSize().width, s.height / 2);
            number->setPosition(cross->getPositionX() + cross->getContentSize().width / 2 +
                                    number->getContentSize().width,
                                s.height / 2);
            picture->addChild(cross);
            picture->addChild(number);
        }
        y -= kPopupGap + s.height;
    }
    Label* detailLabel = textLabel(detail, kPopupFontSize, kBlack);
    if (detailLabel) detailLabel->setAlignment(TextHAlignment::CENTER);
    y = PopupPanel::addBelow(panel, detailLabel, p.width / 2, y - kPopupGap);
    PopupPanel::addBelow(panel,
                         textLabel(texts.get(WorkTextKey::kItemQuestion), kPopupFontSize, kBlue),
                         p.width / 2, y - kPopupGap);

    addYesNo(
        panel, kYesNoGapItem,
        [this, dimmer](Ref* sender) {
            BarParts::playPressSound();
            static_cast<MenuItem*>(sender)->setEnabled(false);
            // The flag has to be set before closing, since showWorkEnd reads it when the popup has
            // gone.
            itemUsed = true;  // given up with the pay it doubles, in its group
            closePopup(dimmer, [this] { showWorkEnd(); });
        },
        [this, dimmer](Ref*) {
            BarParts::playPressSound();
            // No leads to the same pay-out with the flag untouched, so the item is kept and the
            // single pay applies.
            closePopup(dimmer, [this] { showWorkEnd(); });
        });
}

void WorkScene::showWorkEnd() {
    Node* bg = background();
    if (!bg) return;
    // The record is loaded before the number is cleared and stays valid through this method, which
    // lets the pay and the failure log still use it.
    ShiftRecord shift(Util::getWorkData(Util::getCurrentWorkNo()));
    if (!shift) return;
    // The pay is booked as the popup opens, with the shift's end and the item that doubled
    // it in one group: the shift is paid once.
    const int pay = WorkRules::pay(shift->getLevel(), itemUsed);
    if (!Util::transaction([&] {
            if (itemUsed)
                Util::setUserItem(ItemNo::kWorkBento, Util::getUserItemNum(ItemNo::kWorkBento) - 1);
            Util::addMoney(pay);
            Util::setCurrentWorkNo(0);
        })) {
        log("pay of shift %d not saved", shift->getNo());
        return;
    }
    Node* panel = openPopup(bg, kPayWidthScale, kPayHeightScale);
    if (!panel) return;
    Node* dimmer = panel->getParent();

    const Size p = panel->getContentSize();
    if (Label* text =
            textLabel(Util::formatText(texts.get(WorkTextKey::kPayOut), Util::formatNumber(pay)),
                      kPopupFontSize, kBlue)) {
        text->setAlignment(TextHAlignment::CENTER);
        text->setPosition(p.width / 2, p.height / 2);
        panel->addChild(text);
    }
    MenuItemSprite* ok = TintedButton::create(kOkButton, [this, dimmer](Ref*) {
        BarParts::playPressSound();
        // The money is already booked by now, so this button only leads back to the room; closing
        // the game with the popup open loses nothing.
        closePopup(dimmer, [this] { replaceWith(RoomScene::createScene()); });
    });
    if (ok) {
        Menu* menu = Menu::create(ok);
        menu->setPosition(p.width / 2, kButtonLift + ok->getContentSize().height / 2);
        panel->addChild(menu);
    }
}
