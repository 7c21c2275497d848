// The machine's buttons: the start button's checks in their order (lock, open slam game,
// item tutorial, free spin, money, store limit, paid spin with its action and upload), the
// line button with its flash, the help and return buttons, the item bar with the active
// item, and the message and closed-store popups.
#include <cmath>

#include "casino/CasinoScene.h"
#include "casino/slot/SlotParts.h"
#include "casino/slot/SlotPlayLimits.h"
#include "casino/slot/SlotPlayScene.h"
#include "economy/ItemSelectLayer.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Constants.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "platform/AppPlatform.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/MessageLayer.h"
#include "ui/ModalLayer.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr int kTextMovieOffer = 9;
constexpr int kTextMoneyShort = 10;
constexpr int kTextStoreClosed = 13;
constexpr const char* kItemTutorialKey = "tutorial34";
constexpr int kItemTutorialGift = 203;
constexpr float kItemBarLift = 80;  // from the screen's bottom
constexpr float kHalfTurn = -180;

constexpr float kPayLineSwell = 1.02f;
constexpr float kSwellSeconds = 0.1f;
constexpr uint8_t kLineFlashOpacity = 48;
constexpr float kLineFlashSwell = 1.1f;
constexpr float kLineRowGap = 50;  // the upper and lower rows from the centre
// Over the 200 width a 27 degree slope rises by about 102, close to the 100 between the upper and
// lower rows, so a diagonal runs from corner to corner.
constexpr float kDiagonalDegrees = 27;
constexpr float kLineFlashWidth = 200;  // across the reel window

constexpr float kIconHopSeconds = 2.0f;
constexpr float kIconHopHeight = 8;
constexpr unsigned kIconHops = 5;
constexpr float kIconRestSeconds = 1.0f;

constexpr float kPopupTextMargin = 20;  // the panel's width less the text's
constexpr float kClerkScale = 0.8f;
constexpr float kPopupWaitSeconds = 0.75f;  // a panel waits above the screen first

void playPress() {
    BarParts::playPressSound();
}

}  // namespace

// Gathers the scene's state into one StartPress, lets SlotPlayLimits::decideStart choose the
// outcome and then applies it. The branches write back the values carried by the decision and
// don't work out costs or counts again.
void SlotPlayScene::pressStart() {
    if (SlotPlayLimits::isStartLocked(m_isSpinning == 1, m_isTutorial)) return;
    // Pressing start gives up an open slam game, whatever the decision below turns out to be.
    if (m_isSlotBank) closeBangPopup();

    StartPress press;
    press.feverCount = m_feverCount;
    press.chanceCount = m_chanceCount;
    press.playCount = m_playCount;
    press.itemTutorialSeen = Util::getUserDefaultInt(kItemTutorialKey) != 0;
    press.freePlay = m_freePlay;
    press.isPlayed = m_isPlayed;
    press.money = Util::getMoney();
    press.bet = m_bet;
    press.lineMode = m_lineMode;
    // The platform is asked about a movie only while fever or chance spins remain; otherwise the
    // short circuit leaves this false.
    press.adMovieReady = (m_feverCount > 0 || m_chanceCount > 0) && AppPlatform::isAdMovie();
    const StartDecision decision = SlotPlayLimits::decideStart(press);

    switch (decision.action) {
        case StartAction::ItemTutorial:
            showItemTutorial();
            return;
        case StartAction::VideoOffer:
            m_isAddPlayMovie = true;
            confirmAdMovieShow(m_texts.get(kTextMovieOffer));
            return;
        case StartAction::MoneyShort:
            showMessagePoupu(m_texts.get(kTextMoneyShort));
            return;
        case StartAction::StoreClosed:
            showCloseStorePopup();
            return;
        case StartAction::FreeSpin:
            // The decision holds the new count of free spins, so it is stored as it is and not
            // reduced again.
            m_freePlay = decision.freePlay;
            if (decision.spendsAction) {
                // From here on the visit counts as played, which pressReturn's way out uses when
                // it decides on an interstitial.
                m_isPlayed = true;
                Util::doAction();
            }
            startSlot();
            return;
        case StartAction::PaidSpin:
            // The new balance and the spent action belong to one spin and are written in one
            // transaction.
            Util::transaction([&] {
                Util::setMoney(decision.money);
                if (decision.spendsAction) Util::doAction();
            });
            if (Node* bar = getChildByTag(kTagItemBar)) bar->setVisible(false);
            if (decision.spendsAction) m_isPlayed = true;
            m_playCount = decision.playCount;
            // An upload of 0 or less means there is nothing to send for this spin.
            if (decision.upload > 0) sendMoney(decision.upload);
            startSlot();
            return;
    }
}

// Teaches the use of an item. m_isTutorial stays set when this returns; updateItemUse clears it,
// removes the arrow and marks the tutorial as seen. Until then the key is still 0, so a tutorial
// that was broken off can come up again.
void SlotPlayScene::showItemTutorial() {
    m_isTutorial = true;
    const Size v = Director::getInstance()->getVisibleSize();
    MessageLayer* message = MessageLayer::create();
    if (message) {
        message->setTutorial(kItemTutorialKey);
        addChild(message, kPopupZ);
        // Parked above the screen at first; it slides in after the item bar has been built.
        message->setPosition(v.width / 2, PopupSlide::aboveTop(message, v.height));
    }
    const int stock = Util::getUserItemNum(kItemTutorialGift);
    // The tutorial needs an item to use, so an empty stock is filled. This comes before
    // showItemSelectLayer so that the bar is built from the new stock.
    if (stock < 1) Util::setUserItem(kItemTutorialGift, SlotPlayLimits::itemTutorialStock(stock));
    showItemSelectLayer();
    if (message) PopupSlide::slideIn(message, v.width / 2, v.height / 2, v.height);
    // Looked up after showItemSelectLayer, which replaces any earlier bar.
    Node* bar = getChildByTag(kTagItemBar);
    Sprite* arrow = Sprite::createWithSpriteFrameName("arrow_up.png");
    if (bar && arrow) {
        const float h = arrow->getContentSize().height;
        // Half a turn makes the upward arrow point down at the bar, one arrow height below it.
        arrow->setRotation(kHalfTurn);
        arrow->setPosition(bar->getPositionX(), bar->getPositionY() + h);
        addChild(arrow, kArrowZ, kTagItemArrow);
        SlotParts::blinkForever(arrow);
    }
}

void SlotPlayScene::pressLine() {
    // The line count can't change while m_isSpinning holds anything but 0, so a running spin keeps
    // the lines it was started with.
    if (m_isSpinning != 0) return;
    playEffect("addline.mp3");
    m_lineMode = SlotPlayLimits::nextLineMode(m_lineMode);
    refreshBetLabel();
    Node* machine = body();
    if (auto* payLine =
            machine ? dynamic_cast<Sprite*>(machine->getChildByTag(kTagPayLine)) : nullptr) {
        // A quick second press would otherwise start a new swell on top of the old one. The new
        // sequence ends at an absolute scale of 1, so the picture returns to its size wherever the
        // old one stopped.
        payLine->stopAllActions();
        Util::replaceSpriteImageFromCache2(payLine, Util::formatText("payline%d.png", m_lineMode));
        payLine->runAction(
            Sequence::create(EaseBackOut::create(ScaleTo::create(kSwellSeconds, kPayLineSwell)),
                             EaseBackOut::create(ScaleTo::create(kSwellSeconds, 1.0f))));
    }
    flashLines();
}

void SlotPlayScene::flashLines() {
    const Size v = Director::getInstance()->getVisibleSize();
    // The middle row's height is read from a live cell; without one, the middle of the screen
    // stands in for it.
    Node* centreCell = cellAt(2, 0);
    const float centreY = centreCell ? centreCell->getPositionY() : v.height / 2;
    // Each bar stands by its left end: the rows straight across, the diagonals from the
    // lower and upper left corner, turned by -27 and +27 degrees (positive is clockwise).
    struct Flash {
        float startDy;
        float degrees;
    };
    // The list grows with the mode: mode 1 flashes the centre row, mode 2 three rows, and mode 3
    // adds the two diagonals for five bars.
    std::vector<Flash> flashes{{0, 0}};
    if (m_lineMode >= 2) flashes.insert(flashes.end(), {{kLineRowGap, 0}, {-kLineRowGap, 0}});
    if (m_lineMode >= 3)
        flashes.insert(flashes.end(),
                       {{-kLineRowGap, -kDiagonalDegrees}, {kLineRowGap, kDiagonalDegrees}});
    for (const Flash& flash : flashes) {
        Sprite* bar = Sprite::createWithSpriteFrameName("slothit_bar.png");
        if (!bar) return;
        // A tilted bar has to be longer to span the same width: 200 / cos 27 is about 224, while a
        // straight one stays at 200.
        const float length = kLineFlashWidth / std::cos(flash.degrees * kDegreesToRadians);
        const float sx = length / bar->getContentSize().width;
        bar->setOpacity(kLineFlashOpacity);
        bar->setAnchorPoint({0, 0.5f});
        bar->setScaleX(sx);
        bar->setPosition(v.width / 2 - kLineFlashWidth / 2, centreY + flash.startDy);
        bar->setRotation(flash.degrees);
        addChild(bar, kHitBarZ);
        // The horizontal scales are multiples of sx, because a plain 1.1 or 1 would bring the bar
        // back to about its image's own width.
        bar->runAction(Sequence::create(EaseBackInOut::create(ScaleTo::create(
                                            kSwellSeconds, sx * kLineFlashSwell, kLineFlashSwell)),
                                        ScaleTo::create(kSwellSeconds, sx, 1.0f),
                                        RemoveSelf::create()));
    }
}

void SlotPlayScene::pressHelp() {
    playPress();
    ModalLayer* dimmer = ModalLayer::create();
    NineSliceSprite* panel = NineSliceSprite::createWithSpriteFrameName("popup.png");
    // Both parts are checked before either is added, so a missing image never leaves a dimmer
    // without a panel over the scene.
    if (!dimmer || !panel) return;
    const Size v = Director::getInstance()->getVisibleSize();
    addChild(dimmer, kPopupZ, kTagHelp);
    const Size own = panel->getOriginalSize();
    panel->setContentSize({own.width * 1.6f, own.height * 1.5f});
    panel->setAnchorPoint({0.5f, 0.5f});
    dimmer->addChild(panel, 1, kTagHelpPanel);
    const Size d = dimmer->getContentSize();
    panel->setPosition(d.width / 2, PopupSlide::aboveTop(panel, d.height));
    // The first help page is built only when the panel has arrived.
    panel->runAction(Sequence::create(
        EaseBackInOut::create(MoveTo::create(PopupSlide::kSeconds, {d.width / 2, v.height / 2})),
        CallFunc::create([this] { showHelp(1); })));
}

void SlotPlayScene::pressReturn(MenuItem* button) {
    if (m_isTutorial) return;
    playPress();
    // An invisible layer covers the scene while the button plays its animation, so that nothing
    // else is pressed before the scene changes.
    if (ModalLayer* blocker = ModalLayer::create()) {
        blocker->setBackgroundOpacity(0);
        addChild(blocker, kPopupZ, kTagPopup);
    }
    button->runAction(Sequence::create(Util::buttonScaleAction(),
                                       CallFunc::create([this] { leaveForCasino(true); })));
}

// The common way out to the casino. The argument picks the rule for the interstitial: true lets
// SlotPlayLimits weigh whether a spin was played, false asks only that tutorial28 is 1.
void SlotPlayScene::leaveForCasino(bool interstitialAfterSpin) {
    // Several paths lead here, such as the return button and the popups' closing buttons; the flag
    // lets just the first one change the scene.
    if (m_leaving) return;
    m_leaving = true;
    Audio::getInstance()->stopAllEffects();
    Util::unloadSpriteFrame(m_spriteSheets);
    if (Scene* casino = CasinoScene::createScene())
        Director::getInstance()->replaceScene(FadeTransition::create(kFadeSeconds, casino));
    const int tutorial28 = Util::getUserDefaultInt("tutorial28");
    const bool interstitial = interstitialAfterSpin
                                  ? SlotPlayLimits::showsInterstitialOnLeave(m_isPlayed, tutorial28)
                                  : tutorial28 == 1;
    if (interstitial) AppPlatform::showInterstitialAd(Util::getActionCount());
}

void SlotPlayScene::showItemSelectLayer() {
    if (Node* old = getChildByTag(kTagItemBar)) {
        // The bar whose use called us may still be on the stack: it lives to the frame's end.
        old->retain();
        old->autorelease();
        old->removeFromParent();
    }
    ItemSelectLayer* bar = ItemSelectLayer::create();
    if (!bar) return;
    bar->showItem(SceneId::kSlot, ItemBarStyle::kRow);
    const Size v = Director::getInstance()->getVisibleSize();
    bar->setPosition(v.width / 2, kItemBarLift);
    addChild(bar, kPopupZ, kTagItemBar);
    // The bar is still built during fever, so code that looks it up by tag finds it, but it stays
    // hidden.
    if (m_feverCount > 0) bar->setVisible(false);
}

// Puts the chosen item into effect: takes its number from the saved state, shows its icon, lowers
// the stock and rebuilds the bar. With no item chosen (0) it still clears the old icon, ends the
// tutorial and rebuilds the bar.
void SlotPlayScene::updateItemUse() {
    removeChildByTag(kTagItemIcon);
    // Returns before anything is spent or marked as seen if the scene has no status bar.
    if (!getChildByTag(kTagStatusBar)) return;
    const int n = Util::getCurrentUseItemNo();
    // The first call with the key at 0 finishes what showItemTutorial began and releases the lock
    // on the buttons.
    if (Util::getUserDefaultInt(kItemTutorialKey) == 0) {
        removeChildByTag(kTagItemArrow);
        m_isTutorial = false;
        Util::setOnlyButton(0);
        Util::setUserDefaultInt(kItemTutorialKey, 1);
    }
    if (n != 0) {
        if (Sprite* icon =
                Sprite::createWithSpriteFrameName(Util::formatText("icon_item%02d.png", n))) {
            const Size v = Director::getInstance()->getVisibleSize();
            // The icon hangs below the status bar, or from the screen's top when the bar's lower
            // edge isn't above 0.
            float top = v.height;
            if (Node* bar = getChildByTag(kTagStatusBar);
                bar && bar->getBoundingBox().getMinY() > 0)
                top = bar->getBoundingBox().getMinY();
            const Size s = icon->getContentSize();
            icon->setPosition(v.width - s.width / 2, top - s.height / 2);
            addChild(icon, kPopupZ, kTagItemIcon);
            icon->runAction(RepeatForever::create(
                Sequence::create(JumpBy::create(kIconHopSeconds, {0, 0}, kIconHopHeight, kIconHops),
                                 DelayTime::create(kIconRestSeconds))));
        }
        // The choice is reset together with the stock, so a second call doesn't spend the same
        // item again. This happens even if the icon's image is missing.
        Util::transaction([n] {
            Util::setCurrentUseItemNo(0);
            Util::setUserItem(n, Util::getUserItemNum(n) - 1);
        });
        m_useItem = n;
    }
    // Comes last, so that the new bar is built after the stock has been lowered.
    showItemSelectLayer();
}

// Puts the panel on a new dimmer and slides it in. It returns null and adds nothing if either is
// missing, so callers may pass a panel they haven't checked and test just the result.
Node* SlotPlayScene::openPopup(Node* panel) {
    ModalLayer* dimmer = ModalLayer::create();
    if (!dimmer || !panel) return nullptr;
    addChild(dimmer, kPopupZ, kTagPopup);
    panel->setAnchorPoint({0.5f, 0.5f});
    // closeThisPopup finds the panel by this tag.
    dimmer->addChild(panel, 1, kTagPopupPanel);
    const Size d = dimmer->getContentSize();
    PopupSlide::slideIn(panel, d.width / 2, d.height / 2, d.height);
    return dimmer;
}

Node* SlotPlayScene::openPopupAfterWait(Node* panel) {
    Node* dimmer = openPopup(panel);
    if (!dimmer) return nullptr;
    const Vec2 rest{dimmer->getContentSize().width / 2, dimmer->getContentSize().height / 2};
    // Drops the slide that openPopup has just started and replaces it with one that waits first.
    panel->stopAllActions();
    panel->runAction(
        Sequence::create(DelayTime::create(kPopupWaitSeconds),
                         EaseBackInOut::create(MoveTo::create(PopupSlide::kSeconds, rest))));
    return dimmer;
}

void SlotPlayScene::closeThisPopup(Node* dimmer, std::function<void()> then) {
    Node* panel = dimmer ? dimmer->getChildByTag(kTagPopupPanel) : nullptr;
    // A panel with a running action is still sliding in or already on its way out, so an early or
    // repeated press is ignored and the follow-up runs once.
    if (!panel || panel->getNumberOfRunningActions() > 0) return;
    WeakRef<Node> held(dimmer);
    PopupSlide::slideOut(panel, dimmer->getContentSize().height, [held, then = std::move(then)] {
        // The layer is removed before the follow-up runs, so a follow-up that opens another popup
        // doesn't meet the old one under the same tag.
        if (Node* layer = held.get()) layer->removeFromParent();
        if (then) then();
    });
}

void SlotPlayScene::addClosingButton(Node* panel, Node* dimmer, const char* frame,
                                     std::function<void()> onPress, std::function<void()> then) {
    // The button ends up inside the dimmer, so a strong reference in its callback would form a
    // cycle and keep both alive.
    WeakRef<Node> held(dimmer);
    MenuItemSprite* button = TintedButton::create(
        frame, [this, held, onPress = std::move(onPress), then = std::move(then)](Ref*) {
            playPress();
            // Runs at every press, even one that closeThisPopup then ignores because the panel is
            // moving, so it must bear being repeated.
            if (onPress) onPress();
            closeThisPopup(held.get(), then);
        });
    if (!button) return;
    Menu* menu = Menu::create(button);
    menu->setPosition(panel->getContentSize().width / 2, button->getContentSize().height);
    panel->addChild(menu);
}

void SlotPlayScene::addClerk(Node* panel) {
    if (Sprite* clerk = Sprite::createWithSpriteFrameName("tenin.png")) {
        clerk->setScale(kClerkScale);
        clerk->setAnchorPoint({1, 0});
        clerk->setPosition(panel->getContentSize().width, 0);
        panel->addChild(clerk);
    }
}

void SlotPlayScene::showMessagePoupu(const std::string& text) {
    Sprite* panel = Sprite::createWithSpriteFrameName("popup.png");
    Node* dimmer = openPopup(panel);
    // This check also covers a missing panel image, since openPopup returns null for it; the panel
    // is used freely below.
    if (!dimmer) return;
    const Size p = panel->getContentSize();
    if (Label* label = SlotParts::popupText(text, p.width)) {
        label->setPosition(p.width / 2, p.height / 2);
        panel->addChild(label);
    }
    // With no callbacks the button merely closes the popup.
    addClosingButton(panel, dimmer, "button4.png", nullptr, nullptr);
}

void SlotPlayScene::showCloseStorePopup() {
    NineSliceSprite* panel = NineSliceSprite::createWithSpriteFrameName("ending_pop.png");
    Node* dimmer = openPopup(panel);
    if (!dimmer) return;
    const Size p = panel->getContentSize();
    addClerk(panel);
    if (Label* label = SlotParts::popupText(m_texts.get(kTextStoreClosed), p.width)) {
        // Anchored by its top edge, so longer text grows downwards from just below the panel's
        // top.
        label->setAnchorPoint({0.5f, 1});
        label->setPosition(p.width / 2, p.height - kPopupTextMargin / 2);
        panel->addChild(label);
    }
    // The popup offers no way back to the machine: once it has slid out, the scene changes to the
    // casino.
    addClosingButton(panel, dimmer, "button11.png", nullptr, [this] { leaveForCasino(false); });
}
