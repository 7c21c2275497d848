// The status bar's build, timer, buttons, money badge, exit confirmation and week-over
// switch. The daily events are in HeaderMenuEvents.cpp, the hostess message in
// HeaderMenuLime.cpp.
#include "ui/HeaderMenuLayer.h"

#include <cstdio>

#include "economy/ShopScene.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/label/Label.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "platform/AppPlatform.h"
#include "room/RoomScene.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "story/SettingLayer.h"
#include "ui/BarBounce.h"
#include "ui/BarParts.h"
#include "ui/BarRules.h"
#include "ui/ModalLayer.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

// The key under which the refresh step is scheduled; kCountKey is the one changeMoney uses to stop
// itself.
constexpr const char* kTimerKey = "updateStatus";
constexpr const char* kCountKey = "changeMoney";
constexpr int kDaysOfWeek = 7;
constexpr int kLastActionOfWeek = 6;  // more actions used: the week is over

constexpr Color4B kInvisible{120, 0, 0, 0};
constexpr uint8_t kBackgroundOpacity = 150;
constexpr float kBarHeightOfDaysPlate = 1.2f;   // bar height / days-plate height
constexpr float kBackgroundHeightScale = 1.2f;  // background height / bar height
constexpr float kTopMargin = 10;
constexpr float kPlateGap = 5;
constexpr float kRepayLabelInset = 10;
constexpr float kRepayLabelTop = 2;
constexpr float kDebtLabelRaise = 2;
constexpr float kMoneyLabelDrop = 3;
constexpr float kWingIconWidths = 10;  // the wing icon stands this many icon widths from the right
constexpr float kMenuRightMargin = 10;
constexpr float kButtonGap = 5;
constexpr float kDaysFontSize = 22;
constexpr float kPlateFontSize = 12;
constexpr float kBadgeFontSize = 16;
constexpr float kWeekOverFontSize = 24;
constexpr float kConfirmFontSize = 16;
constexpr int kWeekOverOpacity = 200;
constexpr float kDaysPopScale = 1.5f;
constexpr float kDaysPopSeconds = 0.25f;
constexpr int kBadgeZ = 6;
constexpr float kBadgeStartScale = 0.5f;
constexpr float kBadgePeakScale = 1.2f;
constexpr float kBadgeStepSeconds = 0.25f;
constexpr float kBadgeHoldSeconds = 1.0f;
constexpr float kExitPopupWidthScale = 1.3f;
constexpr float kExitButtonGap = 10;
constexpr int kBackgroundZ = 1;
constexpr int kPlateZ = 3;
constexpr int kPlateLabelZ = 4;
constexpr int kMenuZ = 5;
constexpr int kOverlayZ = 999;  // the shop and the status popup over the bar's parent
constexpr Color3B kOpenShopTint{255, 255, 135};

// Entry numbers in the "headermenutext" table.
constexpr int kTextDays = 2;
constexpr int kTextWeekOver1 = 5;
constexpr int kTextWeekOver2 = 6;
constexpr int kTextExit = 12;

// The exit confirmation that is open, whichever bar opened it: one at a time.
WeakRef<ModalLayer> gOpenExitConfirm;

std::string yen(int amount) {
    return "¥" + Util::formatNumber(amount);
}

// In world coordinates: children of the bar need them converted first.
Vec2 visibleCenter() {
    const Size visible = Director::getInstance()->getVisibleSize();
    return Director::getInstance()->getVisibleOrigin() +
           Vec2(visible.width / 2, visible.height / 2);
}

// A label right-aligned in a box as wide as the plate.
Label* addPlateLabel(Node* plate, const std::string& text, Color4B color, int tag) {
    Label* label = BarParts::create(text, kPlateFontSize, color);
    if (!label) return nullptr;
    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::CENTER);
    // The box is as wide as the plate, so a label placed at half the plate's width ends flush with
    // its right edge, however many digits it has.
    label->setDimensions(plate->getContentSize().width, label->getContentSize().height);
    plate->addChild(label, kPlateLabelZ, tag);
    return label;
}

}  // namespace

HeaderMenuLayer* HeaderMenuLayer::create() {
    return createAndInit<HeaderMenuLayer>();
}

HeaderMenuLayer::~HeaderMenuLayer() = default;

// The remembered values and the texts must be set before buildPlates, which prints them;
// eventCheck needs the texts as well.
bool HeaderMenuLayer::init() {
    if (!initWithColor(kInvisible)) return false;
    sceneAtBuild_ = Util::getCurrentScene();
    shownMoney_ = Util::getMoney();
    shownDebt_ = Util::getSyakin();
    limeNo1GirlNo = 0;
    limeThanksGirlNo = 0;
    // With 3 actions used the bar shows 4 days left.
    shownDaysLeft_ = kDaysOfWeek - Util::getActionCount();
    setAnchorPositions(true);
    setAnchorPoint({0.5f, 0.5f});
    texts_ = Util::getText("headermenutext");
    buildPlates();
    schedule([this](float dt) { updateStatus(dt); }, kTimerKey, kTimerSeconds);

    const int scene = Util::getCurrentScene();
    // In these four scenes neither the week-over switch nor the daily events start, although the
    // plates and the timer work as elsewhere.
    const bool exempt = scene == SceneId::kShop || scene == SceneId::kRoomRepayment ||
                        scene == SceneId::kSetting || scene == SceneId::kBuy;
    if (!exempt) {
        // After 6 actions one day is left and the events are checked as usual; the seventh makes
        // the count 7 and starts the switch instead.
        if (Util::getActionCount() > kLastActionOfWeek) {
            startWeekOver();
        } else {
            eventCheck();
        }
    }
    // The shop and the wing-pack scene set no music, so whatever is playing goes on there.
    if (scene == SceneId::kRoomRepayment) {
        Util::setBackgroundMusic("hensai.mp3");
    } else if (scene != SceneId::kShop && scene != SceneId::kBuy) {
        Util::setBackgroundMusic("home.mp3");
    }

    KeyListener* keys = KeyListener::create();
    // A hidden bar (the roulette's wheel) answers no back key: its question would be unseen.
    keys->onKeyReleased = [this](KeyCode code) {
        if (code == KeyCode::Back && isVisibleInTree()) showConfirmExit();
    };
    // Bound to this node in the scene graph, so the listener follows the bar's place and lifetime.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys,
                                                                                          this);
    return true;
}

// All measurements derive from the pictures: a days plate 50 high makes the bar 60 high and its
// background 72. The bar's size is set first because the positions below are read from it.
void HeaderMenuLayer::buildPlates() {
    Node* moneyPlate = BarParts::frameOrEmpty("status_money.png");
    Node* daysPlate = BarParts::frameOrEmpty("contdown.png");
    const Size visible = Director::getInstance()->getVisibleSize();
    const Size days = daysPlate->getContentSize();
    const Size money = moneyPlate->getContentSize();
    setContentSize({visible.width, days.height * kBarHeightOfDaysPlate});
    // Puts the upper edge of the money plate, not of the bar, 10 below the top: with 480 visible
    // and a plate 40 high the centre is at 450.
    setPosition(visible.width / 2, visible.height - money.height / 2 - kTopMargin);
    const Size bar = getContentSize();

    if (NineSliceSprite* background = NineSliceSprite::createWithSpriteFrameName("menuuebg.png")) {
        background->setOpacity(kBackgroundOpacity);
        background->setContentSize({bar.width, bar.height * kBackgroundHeightScale});
        background->setPosition(bar.width / 2, bar.height / 2);
        addChild(background, kBackgroundZ);
    }

    daysPlate->setPosition(days.width / 2, bar.height / 2);
    addChild(daysPlate, kPlateZ, kTagDaysPlate);
    if (Label* label = BarParts::create(Util::formatText(texts_.get(kTextDays), shownDaysLeft_),
                                        kDaysFontSize, BarParts::kBlack)) {
        label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
        label->setPosition(days.width / 2, days.height / 2);
        daysPlate->addChild(label, kPlateLabelZ, kTagDaysLabel);
    }

    // With a days plate 50 wide and a money plate 120 wide the centre falls at 25 + 25 + 5 + 60 =
    // 115, which leaves the gap of 5 between them.
    moneyPlate->setPosition(
        daysPlate->getPositionX() + days.width / 2 + kPlateGap + money.width / 2, bar.height / 2);
    addChild(moneyPlate, kPlateZ, kTagMoneyPlate);
    // Written once at the build: the timer renews the debt and money labels below, but not this
    // one.
    const std::string repayment = BarRules::repaymentText(
        texts_, Util::getReturnMoneyOfMonth(Util::getLevel()), Util::getSyakin());
    if (Label* label = addPlateLabel(moneyPlate, repayment, BarParts::kRed, kTagRepayLabel))
        label->setPosition(money.width / 2 - kRepayLabelInset,
                           money.height - label->getContentSize().height / 2 - kRepayLabelTop);
    if (Label* label = addPlateLabel(moneyPlate, yen(shownDebt_), BarParts::kRed, kTagDebtLabel))
        label->setPosition(money.width / 2, money.height / 2 + kDebtLabelRaise);
    if (Label* label = addPlateLabel(moneyPlate, yen(shownMoney_), BarParts::kBlue, kTagMoneyLabel))
        label->setPosition(money.width / 2, label->getContentSize().height - kMoneyLabelDrop);

    Node* icon = BarParts::frameOrEmpty("icon_gold.png");
    const Size iconSize = icon->getContentSize();
    icon->setPosition(bar.width - kWingIconWidths * iconSize.width, bar.height - iconSize.height);
    addChild(icon, kPlateLabelZ);
    // From here x is the right edge of what has been placed so far. Each label is centred its own
    // full width further on, which leaves a gap of half its width: from 200, an "X" 8 wide is
    // centred at 208 and moves x to 212. If a label fails, x simply stays.
    float x = icon->getPositionX() + iconSize.width / 2;
    if (Label* times = BarParts::create("X", kPlateFontSize, BarParts::kBlack)) {
        times->setPosition(x + times->getContentSize().width, icon->getPositionY());
        addChild(times, kPlateLabelZ);
        x = times->getPositionX() + times->getContentSize().width / 2;
    }
    if (Label* wings = BarParts::create(std::to_string(Util::getGoldWing()), kPlateFontSize,
                                        BarParts::kBlack)) {
        wings->setPosition(x + wings->getContentSize().width, icon->getPositionY());
        addChild(wings, kPlateLabelZ, kTagWingsLabel);
    }
}

// --- Timer -------------------------------------------------------------------------------

Label* HeaderMenuLayer::plateLabel(int plateTag, int labelTag) const {
    // Null when the plate or the label is missing or the tagged node is no label; callers then
    // skip their refresh.
    Node* plate = getChildByTag(plateTag);
    return plate ? dynamic_cast<Label*>(plate->getChildByTag(labelTag)) : nullptr;
}

// The four refreshes are independent, so a missing label stops only its own.
void HeaderMenuLayer::updateStatus(float dt) {
    updateMoney(dt);
    updateRemainDay(dt);
    updateGoldWing(dt);
    updateSyakkin(dt);
}

// The caller passes the member that remembers what the label shows, and it changes together with
// the text. The string is therefore rebuilt only when the value differs, and a missing label
// leaves the member untouched.
void HeaderMenuLayer::refreshYen(int labelTag, int value, int& shown) {
    Label* label = plateLabel(kTagMoneyPlate, labelTag);
    if (!label || value == shown) return;
    shown = value;
    label->setString(yen(value));
}

void HeaderMenuLayer::updateMoney(float) {
    refreshYen(kTagMoneyLabel, Util::getMoney(), shownMoney_);
}

void HeaderMenuLayer::updateRemainDay(float) {
    Label* label = plateLabel(kTagDaysPlate, kTagDaysLabel);
    if (!label) return;
    const int daysLeft = kDaysOfWeek - Util::getActionCount();
    // Without this test the pop below would start again with every timer step.
    if (daysLeft == shownDaysLeft_) return;
    shownDaysLeft_ = daysLeft;
    label->setString(Util::formatText(texts_.get(kTextDays), daysLeft));
    // Grows to 1.5 times the size in 0.25 s and returns to normal in another 0.25 s.
    label->runAction(Sequence::create(ScaleTo::create(kDaysPopSeconds, kDaysPopScale),
                                      ScaleTo::create(kDaysPopSeconds, 1.0f)));
}

void HeaderMenuLayer::updateGoldWing(float) {
    // No shown value is remembered for the wings, so the text is set with every step.
    if (auto* label = dynamic_cast<Label*>(getChildByTag(kTagWingsLabel)))
        label->setString(std::to_string(Util::getGoldWing()));
}

void HeaderMenuLayer::updateSyakkin(float) {
    refreshYen(kTagDebtLabel, Util::getSyakin(), shownDebt_);
}

// Moves the shown amount towards the real one step by step and unschedules itself once they match.
// It shares shownMoney_ with updateMoney, which jumps straight to the total; after such a jump the
// next step here finds both equal and stops.
void HeaderMenuLayer::changeMoney(float) {
    Label* label = plateLabel(kTagMoneyPlate, kTagMoneyLabel);
    if (!label) return;
    const int money = Util::getMoney();
    if (shownMoney_ == money) {
        unschedule(kCountKey);
        return;
    }
    shownMoney_ += BarRules::countingStep(shownMoney_, money);
    label->setString(yen(shownMoney_));
}

// Purely visual: it changes neither the money nor the shown amount.
void HeaderMenuLayer::setMoneyEffect(int amount) {
    Node* plate = getChildByTag(kTagMoneyPlate);
    if (!plate) return;
    Node* badge = BarParts::frameOrEmpty("money_effect.png");
    const Size plateSize = plate->getContentSize();
    badge->setPosition(plateSize.width / 2, plateSize.height / 2);
    plate->addChild(badge, kBadgeZ);
    std::string text = "+";
    text += Util::formatNumber(amount);  // appended: GCC 12 misreads a prepend as overlapping
    if (Label* label = BarParts::create(text, kBadgeFontSize, BarParts::kBlack)) {
        label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
        label->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
        badge->addChild(label);
    }
    badge->setScale(kBadgeStartScale);
    // The badge lives 0.25 + 0.25 + 1 = 1.5 s and then removes itself, so no caller has to keep
    // it.
    badge->runAction(Sequence::create(ScaleTo::create(kBadgeStepSeconds, kBadgePeakScale),
                                      ScaleTo::create(kBadgeStepSeconds, 1.0f),
                                      DelayTime::create(kBadgeHoldSeconds), RemoveSelf::create()));
}

ActionInterval* HeaderMenuLayer::createScaleAction() {
    return BarBounce::create();
}

// --- Shop and status buttons -----------------------------------------------------------

void HeaderMenuLayer::setMenu(bool) {
    const int style = BarRules::buttonStyle(Util::getLevel());
    char name[32];
    std::vector<MenuItem*> items;

    // Two digits here, unlike the footer's frames: style 1 gives "button_other2_01.png".
    std::snprintf(name, sizeof name, "button_other2_%02d.png", style);
    // Created without a callback because the callback must capture the finished button, on which
    // the bounce runs.
    MenuItemSprite* shop = TintedButton::create(name, nullptr);
    if (shop) {
        shop->setCallback([this, shop](Ref*) {
            // Tested at the press, so a tutorial lock set after the bar was built counts too, and
            // an open shop is not opened twice.
            if (!Util::isOnlyButton(ButtonId::kShop) || Util::getCurrentScene() == SceneId::kShop)
                return;
            pressBarButton(shop, [] { return static_cast<Node*>(ShopScene::create()); });
        });
        if (Util::getCurrentScene() == SceneId::kShop) {
            shop->getNormalImage()->setColor(kOpenShopTint);
            shop->getSelectedImage()->setColor(kOpenShopTint);
        }
        items.push_back(shop);
    }

    std::snprintf(name, sizeof name, "button_other1_%02d.png", style);
    MenuItemSprite* status = TintedButton::create(name, nullptr);
    if (status) {
        status->setCallback([this, status](Ref*) {
            if (!Util::isOnlyButton(ButtonId::kStatus)) return;
            pressBarButton(status, [] { return static_cast<Node*>(SettingLayer::create()); });
        });
        // Draws attention to the status popup after the game has been cleared, for as long as
        // "tutorial25" is 0.
        if (Util::isClear() && Util::getUserDefaultInt("tutorial25") == 0) {
            BarParts::addBadge(status->getNormalImage());
            BarParts::addBadge(status->getSelectedImage());
        }
        items.push_back(status);
    }
    if (items.empty()) return;

    Menu* menu = Menu::createWithArray(items);
    menu->alignItemsHorizontallyWithPadding(kButtonGap);
    // Measures style 1 whatever style is shown, and is not added to the bar.
    Sprite* reference = Sprite::createWithSpriteFrameName("button_other1_01.png");
    const float referenceWidth = reference ? reference->getContentSize().width : 0;
    menu->setPosition(getContentSize().width - referenceWidth - kMenuRightMargin,
                      getContentSize().height / 2);
    addChild(menu, kMenuZ);
}

// Opens a layer in three steps: block input, play the bounce, then call open. The layer is created
// only after the bounce and joins the bar's parent, where its high z order puts it over the bar as
// well.
void HeaderMenuLayer::pressBarButton(MenuItem* item, std::function<Node*()> open) {
    BarParts::playPressSound();
    ModalLayer* blocker = ModalLayer::create();
    if (!blocker) return;
    blocker->setBackgroundOpacity(0);
    addChild(blocker, kPopupZ, kTagPopup);
    // Held weakly because the blocker may have been removed before the bounce ends.
    WeakRef<ModalLayer> ownBlocker(blocker);
    item->runAction(
        Sequence::create(createScaleAction(), CallFunc::create([this, ownBlocker, open] {
                             AppPlatform::hideAdNative();
                             Node* layer = open();
                             // A bar taken out of its scene during the bounce has no parent left
                             // to receive the layer.
                             if (layer && getParent()) {
                                 layer->setPosition(visibleCenter());
                                 getParent()->addChild(layer, kOverlayZ);
                             }
                             // Removed last, so input stays blocked until the new layer is in
                             // place.
                             if (ModalLayer* own = ownBlocker.get()) own->removeFromParent();
                         })));
}

// --- Popups shared by the bar ------------------------------------------------------------

ModalLayer* HeaderMenuLayer::addDimmer(int z, int tag) {
    ModalLayer* dimmer = ModalLayer::create();
    if (!dimmer) return nullptr;
    // The dimmer is a child of the bar but has to be centred on the screen, hence the conversion.
    dimmer->setPosition(convertToNodeSpace(visibleCenter()));
    addChild(dimmer, z, tag);
    return dimmer;
}

// The panel is left just above the dimmer's upper edge, out of sight. slideInPanel takes over its
// x from there and brings it down to the middle, so the two calls belong together in this order.
Node* HeaderMenuLayer::addPanel(ModalLayer* dimmer, float widthScale, float heightScale) {
    Node* panel = NineSliceSprite::createWithSpriteFrameName("popup.png");
    if (!panel) panel = Node::create();  // sheet not loaded: the contents still show
    const Size size = panel->getContentSize();
    panel->setContentSize({size.width * widthScale, size.height * heightScale});
    panel->setAnchorPoint({0.5f, 0.5f});
    const Size area = dimmer->getContentSize();
    panel->setPosition(area.width / 2, PopupSlide::aboveTop(panel, area.height));
    dimmer->addChild(panel, 1, kTagPanel);
    return panel;
}

void HeaderMenuLayer::slideInPanel(ModalLayer* dimmer, Node* panel) {
    const Size area = dimmer->getContentSize();
    PopupSlide::slideIn(panel, panel->getPositionX(), area.height / 2, area.height);
}

void HeaderMenuLayer::closePopup(ModalLayer* dimmer, Node* panel, std::function<void()> then) {
    // The follow-up runs after the dimmer has been removed and may be empty. The slide height is
    // the dimmer's, the same one the slide-in used.
    PopupSlide::slideOut(panel, dimmer->getContentSize().height, [dimmer, then] {
        dimmer->removeFromParent();
        if (then) then();
    });
}

MenuItemSprite* HeaderMenuLayer::closingButton(const std::string& frame, ModalLayer* dimmer,
                                               Node* panel, std::function<void()> then) {
    MenuItemSprite* button = TintedButton::create(frame, nullptr);
    if (!button) return nullptr;
    // The button is captured so that it can disable itself.
    button->setCallback([this, button, dimmer, panel, then](Ref*) {
        BarParts::playPressSound();
        // Disabled before the slide starts: a second press would otherwise start another slide-out
        // and run the follow-up twice.
        button->setEnabled(false);
        closePopup(dimmer, panel, then);
    });
    return button;
}

void HeaderMenuLayer::showAdAgainInCasino() {
    if (Util::getCurrentScene() == SceneId::kCasino && AppPlatform::checkAdNative())
        AppPlatform::showAdNative();
}

// --- Exit confirmation -------------------------------------------------------------------

void HeaderMenuLayer::showConfirmExit() {
    // Repeated back keys open no second question, even when two bars exist at once. A remembered
    // popup that is not running does not count.
    if (ModalLayer* open = gOpenExitConfirm.get(); open && open->isRunning()) return;
    ModalLayer* dimmer = addDimmer(kPopupZ, kTagConfirm);
    if (!dimmer) return;
    gOpenExitConfirm = WeakRef<ModalLayer>(dimmer);
    Node* panel = addPanel(dimmer, kExitPopupWidthScale, 1.0f);
    const Size p = panel->getContentSize();
    AppPlatform::hideAdNative();
    slideInPanel(dimmer, panel);

    if (Label* label =
            BarParts::create(texts_.get(kTextExit), kConfirmFontSize, BarParts::kBlack)) {
        label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
        // Text at three quarters of the height, buttons at one quarter: 120 and 40 on a panel 160
        // high.
        label->setPosition(p.width / 2, p.height / 2 + p.height / 4);
        panel->addChild(label, 1);
    }
    MenuItemSprite* yes = TintedButton::create("button1.png", [](Ref*) {
        BarParts::playPressSound();
        Director::getInstance()->end();
    });
    // No follow-up: declining just closes the question.
    MenuItemSprite* no = closingButton("button2.png", dimmer, panel, nullptr);
    std::vector<MenuItem*> items;
    if (yes) items.push_back(yes);
    if (no) items.push_back(no);
    Menu* menu = Menu::createWithArray(items);
    menu->alignItemsHorizontallyWithPadding(kExitButtonGap);
    menu->setPosition(p.width / 2, p.height / 2 - p.height / 4);
    panel->addChild(menu, 1);
}

// Hiding the bar also drops its exit question, which would otherwise stay registered as open
// though nobody could see it. The parent test spares a question that belongs to another bar.
void HeaderMenuLayer::setVisible(bool visible) {
    ColorLayer::setVisible(visible);
    if (ModalLayer* open = gOpenExitConfirm.get(); !visible && open && open->getParent() == this)
        open->removeFromParentAndCleanup(true);
}

// --- Week over ---------------------------------------------------------------------------

void HeaderMenuLayer::startWeekOver() {
    // Replaces the daily events in init: the bar is darkened, two lines fly in one after the
    // other, and then the room scene takes over.
    AppPlatform::hideAdNative();
    ModalLayer* dimmer = ModalLayer::create();
    if (!dimmer) return;
    dimmer->setPosition(convertToNodeSpace(visibleCenter()));
    addChild(dimmer, dimmer->getLocalZOrder(), kTagPopup);
    dimmer->setBackgroundOpacity(kWeekOverOpacity);

    const Size area = dimmer->getContentSize();
    if (Label* line =
            BarParts::create(texts_.get(kTextWeekOver1), kWeekOverFontSize, BarParts::kWhite)) {
        const Size own = line->getContentSize();
        line->setPosition(area.width + own.width, area.height / 2 + own.height);
        dimmer->addChild(line);
        line->runAction(EaseBackInOut::create(
            MoveTo::create(kWeekOverLineSeconds, {area.width / 2, line->getPositionY()})));
    }
    // The chain runs on the dimmer itself: should it be removed, the switch stops with it.
    dimmer->runAction(
        Sequence::create(DelayTime::create(kWeekOverLineSeconds),
                         CallFunc::create([this, dimmer] { showWeekOverSecondLine(dimmer); })));
}

// Called when the first line has arrived; it continues the chain on the same dimmer.
void HeaderMenuLayer::showWeekOverSecondLine(ModalLayer* dimmer) {
    const Size area = dimmer->getContentSize();
    if (Label* line =
            BarParts::create(texts_.get(kTextWeekOver2), kWeekOverFontSize, BarParts::kWhite)) {
        const Size own = line->getContentSize();
        line->setPosition(area.width + own.width, area.height / 2 - own.height);
        dimmer->addChild(line);
        line->runAction(EaseBackInOut::create(
            MoveTo::create(kWeekOverLineSeconds, {area.width / 2, line->getPositionY()})));
    }
    dimmer->runAction(Sequence::create(
        DelayTime::create(kWeekOverLineSeconds + kWeekOverWaitSeconds), CallFunc::create([] {
            KeyValueStore* store = KeyValueStore::getInstance();
            // Stored and flushed before the room is created, so that createScene can already see
            // the flag and closing the app during the fade does not lose it.
            store->setBoolForKey("isHensai", true);
            store->flush();
            if (Scene* room = RoomScene::createScene())
                Director::getInstance()->replaceScene(
                    FadeTransition::create(kWeekOverFadeSeconds, room));
        })));
}
