/*
 * Offers the life levels as rows of buttons over a veil and gives the result scene one answer. A
 * level button opens the ask popup when the clear count allows that level, otherwise the locked
 * popup, and both hang under one tagged dimmer through which panel() and closePopup() find them.
 * Yes makes the move through UpgradeRules::moveUp and answers true once the popup has slid out; No
 * returns to the levels; Skip answers false at once. answer() empties the layer before it calls
 * the scene, so no code after it may rely on the old children.
 */
#include "repayment/UpgradeLayer.h"

#include "engine/actions/Actions.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "repayment/HensaiResultScene.h"
#include "repayment/RepaymentParts.h"
#include "repayment/UpgradeRules.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/MessageLayer.h"
#include "ui/ModalLayer.h"
#include "ui/PopupSlide.h"
#include "ui/SwallowingListener.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr int kTextTitle = 1;
constexpr int kTextHeading = 2;
constexpr int kTextCost = 3;
constexpr int kTextDue = 4;
constexpr int kTextTooPoor = 5;
constexpr int kTextLocked = 6;
constexpr float kTitleFontSize = 16;
constexpr float kLineFontSize = 14;
constexpr float kButtonGap = 20;
constexpr float kPopupButtonGap = 10;
constexpr float kSkipY = 100;
constexpr float kPopupButtonsY = 30;
constexpr float kHeadingTopMargin = 10;
constexpr float kCostGap = 20;
constexpr float kDueGap = 5;
constexpr float kMessageGap = 10;
constexpr float kAmountRightMargin = 10;
constexpr float kAskWidthFactor = 1.5f;
constexpr float kAskHeightFactor = 1.2f;
constexpr float kLockedWidthFactor = 1.6f;
constexpr const char* kButtonFrame = "button_levelselect%d.png";
constexpr const char* kButtonName = "level%d";  // the buttons' node names
// This one frame gives the button height for placing every row, whichever levels the row holds.
constexpr const char* kRowHeightFrame = "button_levelselect5.png";
constexpr const char* kLockFrame = "lock.png";
constexpr const char* kSkipButton = "button12.png";
constexpr const char* kPopupFrame = "popup.png";
constexpr const char* kYesButton = "button1.png";
constexpr const char* kNoButton = "button2.png";
constexpr const char* kOkButton = "button4.png";
constexpr const char* kTutorial = "tutorial21";
constexpr const char* kAmountFormat = "¥%s";

float frameHeight(const char* name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    // A frame that is not loaded counts as height 0, so the position sums still work.
    return frame ? frame->getOriginalSize().height : 0;
}

// A label placed by its centre on the panel.
Label* addLine(Node* panel, const std::string& text, float size, Color4B color, float x, float y) {
    Label* label = BarParts::create(text, size, color);
    if (!label) return nullptr;
    label->setPosition(x, y);
    panel->addChild(label);
    return label;
}

float height(const Label* label) {
    // Null counts as 0, which lets showAskPoup stack its lines without checking each label.
    return label ? label->getContentSize().height : 0;
}

// A centred label whose lines are each centred, its part in brackets blue.
Label* addHighlighted(Node* panel, const std::string& text, Color4B color) {
    // The caller sets the position, because it depends on the height the label gets from its text.
    Label* label = BarParts::create(text, kTitleFontSize, color);
    if (!label) return nullptr;
    label->setAlignment(TextHAlignment::CENTER);
    Util::colorBracketedPart(label);
    panel->addChild(label);
    return label;
}

// The line's label moved to y, with the amount beside it at the panel's right edge.
void addAmountLine(Node* panel, Label* line, int yen, float y) {
    if (line) line->setPositionY(y);
    // The amount is made at x 0 and moved afterwards, since its width is known only once the text
    // is set. On a panel 300 wide, an amount 60 wide is centred at 300 - 30 - 10 = 260 and ends at
    // 290. It appears even when the line's label could not be made.
    if (Label* amount = addLine(panel, Util::formatText(kAmountFormat, Util::formatNumber(yen)),
                                kLineFontSize, BarParts::kBlue, 0, y))
        amount->setPositionX(panel->getContentSize().width - amount->getContentSize().width / 2 -
                             kAmountRightMargin);
}

}  // namespace

UpgradeLayer* UpgradeLayer::create() {
    return createAndInit<UpgradeLayer>();
}

bool UpgradeLayer::init() {
    if (!initWithColor(Color4B{0, 0, 0, kVeilAlpha})) return false;
    texts_ = Util::getText("upgradetext");
    setAnchorPoint({0.5f, 0.5f});
    setAnchorPositions(true);
    // The size must be set before the title, the level buttons and Skip are added, because each of
    // them is placed from getContentSize().
    setContentSize(Director::getInstance()->getWinSize());
    SwallowingListener::attach(this);
    scheduleUpdate();
    addTitle();
    addLevelButtons();
    addSkipButton();
    // The tutorial is due while its stored value is 0. The delay of 0 leaves its opening to the
    // action run, after init has returned, instead of building it in here.
    if (Util::getUserDefaultInt(kTutorial) == 0)
        runAction(Sequence::create(DelayTime::create(0), CallFunc::create([this] { showTutorial(); })));
    return true;
}

void UpgradeLayer::update(float) {}

bool UpgradeLayer::canUpgrade(int level) {
    // Only the level and the clear count decide. Money plays no part here: a player who has too
    // little can still open the ask popup and learns of it after pressing Yes.
    return UpgradeRules::canUpgrade(level, Util::getClearCount());
}

void UpgradeLayer::addTitle() {
    const Size size = getContentSize();
    if (Label* title = BarParts::create(texts_.get(kTextTitle), kTitleFontSize, BarParts::kWhite)) {
        title->setPosition(size.width / 2, size.height - size.height / 6);
        addChild(title);
    }
}

void UpgradeLayer::addLevelButtons() {
    const Size size = getContentSize();
    const int current = Util::getLevel();
    const float btnH = frameHeight(kRowHeightFrame);
    // The current level decides which rows are offered, and it goes into rowY as well, so the rows
    // and their heights must be worked out from the same value.
    for (const UpgradeRules::Row& row : UpgradeRules::rowsFor(current)) {
        std::vector<MenuItem*> items;
        for (int level : row.levels) {
            MenuItemSprite* button =
                TintedButton::create(Util::formatText(kButtonFrame, level), [this, level](Ref*) {
                    BarParts::playPressSound();
                    // The press makes the same test as the drawing below, so a button with a lock
                    // leads to the explanation and one without leads to the question.
                    if (canUpgrade(level)) showAskPoup(level);
                    else showNotUpgradePopup(level);
                });
            // A level whose picture is missing is left out, and the others in its row close up; a
            // row with no buttons left gets no menu.
            if (!button) continue;
            button->setName(Util::formatText(kButtonName, level));
            if (!canUpgrade(level)) {
                Node* normal = button->getNormalImage();
                // A locked level is only tinted and covered with a lock, not disabled, because its
                // press has to open the popup that tells how many endings it needs.
                normal->setColor(TintedButton::kPressedTint);
                if (Sprite* lock = Sprite::createWithSpriteFrameName(kLockFrame)) {
                    // The lock is a child of the button's picture, so its centre is taken in the
                    // picture's coordinates, not the layer's.
                    const Size n = normal->getContentSize();
                    lock->setPosition(n.width / 2, n.height / 2);
                    normal->addChild(lock);
                }
            }
            items.push_back(button);
        }
        if (items.empty()) continue;
        Menu* menu = Menu::createWithArray(items);
        menu->alignItemsHorizontallyWithPadding(kButtonGap);
        menu->setPosition(size.width / 2, UpgradeRules::rowY(current, row.height, size.height, btnH));
        addChild(menu);
    }
}

void UpgradeLayer::addSkipButton() {
    MenuItemSprite* skip = TintedButton::create(kSkipButton, [this](Ref*) {
        BarParts::playPressSound();
        answer(false);
    });
    if (!skip) return;
    skip->setName("skip");
    Menu* menu = Menu::create(skip);
    menu->setPosition(getContentSize().width / 2, kSkipY);
    addChild(menu);
}

void UpgradeLayer::showTutorial() {
    MessageLayer* message = MessageLayer::create();
    // Without a message the stored value stays 0, so the tutorial is tried again the next time the
    // layer is made.
    if (!message) return;
    message->setTutorial(kTutorial);
    const Size visible = Director::getInstance()->getVisibleSize();
    addChild(message, kTutorialZ);
    PopupSlide::slideIn(message, visible.width / 2, visible.height / 2, visible.height);
    // Both values are written in one transaction, so the mark that the tutorial was shown goes
    // together with the button setting. This happens on opening, not on closing.
    Util::transaction([] {
        Util::setOnlyButton(0);
        Util::setUserDefaultInt(kTutorial, 1);
    });
}

Node* UpgradeLayer::addPopup(bool invisibleDimmer, float widthFactor, float heightFactor) {
    ModalLayer* dimmer = ModalLayer::create();
    // The ask popup uses this: its dimmer is there but not seen, while the locked popup keeps the
    // dimmer's usual darkness.
    if (invisibleDimmer) dimmer->setBackgroundOpacity(0);
    addChild(dimmer, kDimmerZ, kDimmerTag);
    Node* popup = RepaymentParts::panel(kPopupFrame, widthFactor, heightFactor);
    // The panel belongs to the dimmer, so removing the dimmer in closePopup takes the whole popup
    // with it.
    dimmer->addChild(popup, kPanelZ, kPanelTag);
    const Size visible = Director::getInstance()->getVisibleSize();
    PopupSlide::slideIn(popup, visible.width / 2, visible.height / 2, visible.height);
    return popup;
}

Node* UpgradeLayer::panel() const {
    Node* dimmer = getChildByTag(kDimmerTag);
    // Null means that no popup is open; the button handlers use this to ignore a press that comes
    // too late.
    return dimmer ? dimmer->getChildByTag(kPanelTag) : nullptr;
}

void UpgradeLayer::showAskPoup(int level) {
    Node* popup = addPopup(true, kAskWidthFactor, kAskHeightFactor);
    const Size p = popup->getContentSize();
    Label* heading = addHighlighted(
        popup, Util::formatText(texts_.get(kTextHeading), level, Util::getLifeLevelName(level)),
        BarParts::kBlack);
    // This is the starting height when the heading could not be made; the lines below are then
    // stacked from the top margin.
    float y = p.height - kHeadingTopMargin;
    if (heading) {
        y = p.height - height(heading) / 2 - kHeadingTopMargin;
        heading->setPosition(p.width / 2, y);
    }
    const int debt = Util::getSyakin();
    const int due = UpgradeRules::dueAt(level, debt);
    // The cost also depends on the level the player has now, while the due amount follows from the
    // new level and the debt alone. Both are worked out when the popup opens.
    const int cost = UpgradeRules::costOf(level, Util::getLevel(), debt);

    // Made at y 0 because its height is needed to find its place; addAmountLine then moves it
    // there.
    Label* costLine = addLine(popup, texts_.get(kTextCost), kLineFontSize, BarParts::kBlack, p.width / 4, 0);
    // Each line is placed by its centre, so half of both heights and the gap are taken off. With a
    // panel 200 high, a heading of 40 and lines of 20, the heading is at 170, the cost at 170 - 20
    // - 10 - 20 = 120 and the due amount at 120 - 10 - 10 - 5 = 95.
    const float costY = y - height(heading) / 2 - height(costLine) / 2 - kCostGap;
    addAmountLine(popup, costLine, cost, costY);
    Label* dueLine = addLine(popup, texts_.get(kTextDue), kLineFontSize, BarParts::kBlack, p.width / 4, 0);
    const float dueY = costY - height(costLine) / 2 - height(dueLine) / 2 - kDueGap;
    addAmountLine(popup, dueLine, due, dueY);

    if (Label* message = BarParts::create("", kTitleFontSize, BarParts::kRed)) {
        message->setAlignment(TextHAlignment::CENTER);
        message->setPosition(p.width / 2, dueY - height(dueLine) / 2 - height(message) / 2 - kMessageGap);
        // The tag is how pressYes finds this label to show that the money is too little.
        popup->addChild(message, 0, kMessageTag);
    }

    // Both buttons must exist before the callbacks are set, since each handler disables the two of
    // them.
    MenuItemSprite* yes = TintedButton::create(kYesButton, nullptr);
    MenuItemSprite* no = TintedButton::create(kNoButton, nullptr);
    if (!yes || !no) return;
    yes->setName("yes");
    no->setName("no");
    yes->setCallback([this, level, yes, no](Ref*) { pressYes(level, yes, no); });
    no->setCallback([this, yes, no](Ref*) { pressNo(yes, no); });
    Menu* menu = Menu::create(yes, no);
    menu->alignItemsHorizontallyWithPadding(kPopupButtonGap);
    menu->setPosition(p.width / 2, kPopupButtonsY);
    popup->addChild(menu);
}

void UpgradeLayer::pressYes(int level, MenuItem* yes, MenuItem* no) {
    BarParts::playPressSound();
    Node* popup = panel();
    auto* message = popup ? dynamic_cast<Label*>(popup->getChildByTag(kMessageTag)) : nullptr;
    // This stands before moveUp, so no move is made unless the popup and its message label are
    // there.
    if (!message) return;
    switch (UpgradeRules::moveUp(level)) {
        case UpgradeRules::MoveResult::TooLittleMoney:
            // The buttons stay enabled, so the player can still press No and choose another level.
            message->setString(texts_.get(kTextTooPoor));
            return;
        case UpgradeRules::MoveResult::NotSaved:
            return;  // nothing changed; the popup stays for another try or no
        case UpgradeRules::MoveResult::Moved:
            break;
    }
    // One answer: neither button takes a press once the move is made.
    yes->setEnabled(false);
    no->setEnabled(false);
    // The dimmer can't be null here, because panel() has just found the popup under it.
    const float top = getChildByTag(kDimmerTag)->getContentSize().height;
    // The steps run one after another: the button's animation, the slide, the removal of the popup
    // and last the answer. The result scene thus hears of the move only when the popup is gone,
    // although the move itself was made before the animation.
    yes->runAction(Sequence::create(Util::buttonScaleAction(), CallFunc::create([this, popup, top] {
                                        PopupSlide::slideOut(popup, top, [this] {
                                            closePopup();
                                            answer(true);
                                        });
                                    })));
}

void UpgradeLayer::pressNo(MenuItem* yes, MenuItem* no) {
    BarParts::playPressSound();
    Node* popup = panel();
    if (!popup) return;
    yes->setEnabled(false);
    no->setEnabled(false);
    const float top = getChildByTag(kDimmerTag)->getContentSize().height;
    no->runAction(Sequence::create(Util::buttonScaleAction(), CallFunc::create([this, popup, top] {
                                       // No answer is given here: the popup goes, answered_ stays
                                       // false and the level buttons can be used again.
                                       PopupSlide::slideOut(popup, top, [this] { closePopup(); });
                                   })));
}

void UpgradeLayer::closePopup() {
    if (Node* dimmer = getChildByTag(kDimmerTag)) {
        dimmer->setVisible(false);
        dimmer->removeFromParentAndCleanup(true);
    }
}

void UpgradeLayer::showNotUpgradePopup(int level) {
    // The frame's own height is enough for this text, but it needs 1.6 times the width.
    Node* popup = addPopup(false, kLockedWidthFactor, 1.0f);
    const Size p = popup->getContentSize();
    if (Label* text = addHighlighted(popup,
                                     Util::formatText(texts_.get(kTextLocked), Util::getLifeLevelName(level),
                                                      UpgradeRules::endingsNeeded(level), Util::getClearCount()),
                                     BarParts::kRed))
        text->setPosition(p.width / 2, p.height / 2);
    MenuItemSprite* ok = TintedButton::create(kOkButton, nullptr);
    if (!ok) return;
    ok->setName("ok");
    ok->setCallback([this, ok](Ref*) {
        BarParts::playPressSound();
        Node* shown = panel();
        if (!shown) return;
        // One press starts one slide; the popup is removed at its end and the choice of levels
        // goes on.
        ok->setEnabled(false);
        PopupSlide::slideOut(shown, getChildByTag(kDimmerTag)->getContentSize().height,
                             [this] { closePopup(); });
    });
    Menu* menu = Menu::create(ok);
    menu->alignItemsHorizontallyWithPadding(kButtonGap);
    // The menu is placed a whole button height above the panel's bottom edge, for example at 40
    // when the frame is 40 high.
    menu->setPosition(p.width / 2, frameHeight(kOkButton));
    popup->addChild(menu);
}

void UpgradeLayer::answer(bool movedUp) {
    // The scene must be told once only, so whatever comes after the first answer is dropped.
    if (answered_) return;
    answered_ = true;
    RefPtr<UpgradeLayer> keep(this);  // the parent removes this layer while it answers
    // Takes away the menus, the tutorial and any popup, so no old button is left to press. The
    // cover is added after this, or it would be removed with them.
    removeAllChildren();
    ModalLayer* cover = ModalLayer::create();
    cover->setBackgroundOpacity(kCoverOpacity);
    addChild(cover, kCoverZ);
    // This call comes last because upgradeEnd may take the layer out of the scene. Under any other
    // kind of parent nobody is told, and the layer stays with its cover.
    if (auto* scene = dynamic_cast<HensaiResultScene*>(getParent())) scene->upgradeEnd(movedUp);
}
