/*
 * Builds the slot lobby on one background sprite and turns a press on a machine into a refusal
 * popup or a fade to the hand-over screen. init() adds the status bar first, then the title bar,
 * the machine rows, the first visit's hints and the back button, because later steps read
 * positions left by earlier ones. The machine table drives building and pressing alike: a stake is
 * both a button's tag and the key back to its row. A press passes the first-spin gate, a short
 * button animation behind an input blocker, the lock test and the money test before the stake is
 * stored.
 */
#include "casino/slot/SlotScene.h"

#include "casino/CasinoScene.h"
#include "casino/slot/SlotDummyScene.h"
#include "casino/slot/SlotParts.h"
#include "casino/slot/SlotSymbol.h"
#include "engine/actions/Actions.h"
#include "engine/label/Label.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/FooterMenuLayer.h"
#include "ui/HeaderMenuLayer.h"
#include "ui/MessageLayer.h"
#include "ui/ModalLayer.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr const char* kSlotNoKey = "slot_no";
constexpr const char* kBackground = "bg_casinoselect.png";
constexpr uint8_t kBackgroundOpacity = 150;
// Both rows are spaced by this one frame, so they stay aligned even if the machine images differ
// in size.
constexpr const char* kRowFrame = "slotdai1000.png";  // rows are measured by it

// The machines in the order the lobby builds them.
struct Machine {
    int stake;
    const char* frame;
    int caption;  // text key
    bool upperRow;
    bool gated;        // needs the first spin ("tutorial9")
    int clearsNeeded;  // 0: always open
};
// The order here is also the order of the buttons within a row, since buildMachines() walks the
// table once and appends to the upper or lower list.
constexpr Machine kMachines[] = {
    {kMachine10000, "slotdai10000.png", 2, true, true, 3},
    {kMachine50000, "slotdai50000.png", 3, true, true, 6},
    {kMachine100, "slotdai100.png", 4, false, false, 0},
    {kMachine1000, "slotdai1000.png", 5, false, true, 0},
    {kMachine5000, "slotdai5000.png", 6, false, true, 0},
};

constexpr int kTextTitle = 1;
constexpr int kTextNotOpen = 7;
constexpr int kTextLowMoney = 8;

constexpr float kTitleGap = 10;  // the title bar's top below the status bar
constexpr float kTitleFontSize = 18;
constexpr float kBannerOverlap = 10;
constexpr float kUpperRowGap = 30;
constexpr float kLowerRowGap = 10;
constexpr float kShortScreen = 480;  // screens up to this tall
constexpr float kUpperShiftShort = 10;
constexpr float kUpperShiftTall = 20;
constexpr float kLowerShiftShort = 10;
constexpr float kLowerShiftTall = 30;
constexpr float kCaptionFontSize = 8;
constexpr float kCaptionLift = 12;
// With a row frame 90 wide, 1.1 widths is 99, while the centres of neighbouring machines lie 90 +
// 10 = 100 apart, so the arrow lands over the leftmost of three machines.
constexpr float kArrowOffsetWidths = 1.1f;  // of the row frame, left of the lower row's centre
constexpr float kHalfTurn = 180;
constexpr float kBackInset = 10;
constexpr float kPanelWidthFactor = 1.5f;
constexpr float kMessageFontSize = 16;

constexpr int kBannerZ = 1;
constexpr int kTitleBarZ = 2;
constexpr int kRowZ = 3;
constexpr int kArrowZ = kRowZ + 2;
constexpr int kTutorialZ = 5;
constexpr int kPopupZ = 5;
constexpr int kBackZ = 6;
constexpr int kStatusBarZ = 4;
constexpr int kNavigationBarZ = 3;

constexpr Color3B kBlack{0, 0, 0};

// Gives null for a stake that is not in the table. Callers holding a stake from outside must test
// for it; machineButton() may skip the test because its stakes come from the table itself.
const Machine* machineOf(int stake) {
    for (const Machine& machine : kMachines)
        if (machine.stake == stake) return &machine;
    return nullptr;
}

// The clear count is read afresh on every call, so a lock can open while the lobby exists. A
// machine needing 3 is locked at 2 clears and open at 3; one needing 0 never reaches the count.
bool isLocked(const Machine& machine) {
    return machine.clearsNeeded > 0 && Util::getClearCount() < machine.clearsNeeded;
}

Size rowFrameSize() {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(kRowFrame);
    // The fallback size keeps the rows and the arrow laid out when the frame is not in the cache.
    return frame ? frame->getOriginalSize() : Size{90, 120};
}

// A machine's image, its caption at the bottom, tinted and with the lock when asked.
Sprite* machineImage(const Machine& machine, const std::string& caption, bool tinted, bool locked) {
    Sprite* image = Sprite::createWithSpriteFrameName(machine.frame);
    if (!image) return nullptr;
    if (tinted) image->setColor(TintedButton::kPressedTint);
    const Size s = image->getContentSize();
    if (Label* label = SlotParts::gameLabel(caption, kCaptionFontSize, kBlack)) {
        label->setPosition(s.width / 2, kCaptionLift);
        image->addChild(label, 1);
    }
    if (locked) {
        if (Sprite* lock = Sprite::createWithSpriteFrameName("lock.png")) {
            lock->setPosition(s.width / 2, s.height / 2);
            image->addChild(lock, 2, SlotScene::kTagLock);
        }
    }
    return image;
}

}  // namespace

Scene* SlotScene::createScene() {
    return Scene::createWithChild(create());
}

SlotScene* SlotScene::create() {
    return createAndInit<SlotScene>();
}

// The order of the build steps matters. buildTitleBar() measures the status bar, showTutorial()
// uses the lower row's menu and m_lowerRowY from buildMachines(), and buildBackButton() takes its
// height from the title bar. Moving a step ahead of the one it depends on gives a wrong position
// or drops the element.
bool SlotScene::init() {
    m_texts = Util::getText("slottext");
    if (!ColorLayer::initWithColor({0, 0, 0, 0})) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    Sprite* background = Sprite::create(kBackground);
    if (!background) background = Sprite::create();
    // The rows, popups and hints are placed from the background's size, so an empty sprite is
    // given the screen's size to keep the layout working without the picture.
    if (background->getContentSize().width <= 0) background->setContentSize(visible);
    background->setPosition(visible.width / 2, visible.height / 2);
    background->setOpacity(kBackgroundOpacity);
    // Added before the build steps, which convert screen points into this sprite's space and so
    // need its position to be final.
    addChild(background, 0, kTagBackground);

    if (HeaderMenuLayer* bar = HeaderMenuLayer::create()) {
        bar->setMenu(false);
        addChild(bar, kStatusBarZ, kTagStatusBar);
    }
    if (FooterMenuLayer* bar = FooterMenuLayer::create()) {
        bar->setMenu(4);
        addChild(bar, kNavigationBarZ, kTagNavigationBar);
    }
    buildTitleBar(background);
    buildMachines(background);
    // The flag is 0 until the first visit's message has been dealt with; the same key is handed to
    // the message layer.
    if (Util::getUserDefaultInt("tutorial8") == 0) showTutorial(background);
    buildBackButton(background);
    return true;
}

void SlotScene::buildTitleBar(Node* background) {
    Sprite* titleBar = Sprite::createWithSpriteFrameName("titlebar.png");
    if (!titleBar) return;
    const Size visible = Director::getInstance()->getVisibleSize();
    // Without a status bar, or with one whose lower edge is not above 0, the title bar hangs from
    // the top of the screen instead.
    float top = visible.height;
    if (Node* status = getChildByTag(kTagStatusBar);
        status && status->getBoundingBox().getMinY() > 0)
        top = status->getBoundingBox().getMinY();
    const Size t = titleBar->getContentSize();
    // The point is worked out in screen coordinates and then converted, because the background
    // picture may be larger or smaller than the screen. Half the bar's height is taken off since
    // the position is that of its centre.
    const Vec2 at =
        background->convertToNodeSpace({visible.width / 2, top - kTitleGap - t.height / 2});
    titleBar->setPosition(at);
    background->addChild(titleBar, kTitleBarZ, kTagTitleBar);
    if (Label* title = SlotParts::gameLabel(m_texts.get(kTextTitle), kTitleFontSize, kBlack)) {
        title->setPosition(t.width / 2, t.height / 2);
        titleBar->addChild(title);
    }
    if (Util::isSlotFeverDay()) {
        if (Sprite* banner = Sprite::createWithSpriteFrameName("slot_fevercampaign.png")) {
            const float h = banner->getContentSize().height;
            // Puts the banner's top edge 10 above the title bar's lower edge. Its lower z keeps
            // that strip hidden behind the bar, so the two look joined.
            banner->setPosition(at.x, at.y - t.height / 2 - h / 2 + kBannerOverlap);
            background->addChild(banner, kBannerZ);
        }
    }
}

// Expects a stake from kMachines. Null means an image could not be made, and buildMachines() then
// leaves the machine out of its row.
MenuItemSprite* SlotScene::machineButton(int stake) {
    const Machine* machine = machineOf(stake);
    const bool locked = isLocked(*machine);
    const std::string caption = m_texts.get(machine->caption);
    // A locked machine is tinted in its normal image too, so it looks the same whether held or
    // not. The lock drawn here reflects the moment of building; the press tests it again.
    Sprite* normal = machineImage(*machine, caption, locked, locked);
    Sprite* pressed = machineImage(*machine, caption, true, locked);
    if (!normal || !pressed) return nullptr;
    MenuItemSprite* button = MenuItemSprite::create(normal, pressed);
    button->setTag(stake);
    // The callback is set after creation because it needs the button itself, which pressMachine()
    // animates.
    button->setCallback([this, stake, button](Ref*) { pressMachine(stake, button); });
    return button;
}

// Stacks the two rows around the middle of the screen and keeps the lower row's height in
// m_lowerRowY for the arrow. With a row frame 120 high, a tall screen puts the centres at +60 - 20
// = 40 and -60 - 30 = -90 from the middle; a short one gives +50 and -70. A screen exactly 480
// high counts as short.
void SlotScene::buildMachines(Node* background) {
    const Size visible = Director::getInstance()->getVisibleSize();
    const Size row = rowFrameSize();
    const bool tall = visible.height > kShortScreen;
    // Taken through the background's space for the same reason as the title bar: its own middle
    // need not be used as the screen's middle.
    const float centreY = background->convertToNodeSpace({0, visible.height / 2}).y;
    const float centreX = background->getContentSize().width / 2;
    const float upperY = centreY + row.height / 2 - (tall ? kUpperShiftTall : kUpperShiftShort);
    m_lowerRowY = centreY - row.height / 2 - (tall ? kLowerShiftTall : kLowerShiftShort);
    std::vector<MenuItem*> upper, lower;
    for (const Machine& machine : kMachines)
        if (MenuItemSprite* button = machineButton(machine.stake))
            (machine.upperRow ? upper : lower).push_back(button);
    Menu* upperMenu = Menu::createWithArray(upper);
    upperMenu->alignItemsHorizontallyWithPadding(kUpperRowGap);
    upperMenu->setPosition(centreX, upperY);
    background->addChild(upperMenu, kRowZ, kTagUpperRow);
    Menu* lowerMenu = Menu::createWithArray(lower);
    lowerMenu->alignItemsHorizontallyWithPadding(kLowerRowGap);
    lowerMenu->setPosition(centreX, m_lowerRowY);
    background->addChild(lowerMenu, kRowZ, kTagLowerRow);
}

// Must run after buildMachines(). The message and the arrow are independent, so either can be
// absent without losing the other.
void SlotScene::showTutorial(Node* background) {
    const Size b = background->getContentSize();
    const Size visible = Director::getInstance()->getVisibleSize();
    if (MessageLayer* message = MessageLayer::create()) {
        message->setTutorial("tutorial8");
        background->addChild(message, kTutorialZ);
        PopupSlide::slideIn(message, b.width / 2,
                            background->convertToNodeSpace({0, visible.height / 2}).y, b.height);
    }
    Sprite* arrow = Sprite::createWithSpriteFrameName("arrow_up.png");
    if (!arrow) return;
    const Size row = rowFrameSize();
    Node* lowerMenu = background->getChildByTag(kTagLowerRow);
    const float rowX = lowerMenu ? lowerMenu->getPositionX() : b.width / 2;
    // The height comes from the 100 machine's own frame, since the arrow has to stand on that
    // image rather than on the frame that spaces the rows.
    SpriteFrame* hundred = SpriteFrameCache::getInstance()->getSpriteFrameByName("slotdai100.png");
    const float machineHeight = hundred ? hundred->getOriginalSize().height : row.height;
    // The picture points up, so half a turn makes it point down at the machine.
    arrow->setRotation(kHalfTurn);
    // Half the machine plus half the arrow above the row's centre makes the arrow's tip touch the
    // machine's top edge.
    arrow->setPosition(rowX - kArrowOffsetWidths * row.width,
                       m_lowerRowY + machineHeight / 2 + arrow->getContentSize().height / 2);
    SlotParts::blinkForever(arrow);
    background->addChild(arrow, kArrowZ, kTagArrow);
}

// Does nothing without a title bar, as the button is centred on its height. The casino scene is
// created when the press animation ends, not when the lobby opens.
void SlotScene::buildBackButton(Node* background) {
    Node* titleBar = background->getChildByTag(kTagTitleBar);
    if (!titleBar) return;
    MenuItemSprite* back = TintedButton::create("button_return.png", nullptr);
    if (!back) return;
    back->setCallback([this, back](Ref*) {
        BarParts::playPressSound();
        // Stops a second press, here or on a machine, from starting another scene change while the
        // animation runs.
        addBlocker();
        back->runAction(Sequence::create(Util::buttonScaleAction(), CallFunc::create([] {
                                             if (Scene* casino = CasinoScene::createScene())
                                                 Director::getInstance()->replaceScene(casino);
                                         })));
    });
    Menu* menu = Menu::create(back);
    // The menu's position acts as the button's centre, so half its width plus the inset leaves its
    // left edge 10 from the background's edge.
    menu->setPosition(back->getContentSize().width / 2 + kBackInset, titleBar->getPositionY());
    background->addChild(menu, kBackZ, kTagBack);
}

// Covers the lobby with an invisible modal layer. It is a child of the lobby layer and not of the
// background, so its tag cannot be confused with the popup's tag of the same value.
void SlotScene::addBlocker() {
    if (ModalLayer* blocker = ModalLayer::create()) {
        blocker->setBackgroundOpacity(0);
        addChild(blocker, ModalLayer::kZOrder, kTagBlocker);
    }
}

// Runs in two stages: the gate is tested at once, the lock and the money after the button
// animation. A locked machine reports the lock even when the money is short as well.
void SlotScene::pressMachine(int stake, MenuItem* button) {
    BarParts::playPressSound();
    const Machine* machine = machineOf(stake);
    // A gated machine stays silent apart from the press sound until "tutorial9" is exactly 1.
    // Returning before the blocker is added leaves nothing to undo.
    if (!machine || (machine->gated && Util::getUserDefaultInt("tutorial9") != 1)) return;
    addBlocker();
    button->runAction(Sequence::create(Util::buttonScaleAction(), CallFunc::create([this, stake] {
                                           // The blocker must go first, or it would swallow the
                                           // presses meant for a refusal's button.
                                           if (Node* blocker = getChildByTag(kTagBlocker))
                                               blocker->removeFromParent();
                                           const Machine* chosen = machineOf(stake);
                                           // The stake was already found in the table before the
                                           // animation started, so this pointer is not null.
                                           if (isLocked(*chosen)) {
                                               showDoNotPlayAndClose(stake);
                                               return;
                                           }
                                           // Having exactly the stake is enough: 1,000 opens the
                                           // 1,000 machine, 999 does not. The money is only
                                           // compared here, not taken.
                                           if (Util::getMoney() < stake) {
                                               cantPlayLowMoney(stake);
                                               return;
                                           }
                                           KeyValueStore* store = KeyValueStore::getInstance();
                                           // Stored and flushed before the next scene is created,
                                           // so the choice is in place by the time that scene is
                                           // built.
                                           store->setIntegerForKey(kSlotNoKey, stake);
                                           store->flush();
                                           if (Scene* next = SlotDummyScene::createScene())
                                               Director::getInstance()->replaceScene(
                                                   FadeTransition::create(kFadeSeconds, next));
                                       })));
}

// Fills the text with the clears needed and then the clears so far, for example 3 and 1 for the
// 10,000 machine. An unknown stake shows 0 as needed.
void SlotScene::showDoNotPlayAndClose(int stake) {
    const Machine* machine = machineOf(stake);
    const int needed = machine ? machine->clearsNeeded : 0;
    showRefusal(Util::formatText(m_texts.get(kTextNotOpen), needed, Util::getClearCount()));
}

void SlotScene::cantPlayLowMoney(int stake) {
    showRefusal(Util::formatText(m_texts.get(kTextLowMoney), Util::formatNumber(stake)));
}

// Shows a text in a panel that slides in over a dimmer and leaves on its button. The panel, text
// and menu all hang below the dimmer, so removing that one node takes down the whole popup.
void SlotScene::showRefusal(const std::string& text) {
    Node* background = getChildByTag(kTagBackground);
    if (!background) return;
    ModalLayer* dimmer = ModalLayer::create();
    NineSliceSprite* panel = NineSliceSprite::createWithSpriteFrameName("popup.png");
    // Tested before anything is added, so a missing panel image does not leave a bare dimmer
    // blocking the lobby.
    if (!dimmer || !panel) return;
    background->addChild(dimmer, kPopupZ, kTagPopup);
    const Size own = panel->getOriginalSize();
    // Widened before the slide and before its size is read below, because the text and the button
    // are centred on the final width. An image 200 wide becomes 300, with the height unchanged.
    panel->setContentSize({own.width * kPanelWidthFactor, own.height});
    panel->setAnchorPoint({0.5f, 0.5f});
    dimmer->addChild(panel, 1, kTagPanel);
    const Size d = dimmer->getContentSize();
    const Size visible = Director::getInstance()->getVisibleSize();
    PopupSlide::slideIn(panel, d.width / 2, dimmer->convertToNodeSpace({0, visible.height / 2}).y,
                        d.height);
    const Size p = panel->getContentSize();
    if (Label* message = BarParts::create(text, kMessageFontSize, BarParts::kRed)) {
        message->setPosition(p.width / 2, p.height / 2);
        panel->addChild(message, 1);
        Util::colorBracketedPart(message);
    }
    MenuItemSprite* ok = TintedButton::create("button4.png", nullptr);
    if (!ok) return;
    // The dimmer can be removed while the button or slide animation is still pending. A weak
    // reference turns null then, where a plain pointer would dangle.
    WeakRef<Node> heldDimmer(dimmer);
    ok->setCallback([ok, panel, heldDimmer](Ref*) {
        BarParts::playPressSound();
        // A second press during the animation would start a second slide-out.
        ok->setEnabled(false);
        ok->runAction(Sequence::create(
            Util::buttonScaleAction(), CallFunc::create([panel, heldDimmer] {
                Node* layer = heldDimmer.get();
                // The panel is a child of the dimmer, so its plain pointer is used only after this
                // test.
                if (!layer) return;
                PopupSlide::slideOut(panel, layer->getContentSize().height, [heldDimmer] {
                    // Removal waits until the panel has slid out, and looks the dimmer up once
                    // more because the slide takes time.
                    if (Node* open = heldDimmer.get()) open->removeFromParent();
                });
            })));
    });
    Menu* menu = Menu::create(ok);
    menu->setPosition(p.width / 2, ok->getContentSize().height);
    panel->addChild(menu, 2);
}
