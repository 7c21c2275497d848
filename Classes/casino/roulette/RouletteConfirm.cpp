// The bet confirmation: the bet's area, multiplier and stake, the owned roulette items to arm
// (one at a time), the first games' tutorials, and the answers. Yes pays the stake, spends
// the action, uses up the armed item and starts the chips and the wheel; no changes nothing.
#include <array>

#include "casino/roulette/RouletteAreas.h"
#include "casino/roulette/RouletteGauge.h"
#include "casino/roulette/RoulettePayout.h"
#include "casino/roulette/RouletteScene.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "state/ItemData.h"
#include "state/Util.h"
#include "ui/Fonts.h"
#include "ui/ModalLayer.h"
#include "ui/PopupPanel.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;
using namespace RouletteRules;

namespace {

constexpr std::array<int, 4> kConfirmItems = {kItemDoublePayout, kItemWidenLittle, kItemWidenMore,
                                              kItemWidenDouble};
constexpr const char* kHintBox = "item_setumei.png";
constexpr const char* kYesButton = "button1.png";
constexpr const char* kNoButton = "button2.png";
// Used only for its height, which places the Yes and No menu.
constexpr const char* kButtonHeightFrame = "button4.png";
constexpr const char* kArrow = "arrow_up.png";
constexpr const char* kTappedPayoutFormat = "%d倍";  // the payout line once an item is tapped

constexpr int kTextTitle = 22;
constexpr int kTextHint1 = 23;
constexpr int kTextHint2 = 24;
constexpr int kTextNoItem1 = 25;
constexpr int kTextNoItem2 = 26;
constexpr int kTextAreaWord = 7;
constexpr int kTextPayout = 35;
constexpr int kTextTimes = 8;
constexpr int kTextChipUnit = 3;
constexpr int kTextQuestion = 9;

constexpr float kWidthFactor = 1.5f;
constexpr float kHeightFactor = 1.7f;
constexpr float kNoItemShrink = 1.3f;
constexpr float kTitleFontSize = 16;
constexpr float kLineFontSize = 16;
constexpr float kHintFontSize = 14;
constexpr float kItemNameFontSize = 16;
constexpr float kItemDetailFontSize = 15;
constexpr float kTitleDrop = 10;
constexpr float kIconGap = 5;
constexpr float kIconDrop = 20;  // the icons' top below the title's bottom
constexpr float kHintGap = 5;
constexpr float kItemNameDrop = 5;
constexpr float kItemDetailDrop = 10;
constexpr float kLineStep = 20;  // the three bet lines
constexpr float kQuestionDivisor = 4.5f;
constexpr float kButtonGap = 20;
constexpr float kJumpSeconds = 2.0f;
constexpr float kJumpHeight = 10;
constexpr int kJumps = 5;
constexpr float kJumpRestSeconds = 1.0f;
constexpr float kTutorial22Delay = 0.75f;
constexpr int kTutorial22Z = 21;
constexpr int kArrowTag = 20;
constexpr float kArrowTurn = 180;
constexpr float kLeaveDelaySeconds = 0.1f;
constexpr float kChipsDelaySeconds = 0.4f;
constexpr float kWheelDelaySeconds = 3.0f;
constexpr float kSlideOutDistance = 640;
constexpr float kSlideOutSeconds = 0.6f;
constexpr Color3B kBlackText{0, 0, 0};
constexpr Color3B kRedText{255, 0, 0};
constexpr Color3B kBlueText{0, 0, 255};

// Returns the label already attached to the parent, so callers only place and tag it. Null means
// nothing was added.
Label* addLabel(Node* parent, const std::string& text, float size, const Color3B& color) {
    Label* label = Label::createWithTTF(text, Fonts::kGame, size);
    if (!label) return nullptr;
    label->setColor(color);
    parent->addChild(label, 1);
    return label;
}

// Reads the original size, before any trimming in the sheet. A frame that is not in the cache
// counts as 0 high.
float frameHeight(const char* name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? frame->getOriginalSize().height : 0;
}

}  // namespace

// Builds the popup from the top down: title, item icons and hint box each hang from the lower edge
// of what is above them, tracked in `below`. The bet lines are placed from the panel's middle
// instead, and the question and buttons from its bottom.
void RouletteScene::showBuyConfirm() {
    Node* board = getChildByTag(kTagView);
    if (!board) return;
    ModalLayer* dimmer = PopupPanel::addDimmer(this, kPopupZ, kTagPopup);
    if (!dimmer) return;

    if (Util::getUserDefaultInt("tutorial6") == 0) {
        Node* red = m_color_array.empty() ? nullptr : m_color_array.front();
        if (Node* arrow = red ? red->getChildByTag(kTagRedArrow) : nullptr) {
            arrow->stopAllActions();
            arrow->removeFromParent();
        }
        showTutorial(dimmer, "tutorial6");
    }
    const bool tutorial22 =
        Util::getUserDefaultInt("tutorial7") == 1 && Util::getUserDefaultInt("tutorial22") == 0;
    // This must come before the owned items are collected below, so that the gift already shows
    // among the icons of this popup. The item and its once-only mark are set in the same
    // transaction.
    if (tutorial22 && Util::getUserDefaultInt("tutorial23") == 0) {  // the free item, once
        Util::transaction([] {
            Util::setUserItem(kItemWidenDouble, Util::getUserItemNum(kItemWidenDouble) + 1);
            Util::setUserDefaultInt("tutorial23", 1);
        });
    }
    std::vector<int> owned;
    for (int item : kConfirmItems)
        if (Util::getUserItemNum(item) > 0) owned.push_back(item);
    // Without items the icon row is missing and the panel is lower: 1.7 / 1.3 gives a factor of
    // about 1.31.
    const float heightFactor = owned.empty() ? kHeightFactor / kNoItemShrink : kHeightFactor;
    Node* panel = PopupPanel::slideIn(dimmer, kWidthFactor, heightFactor, kPanelZ, kTagPanel);
    const Size p = panel->getContentSize();
    if (tutorial22) {
        // Attached to the scene, not to the dimmer as tutorial6 is, so it does not go away with
        // the dimmer.
        showTutorial(this, "tutorial22", kTutorial22Z, kTutorial22Delay);
        if (Sprite* arrow = Sprite::createWithSpriteFrameName(kArrow)) {
            // The picture points up; half a turn makes it point down at the panel from the top
            // edge.
            arrow->setRotation(kArrowTurn);
            arrow->setPosition(p.width / 2, p.height);
            panel->addChild(arrow, 2, kArrowTag);
            blinkArrow(arrow);
        }
    }

    float below = p.height;  // the lower edge of what stands above
    if (Label* title = addLabel(panel, m_text.get(kTextTitle), kTitleFontSize, kBlackText)) {
        const float h = title->getContentSize().height;
        // Positions are centres here. With a panel 300 high and a title 20 high, the centre is at
        // 270 and `below` becomes 260.
        title->setPosition(p.width / 2, p.height - h - kTitleDrop);
        below = title->getPositionY() - h / 2;
    }
    if (!owned.empty()) {
        Menu* menu = Menu::create();
        float iconHeight = 0;
        for (int item : owned) {
            MenuItemSprite* icon =
                TintedButton::create(Util::formatText("icon_item%02d.png", item), nullptr);
            if (!icon) continue;
            icon->setCallback([this, item](Ref*) { pressConfirmItem(item); });
            // Item 4 takes the first tag and items 101 to 103 the next three. pressConfirmItem
            // works out the same tag to find the icon, so both formulas must change together.
            icon->setTag(kTagConfirmFirstIcon +
                         (item == kItemDoublePayout ? 0 : item - kItemWidenLittle + 1));
            menu->addChild(icon);
            iconHeight = std::max(iconHeight, icon->getContentSize().height);
        }
        // Aligning needs all the icons in the menu, so it follows the loop. The tallest icon sets
        // the height of the row.
        menu->alignItemsHorizontallyWithPadding(kIconGap);
        menu->setPosition(p.width / 2, below - kIconDrop - iconHeight / 2);
        panel->addChild(menu, 1, kTagConfirmItems);
        below -= kIconDrop + iconHeight;
    }
    if (Sprite* box = Sprite::createWithSpriteFrameName(kHintBox)) {
        const float gap = owned.empty() ? kIconDrop : kHintGap;
        box->setPosition(p.width / 2, below - gap - box->getContentSize().height / 2);
        panel->addChild(box, 1, kTagHintBox);
        showHint(box, owned.empty() ? kTextNoItem1 : kTextHint1,
                 owned.empty() ? kTextNoItem2 : kTextHint2);
    }

    // With items the three lines sit 20, 40 and 60 below the middle to leave room for the icons;
    // without them they sit at 0, 20 and 40 below.
    const float top = owned.empty() ? p.height / 2 : p.height / 2 - kLineStep;
    if (Label* area = addLabel(
            panel, Util::formatText("%s:[%s]", m_text.get(kTextAreaWord), areaName(m_betarea)),
            kLineFontSize, kBlueText))
        area->setPosition(p.width / 2, top);
    if (Label* payout = addLabel(panel, "", kLineFontSize, kBlueText)) {
        payout->setPosition(p.width / 2, top - kLineStep);
        // pressConfirmItem finds the line by this tag and rewrites it when the armed item changes.
        payout->setTag(kTagConfirmPayout);
        payout->setString(
            Util::formatText("%s  %d%s", m_text.get(kTextPayout), m_rate, m_text.get(kTextTimes)));
    }
    if (Label* stake =
            addLabel(panel,
                     Util::formatText("%d%s  ¥%s", m_chipnum, m_text.get(kTextChipUnit),
                                      Util::formatNumber(stakeOf(m_chipvalue, m_chipnum))),
                     kLineFontSize, kBlueText))
        stake->setPosition(p.width / 2, top - 2 * kLineStep);
    if (Label* question = addLabel(panel, m_text.get(kTextQuestion), kLineFontSize, kBlackText))
        question->setPosition(p.width / 2, p.height / kQuestionDivisor);

    MenuItemSprite* yes = TintedButton::create(kYesButton, [this](Ref*) { pressConfirmYes(); });
    MenuItemSprite* no = TintedButton::create(kNoButton, [this](Ref*) { pressConfirmNo(); });
    if (yes && no) {
        Menu* menu = Menu::create(yes, no);
        menu->alignItemsHorizontallyWithPadding(kButtonGap);
        menu->setPosition(p.width / 2, frameHeight(kButtonHeightFrame));
        panel->addChild(menu, 1);
    }
}

// Adds the hint without clearing the box, so a caller that reuses the box must empty it first, as
// pressConfirmItem does.
void RouletteScene::showHint(Node* box, int firstKey, int secondKey) {
    const Size b = box->getContentSize();
    Label* hint =
        addLabel(box, Util::formatText("%s\n%s", m_text.get(firstKey), m_text.get(secondKey)),
                 kHintFontSize, kRedText);
    if (!hint) return;
    hint->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    hint->setMaxLineWidth(b.width);
    hint->setPosition(b.width / 2, b.height / 2);
    hint->setTag(kTagHintText);
}

// Works as a switch: tapping the armed item disarms it, tapping another arms that one instead.
// Only the current item number changes here; the item itself is not used up until Yes.
void RouletteScene::pressConfirmItem(int item) {
    playPress();
    Node* panel = getChildByTag(kTagView) ? popupOnScene() : nullptr;
    auto* menu = panel ? dynamic_cast<Menu*>(panel->getChildByTag(kTagConfirmItems)) : nullptr;
    if (!menu) return;
    // Stopping the jump leaves an icon wherever it was in the air, so the menu is aligned again to
    // bring it back into the row.
    for (Node* icon : menu->getChildren()) icon->stopAllActions();
    menu->alignItemsHorizontallyWithPadding(kIconGap);
    Node* box = panel->getChildByTag(kTagHintBox);
    if (!box) return;
    box->removeAllChildrenWithCleanup(true);
    RefPtr<ItemData> data;
    if (ItemData* raw = Util::getItemData(item)) {
        // The RefPtr takes its own hold on the record before the reference that came with the raw
        // pointer is given up. The other way round, the record could be freed before it is read.
        data = raw;
        raw->release();
    }

    if (Util::getCurrentUseItemNo() == item) {
        Util::setCurrentUseItemNo(0);
        showHint(box, kTextHint1, kTextHint2);
    } else {
        Util::setCurrentUseItemNo(item);
        const int tag =
            kTagConfirmFirstIcon + (item == kItemDoublePayout ? 0 : item - kItemWidenLittle + 1);
        if (Node* icon = menu->getChildByTag(tag))
            icon->runAction(RepeatForever::create(
                Sequence::create(JumpBy::create(kJumpSeconds, {0, 0}, kJumpHeight, kJumps),
                                 DelayTime::create(kJumpRestSeconds))));
        const Size b = box->getContentSize();
        if (!data) {
            showHint(box, kTextHint1, kTextHint2);  // an item without its record still arms
        } else {
            if (Label* name = addLabel(box, data->getName(), kItemNameFontSize, kRedText)) {
                // Anchored at its top edge, so the name hangs 5 below the box's upper edge
                // whatever its height.
                name->setAnchorPoint({0.5f, 1});
                name->setPosition(b.width / 2, b.height - kItemNameDrop);
            }
            if (Label* detail = addLabel(box, data->getDetail(), kItemDetailFontSize, kBlackText)) {
                detail->setAlignment(TextHAlignment::CENTER);
                detail->setPosition(b.width / 2, b.height / 2 - kItemDetailDrop);
            }
        }
    }
    if (auto* payout = dynamic_cast<Label*>(panel->getChildByTag(kTagConfirmPayout))) {
        // Read after the switch above, so the line follows the new choice. Only the item that
        // doubles the payout turns it red; the widening items keep it blue.
        const bool doubled = Util::getCurrentUseItemNo() == kItemDoublePayout;
        payout->setString(
            Util::formatText(kTappedPayoutFormat, shownRate(m_rate, Util::getCurrentUseItemNo())));
        payout->setColor(doubled ? kRedText : kBlueText);
    }
}

// The panel is a child of the dimmer, which is a child of the scene. Null means no popup is open;
// a panel that is still sliding out is found.
Node* RouletteScene::popupOnScene() const {
    Node* dimmer = getChildByTag(kTagPopup);
    return dimmer ? dimmer->getChildByTag(kTagPanel) : nullptr;
}

// Moves the bet from betting to paid, then lets the popup leave and the chips and wheel follow on
// timers.
void RouletteScene::pressConfirmYes() {
    playPress();
    Node* board = getChildByTag(kTagView);
    Node* panel = board ? popupOnScene() : nullptr;
    if (!panel || m_state != kStateBetting) return;  // one answer per popup
    if (Node* back = board->getChildByTag(kTagBoardBack)) back->setVisible(false);
    // The panel leaves empty, so none of its buttons can be pressed on the way out.
    panel->removeAllChildrenWithCleanup(true);

    const int stake = stakeOf(m_chipvalue, m_chipnum);
    // Set before paying, so a second Yes stops at the state test above and cannot charge the stake
    // twice.
    m_state = kStatePaid;
    // Kept in the scene because the transaction resets the current number to 0, while the item
    // count and the log still need it.
    m_useitemno = Util::getCurrentUseItemNo();
    // Stake, action and item are charged in one transaction. Item number 0 means none was armed,
    // and no item count is touched.
    Util::transaction([this, stake] {
        Util::setMoney(Util::getMoney() - stake);
        Util::doAction();
        if (m_useitemno != 0) Util::setUserItem(m_useitemno, Util::getUserItemNum(m_useitemno) - 1);
        Util::setCurrentUseItemNo(0);
    });
    log("stake=%d useitem=%d", stake, m_useitemno);

    Node* dimmer = panel->getParent();
    const float top = dimmer->getContentSize().height;
    // The dimmer is the panel's parent and would take the panel with it, so it is removed only
    // when the slide has ended.
    panel->runAction(Sequence::create(
        DelayTime::create(kLeaveDelaySeconds), CallFunc::create([panel, dimmer, top] {
            PopupSlide::slideOut(panel, top,
                                 [dimmer] { dimmer->removeFromParentAndCleanup(true); });
        })));
    // Runs on the scene, since the panel is gone long before the end. The delays add up: chips at
    // 0.4 s, the table and wheel at 3.4 s.
    runAction(Sequence::create(
        DelayTime::create(kChipsDelaySeconds), CallFunc::create([this] { setChipAction(); }),
        DelayTime::create(kWheelDelaySeconds), CallFunc::create([this] { slideTableAway(); })));
}

void RouletteScene::slideTableAway() {
    Node* board = getChildByTag(kTagView);
    Node* table = board ? board->getChildByTag(kTagTable) : nullptr;
    Node* status = getChildByTag(kTagStatusBar);
    if (!table || !status) return;
    // Makes a new action on each call, because one action object can drive only one node at a
    // time.
    auto slide = [] {
        return EaseBackOut::create(MoveBy::create(kSlideOutSeconds, {kSlideOutDistance, 0}));
    };
    table->runAction(slide());
    status->setVisible(false);
    if (Node* help = board->getChildByTag(kTagHelpButton)) help->runAction(slide());
    // Called as the slides begin, without waiting out their 0.6 s. It is not reached when the
    // table or the status bar is missing.
    setwheelAction();
}

void RouletteScene::pressConfirmNo() {
    playPress();
    // Disarms even when no popup is found, so the choice does not carry over to the next bet.
    // Money, item counts and state stay as they were.
    Util::setCurrentUseItemNo(0);
    Node* panel = popupOnScene();
    if (!panel) return;
    // The panel keeps its contents while it slides out, so its buttons are disabled to prevent a
    // second answer.
    disableButtons(panel);
    Node* dimmer = panel->getParent();
    PopupSlide::slideOut(panel, dimmer->getContentSize().height,
                         [dimmer] { dimmer->removeFromParentAndCleanup(true); });
}
