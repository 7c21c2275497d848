// The repayment day in the room: the debt collector's entrance, the pay popup with its typed
// amount, the pay-all popup, the payment that every route ends in and the give-up. The
// rules (the popup, the amount, the writes) are HensaiRules'.
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "repayment/HensaiResultScene.h"
#include "repayment/HensaiResultType.h"
#include "room/HensaiRules.h"
#include "room/RoomScene.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/Fonts.h"
#include "ui/ModalLayer.h"
#include "ui/PopupPanel.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr const char* kBirdFrame1 = "syakkintori_1.png";
constexpr const char* kBirdFrame2 = "syakkintori_2.png";
constexpr float kBirdFrameSeconds = 0.375f;
constexpr float kBirdPauseSeconds = 1.0f;
constexpr float kBirdTopGap = 20;      // between the bird's top and the background's
constexpr float kBirdInsetShare = 10;  // the bird stands a tenth of its width in
constexpr int kBirdZ = 2;
constexpr int kKneelingZ = 3;
constexpr int kSmallFiguresLevel = 10;  // the bird and the father drawn smaller
constexpr float kSmallFiguresScale = 0.8f;
constexpr float kSmallBirdShift = 5;

constexpr int kTextAllDue = 5;  // the collector's line when the whole debt is due
constexpr int kTextDue = 6;
constexpr int kTextPayPrompt = 7;  // holds the amount due
constexpr int kTextGiveUpLine = 24;
constexpr int kTextPayAll = 25;
constexpr int kTextPayAllDebt = 26;  // holds the debt

constexpr float kPayWidthScale = 1.3f;
constexpr float kPayRestShare = 0.25f;  // the pay panel rests a quarter of its height high
constexpr float kPayAllWidthScale = 1.5f;
constexpr float kTextSize = 16;
constexpr float kPromptDrop = 50;  // the prompt's centre under the panel's top
constexpr Size kAmountBoxSize{150, 30};
constexpr float kAmountFontSize = 20;
constexpr int kAmountMaxCharacters = 9;
constexpr int kAmountBoxZ = 16;
constexpr float kErrorFontSize = 14;
constexpr float kErrorGap = 15;  // under the box
constexpr int kErrorZ = 1;
constexpr float kPayAllDebtGap = 10;
constexpr float kResultFadeSeconds = 1.0f;
constexpr float kGiveUpLineSeconds = 1.0f;  // the last line shows this long
constexpr int kRouteLockZ = 14;             // above the item column

// Returns null when either frame is missing, and the caller then leaves the bird still. One round
// is two frames of 0.375 s, so 0.75 s of flapping, then the 1 s pause: 1.75 s in total, repeated
// without end.
Action* birdFlapping() {
    Animation* animation = Animation::create();
    if (!animation->addSpriteFrameWithName(kBirdFrame1) ||
        !animation->addSpriteFrameWithName(kBirdFrame2))
        return nullptr;
    animation->setDelayPerUnit(kBirdFrameSeconds);
    animation->setRestoreOriginalFrame(true);
    return RepeatForever::create(
        Sequence::create(Animate::create(animation), DelayTime::create(kBirdPauseSeconds)));
}

}  // namespace

// --- The collector's entrance ------------------------------------------------------------

void RoomScene::startHensaiScene(float) {
    Node* background = getBackground();
    if (!background) return;
    // The father from buildFigures goes before the kneeling one comes in, because both use the
    // same tag and a lookup by tag has to find one father.
    background->removeChildByTag(RoomTag::kFather);
    const int level = levelNow();
    const Size area = background->getContentSize();

    Sprite* bird = Sprite::createWithSpriteFrameName(kBirdFrame1);
    if (bird) {
        const Size own = bird->getContentSize();
        // The sprite is placed by its centre: a bird 100 wide gets x = 50 + 10 = 60, or 65 at
        // level 10 with the shift.
        float x = own.width / 2 + own.width / kBirdInsetShare;
        if (level == kSmallFiguresLevel) {
            bird->setScale(kSmallFiguresScale);
            x += kSmallBirdShift;
        }
        bird->setPosition(x, area.height - own.height - kBirdTopGap);
        if (Action* flapping = birdFlapping()) bird->runAction(flapping);
        background->addChild(bird, kBirdZ, RoomTag::kBird);
    }

    char frame[32];
    std::snprintf(frame, sizeof frame, "level%d_oyaji_3.png", level);
    Sprite* father = Sprite::createWithSpriteFrameName(frame);
    // The father is placed from the bird, so he is left out when the bird's picture is missing.
    // With the bird at 500 and a father 200 high his centre is at 400, which puts his top at the
    // bird's centre before any scaling.
    if (father && bird) {
        father->setPosition(bird->getPositionX(),
                            bird->getPositionY() - father->getContentSize().height / 2);
        if (level == kSmallFiguresLevel) father->setScale(kSmallFiguresScale);
        background->addChild(father, kKneelingZ, RoomTag::kFather);
    }

    // tapInRepayment refuses a tap in any state but this one, so setting it is what lets the next
    // tap open a popup. It is set even when the pictures could not be made.
    roomState = RoomState::kDeciding;
    birdTalks.push_back(texts.get(allHensai ? kTextAllDue : kTextDue));
}

// --- The pay popups ----------------------------------------------------------------------

void RoomScene::showHensaiOK_Confirm() {
    // The box and the error line get tags because payTypedAmount looks them up on the panel, and
    // it pays nothing if either is absent.
    Node* panel = openPopupAt(kPayWidthScale, 1.0f, kPayRestShare, 0, kPanelZ);
    if (!panel) return;
    const Size size = panel->getContentSize();
    addLabel(panel, Util::formatText(texts.get(kTextPayPrompt), Util::formatNumber(dueAmount)),
             kTextSize, BarParts::kBlack, {size.width / 2, size.height - kPromptDrop});

    EditBox* box =
        EditBox::create(kAmountBoxSize, NineSliceSprite::createWithSpriteFrameName("nyuryoku.png"));
    if (box) {
        box->setAnchorPoint({0.5f, 0.5f});
        box->setPosition(size.width / 2, size.height / 2);
        box->setFontSize(kAmountFontSize);
        box->setFontColor(Color4B{0, 0, 0, 255});
        // Nine digits reach 999999999 at most, which still fits a 32-bit int with its top of
        // 2147483647.
        box->setMaxLength(kAmountMaxCharacters);
        box->setInputMode(EditBox::InputMode::Numeric);
        box->setReturnType(EditBox::ReturnType::Done);
        box->setDelegate(this);
        box->setVisible(false);
        panel->addChild(box, kAmountBoxZ, RoomTag::kAmountBox);
        box->runAction(Sequence::create(DelayTime::create(PopupSlide::kSeconds), Show::create()));
        // The sign's place depends on its own width, so it is made at x 0 and moved after. In a
        // panel 300 wide the box starts at 150 - 75 = 75, and a sign 12 wide goes to 63.
        const float boxLeft = size.width / 2 - kAmountBoxSize.width / 2;
        if (Label* yen =
                addLabel(panel, "¥", kAmountFontSize, BarParts::kBlue, {0, size.height / 2}))
            yen->setPositionX(boxLeft - yen->getContentSize().width);
    }
    if (Label* error = Label::createWithSystemFont("", Fonts::kSystemBold, kErrorFontSize)) {
        error->setTextColor(BarParts::kRed);
        error->setAlignment(TextHAlignment::CENTER);
        const float boxBottom = size.height / 2 - kAmountBoxSize.height / 2;
        error->setPosition(size.width / 2,
                           boxBottom - kErrorGap - error->getContentSize().height / 2);
        panel->addChild(error, kErrorZ, RoomTag::kErrorLine);
    }
    MenuItemSprite* pay = TintedButton::create("button3.png", nullptr);
    if (!pay) return;
    pay->setCallback([this, panel, pay](Ref*) { payTypedAmount(panel, pay); });
    addButtonMenu(panel, {pay}, kPopupButtonY);
}

// Checks the typed amount and either writes the reason for a refusal under the box or pays.
// hensaiSuccess takes no amount, so the checked one reaches it through dueAmount.
void RoomScene::payTypedAmount(Node* panel, MenuItem* button) {
    BarParts::playPressSound();
    auto* error = dynamic_cast<Label*>(panel->getChildByTag(RoomTag::kErrorLine));
    auto* box = dynamic_cast<EditBox*>(panel->getChildByTag(RoomTag::kAmountBox));
    if (!error || !box || routeTaken) return;
    error->setString("");
    const HensaiRules::AmountCheck check =
        HensaiRules::checkAmount(box->getText(), dueAmount, Util::getMoney(), Util::getSyakin());
    // This text has a slot for the amount due and must be formatted; the other errors are shown as
    // they stand. An errorText of 0 means the amount was accepted.
    if (check.errorText == HensaiRules::kTextBelowDue) {
        error->setString(
            Util::formatText(texts.get(check.errorText), Util::formatNumber(dueAmount)));
        return;
    }
    if (check.errorText != 0) {
        error->setString(texts.get(check.errorText));
        return;
    }
    button->setEnabled(false);
    // With 30000 due and 50000 typed, dueAmount is 50000 while the payment runs. A failed payment
    // puts 30000 back, so the next check measures against the real demand; after a saved one the
    // paid amount stays.
    const int due = dueAmount;
    dueAmount = check.amount;
    hensaiSuccess(HensaiResultType::kPaidWithMoney);
    // hensaiSuccess returns nothing, so the flag tells how it went: still set means saved and
    // leaving, cleared means releaseRoute ran.
    if (routeTaken) return;
    dueAmount = due;  // not saved: the popup takes another press
    button->setEnabled(true);
}

// The popup for the whole debt has no box: hensaiSuccess pays dueAmount as it stands, which init
// set to no more than the debt.
void RoomScene::showAllHensaiComfirm() {
    Node* panel = openPopup(kPayAllWidthScale, 1.0f);
    if (!panel) return;
    const Size size = panel->getContentSize();
    float bottom = size.height / 2;
    if (Label* line = BarParts::create(texts.get(kTextPayAll), kTextSize, BarParts::kBlack)) {
        const float height = line->getContentSize().height;
        addLabel(panel, texts.get(kTextPayAll), kTextSize, BarParts::kBlack,
                 {size.width / 2, size.height / 2 + height});
        bottom = size.height / 2 + height / 2;
    }
    if (Label* debt = addLabel(
            panel,
            Util::formatText(texts.get(kTextPayAllDebt), Util::formatNumber(Util::getSyakin())),
            kTextSize, BarParts::kRed, {size.width / 2, 0}))
        debt->setPositionY(bottom - kPayAllDebtGap - debt->getContentSize().height / 2);
    MenuItemSprite* pay = TintedButton::create("button4.png", nullptr);
    if (!pay) return;
    pay->setCallback([this, pay](Ref*) {
        BarParts::playPressSound();
        pay->setEnabled(false);
        hensaiSuccess(HensaiResultType::kPaidWithMoney);
        if (!routeTaken) pay->setEnabled(true);
    });
    addButtonMenu(panel, {pay}, kPopupButtonY);
}

// --- Paying and giving up ----------------------------------------------------------------

void RoomScene::hensaiSuccess(int type) {
    // A false from takeRoute is no reason to stop, since the route may be held for this very
    // payment. A failed payment gives the route back whoever took it, and the result scene opens
    // after the payment is saved.
    takeRoute();  // already taken by the help's success
    if (!HensaiRules::pay(type, dueAmount)) {
        releaseRoute();
        return;
    }
    leaveForResult();
}

// Ends the day without paying. The choice is written first; then the panel slides out, the last
// line shows and the result scene follows. The route stays taken meanwhile, so its layer keeps
// covering the room.
void RoomScene::giveUp(Node* panel, MenuItem* row) {
    BarParts::playPressSound();
    if (!takeRoute()) return;
    row->setEnabled(false);
    if (!HensaiRules::giveUp()) {
        releaseRoute();
        row->setEnabled(true);
        return;
    }
    Node* dimmer = panel->getParent();
    PopupSlide::slideOut(panel, dimmer->getContentSize().height, [this, dimmer] {
        // A popup without a bubble skips the line, yet the wait and the result still follow.
        if (Node* bubble = dimmer->getChildByTag(RoomTag::kComicBubble)) {
            bubble->removeAllChildren();
            const Size size = bubble->getContentSize();
            addLabel(bubble, texts.get(kTextGiveUpLine), kTextSize, BarParts::kBlack,
                     {size.width / 2, size.height / 2});
        }
        runAction(Sequence::create(DelayTime::create(kGiveUpLineSeconds),
                                   CallFunc::create([this] { leaveForResult(); })));
    });
}

void RoomScene::leaveForResult() {
    Director::getInstance()->replaceScene(
        FadeTransition::create(kResultFadeSeconds, HensaiResultScene::createScene()));
}

// The first caller gets true, later ones false until releaseRoute. The clear layer goes on the
// room at 14, while the popups hang inside the background at 0, so it lies over their buttons as
// well.
bool RoomScene::takeRoute() {
    if (routeTaken) return false;
    routeTaken = true;
    if (ModalLayer* lock = PopupPanel::addDimmer(this, kRouteLockZ, RoomTag::kRouteLock))
        lock->setBackgroundOpacity(0);
    return true;
}

// Undoes both halves of takeRoute. With the flag left set, taps and typed payments would be
// refused; with the layer left on, the popup would stay covered.
void RoomScene::releaseRoute() {
    routeTaken = false;
    removeChildByTag(RoomTag::kRouteLock);
}

// --- Popup and label helpers -------------------------------------------------------------

Node* RoomScene::openPopupAt(float widthScale, float heightScale, float restShare, float restShift,
                             int panelZ) {
    ModalLayer* dimmer = PopupPanel::addDimmer(getBackground(), kPopupZ, RoomTag::kPopup);
    if (!dimmer) return nullptr;
    return addPanel(dimmer, widthScale, heightScale, restShare, restShift, panelZ);
}

// PopupPanel::slideIn starts a slide of its own, which is stopped so that the second one decides
// where the panel rests. With an area 1000 high, a panel 400 high, a share of 0.25 and no shift,
// it rests at 500 + 100 = 600.
Node* RoomScene::addPanel(Node* dimmer, float widthScale, float heightScale, float restShare,
                          float restShift, int panelZ) {
    Node* panel = PopupPanel::slideIn(dimmer, widthScale, heightScale, panelZ, RoomTag::kPanel);
    const Size area = dimmer->getContentSize();
    panel->stopAllActions();
    PopupSlide::slideIn(panel, area.width / 2,
                        area.height / 2 + restShare * panel->getContentSize().height + restShift,
                        area.height);
    return panel;
}

// Gives null when the parent or the label is missing, so a caller that moves the label afterwards
// has to test the result.
Label* RoomScene::addLabel(Node* parent, const std::string& text, float size, Color4B color,
                           Vec2 at, int z) {
    Label* label = BarParts::create(text, size, color);
    if (!parent || !label) return nullptr;
    label->setAlignment(TextHAlignment::CENTER);
    label->setPosition(at);
    parent->addChild(label, z);
    return label;
}

Menu* RoomScene::addButtonMenu(Node* panel, const std::vector<MenuItem*>& items, float y) {
    Menu* menu = Menu::createWithArray(items);
    menu->alignItemsVerticallyWithPadding(kPopupButtonPadding);
    menu->setPosition(panel->getContentSize().width / 2, y);
    panel->addChild(menu);
    return menu;
}
