/*
 * Lays out the casino hub and leads from it into the three games. init builds from the background
 * outwards: the title bar hangs under the status bar, the game buttons, tutorial and ad are
 * children of the background, and the two menu bars lie on the scene itself. A press runs through
 * pressGameButton, which checks the gate, blocks further input, plays the button animation and
 * then replaces the scene. The native ad belongs to the platform and not to the scene graph, so
 * onExit hides it explicitly.
 */
#include "casino/CasinoScene.h"

#include <string>

#include "casino/blackjack/BlackjackScene.h"
#include "casino/CasinoParts.h"
#include "casino/roulette/RouletteDummyScene.h"
#include "casino/slot/SlotScene.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "platform/AppPlatform.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/FooterMenuLayer.h"
#include "ui/HeaderMenuLayer.h"
#include "ui/ModalLayer.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr int kTextTitle = 1;
constexpr float kTitleFontSize = 18;
constexpr float kTitleGap = 10;  // between the status bar and the title bar

// The game buttons' places around the middle of the visible area.
constexpr float kLeftMargin = 10;
constexpr float kRightMargin = 4;
constexpr float kRouletteLift = 10;
constexpr float kSlotDropWithAd = 20;
constexpr float kBlackjackDrop = 30;

constexpr const char* kFeverFirstFrame = "slot_gal1.png";
constexpr const char* kFeverSecondFrame = "slot_gal2.png";
constexpr float kFeverFrameSeconds = 0.375f;

// The native ad drops in at three quarters of the background's width.
constexpr float kAdWidthShare = 0.75f;
constexpr float kAdShift = 2;
constexpr float kAdLabelY = 40;
constexpr float kAdLabelFontSize = 24;
constexpr const char* kAdLabel = "[PR]";
constexpr float kAdDropSeconds = 0.6f;
constexpr float kAdPauseSeconds = 0.3f;
constexpr float kAdPopScaleX = 0.1f;
constexpr float kAdPopSeconds = 0.2f;
constexpr float kAdShowDelaySeconds = 0.4f;
// Inclusive: the ad may show at 6 actions but not at 7.
constexpr int kMostActionsForAd = 6;

constexpr float kTapArrowBlinkSeconds = 0.25f;
constexpr float kTapArrowZ = 10;
constexpr float kDownArrowColumns = 3.3f;  // the club arrow stands this many arrow widths in
constexpr float kTapArrowColumns = 1.5f;
constexpr float kTurnedDown = 180;

constexpr const char* kPressSound = "infl.mp3";

}  // namespace

Scene* CasinoScene::createScene() {
    return Scene::createWithChild(create());
}

CasinoScene* CasinoScene::create() {
    return createAndInit<CasinoScene>();
}

// Removing the scene's nodes does not remove the platform's ad, which would otherwise stay over
// the next scene.
void CasinoScene::onExit() {
    ColorLayer::onExit();
    AppPlatform::hideAdNative();
}

bool CasinoScene::init() {
    log("CasinoScene IN");
    if (!initWithColor(Color4B{0, 0, 0, 0})) return false;
    // Every way out of a table and into a game passes here: an item armed at one table is
    // not carried into another game.
    if (Util::getCurrentUseItemNo() != 0) Util::clearDataForChangeScene();
    // Must be loaded before addTitleBar, which takes the title from it.
    texts = Util::getText("casinotext");
    const Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();

    Sprite* background = CasinoParts::loosePicture("bg_casinoselect.png", visible);
    background->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    background->setOpacity(kBackgroundOpacity);
    addChild(background, kBackgroundZ, kBackgroundTag);

    HeaderMenuLayer* statusBar = HeaderMenuLayer::create();
    if (statusBar) {
        statusBar->setMenu(false);
        addChild(statusBar, kStatusBarZ, kStatusBarTag);
    }
    addTitleBar(background, statusBar);

    // Asked once and used twice, so the slot button's position and the decision to show the ad
    // rest on the same answer.
    const bool adAvailable = AppPlatform::checkAdNative();
    MenuItemSprite* roulette = nullptr;
    // This sprite is made just to measure the frame and is not added to the scene. Without the
    // frame the button is left out and roulette stays null, which the tutorial below allows for.
    if (Sprite* picture = Sprite::createWithSpriteFrameName("gambling1.png")) {
        const Size size = picture->getContentSize();
        roulette = addGameButton(background, "gambling1.png", ButtonId::kAll,
                                 &RouletteDummyScene::createScene, size.width / 2 + kLeftMargin,
                                 visible.height / 2 + size.height / 2 + kRouletteLift);
    }
    if (Sprite* picture = Sprite::createWithSpriteFrameName("gambling2.png")) {
        const Size size = picture->getContentSize();
        // The slot button drops by 20 whenever an ad is available, even if the further conditions
        // below then keep the ad from showing.
        const float y = adAvailable ? visible.height / 2 - kSlotDropWithAd : visible.height / 2;
        MenuItemSprite* slot =
            addGameButton(background, "gambling2.png", ButtonId::kSlot, &SlotScene::createScene,
                          visible.width - size.width / 2 - kRightMargin, y);
        if (slot && Util::isSlotFeverDay()) addFeverAnimation(slot);
    }
    if (Sprite* picture = Sprite::createWithSpriteFrameName("gambling3.png")) {
        const Size size = picture->getContentSize();
        MenuItemSprite* blackjack = addGameButton(
            background, "gambling3.png", ButtonId::kBlackjack, &BlackjackScene::createScene,
            size.width / 2 + kLeftMargin, visible.height / 2 - size.height / 2 - kBlackjackDrop);
        // A waiting lottery entry or at least one remaining scratch marks the button. The badge
        // goes on both images so that it does not vanish while the button is pressed.
        if (blackjack && (!Util::getWaitKuji().empty() || Util::getScratchRmainNum() >= 1)) {
            CasinoParts::addCornerBadge(blackjack->getNormalImage());
            CasinoParts::addCornerBadge(blackjack->getSelectedImage());
        }
    }

    FooterMenuLayer* navigationBar = FooterMenuLayer::create();
    if (navigationBar) {
        navigationBar->setMenu(SceneId::kCasino);
        addChild(navigationBar, kNavigationBarZ, kNavigationBarTag);
    }

    const int today = Util::getDateInteger(0);
    const int lastScratchDay =
        KeyValueStore::getInstance()->getIntegerForKey("last_scratch_day", 0);
    // Three conditions together: an ad is available, at most 6 actions are counted, and the last
    // scratch day is today or later. With no scratch day stored the value is 0 and the ad stays
    // away.
    if (adAvailable && Util::getActionCount() <= kMostActionsForAd && lastScratchDay >= today)
        showNativeAd(background);

    // One tutorial at a time: the second is considered once the first has a non-zero mark. Nothing
    // in this scene sets either mark, so a tutorial returns on the next visit until it is set
    // elsewhere.
    if (Util::getUserDefaultInt("tutorial2") == 0) {
        CasinoParts::showTutorial(background, "tutorial2", kTutorialZ, Node::kInvalidTag);
        if (roulette) {
            // addGameButton places the menu and not the item, so the button's place on the
            // background is its parent's position.
            const Vec2 menu = roulette->getParent()->getPosition();
            if (Sprite* arrow = CasinoParts::addBlinkingArrow(background, menu, 0))
                arrow->setPositionY(menu.y - arrow->getContentSize().height);
        }
    } else if (Util::getUserDefaultInt("tutorial10") == 0) {
        CasinoParts::showTutorial(background, "tutorial10", kTutorialZ, Node::kInvalidTag);
        if (Sprite* arrow = CasinoParts::addBlinkingArrow(background, Vec2(), kTurnedDown)) {
            const Size size = arrow->getContentSize();
            // The bar is placed by its centre, so half its height gives the top edge; without a
            // bar the arrow stands on the bottom of the screen.
            const float barTop = navigationBar ? navigationBar->getPositionY() +
                                                     navigationBar->getContentSize().height / 2
                                               : 0;
            // The bar's position is in scene coordinates while the arrow is a child of the
            // background, hence the conversion. An arrow 30 wide stands at x = 3.3 * 30 = 99.
            arrow->setPosition(background->convertToNodeSpace(
                {kDownArrowColumns * size.width, barTop + size.height / 2}));
        }
        if (statusBar) {
            if (Sprite* tapArrow = Sprite::createWithSpriteFrameName("tap_arrow_down.png")) {
                const Size size = tapArrow->getContentSize();
                tapArrow->setRotation(kTurnedDown);
                tapArrow->setPosition(kTapArrowColumns * size.width, size.height);
                tapArrow->runAction(CasinoParts::blinkForever(kTapArrowBlinkSeconds));
                statusBar->addChild(tapArrow, kTapArrowZ);
            }
        }
    }

    countDailyVisit(today);
    return true;
}

Node* CasinoScene::addTitleBar(Node* background, Node* statusBar) {
    Sprite* bar = Sprite::createWithSpriteFrameName("titlebar.png");
    if (!bar) return nullptr;
    const Size visible = Director::getInstance()->getVisibleSize();
    // The lower edge of the status bar, or the top of the visible area when there is no bar.
    const float statusY = statusBar
                              ? statusBar->getPositionY() - statusBar->getContentSize().height / 2
                              : visible.height;
    // With a status bar edge at 440 and a title bar 30 high the centre is 440 - 10 - 15 = 415.
    const float y = statusY - kTitleGap - bar->getContentSize().height / 2;
    bar->setPosition(background->convertToNodeSpace({visible.width / 2, y}));
    background->addChild(bar, kTitleBarZ, kTitleBarTag);
    if (Label* title = BarParts::create(texts.get(kTextTitle), kTitleFontSize, BarParts::kBlack)) {
        title->setPosition(bar->getContentSize().width / 2, bar->getContentSize().height / 2);
        bar->addChild(title);
    }
    return bar;
}

MenuItemSprite* CasinoScene::addGameButton(Node* background, const char* frame, int gate,
                                           Scene* (*next)(), float x, float y) {
    MenuItemSprite* item = TintedButton::create(frame, nullptr);
    if (!item) return nullptr;
    // Set after creation because the callback needs the item itself for the press animation.
    item->setCallback([this, item, gate, next](Ref*) { pressGameButton(item, gate, next); });
    Menu* menu = Menu::create(item);
    // Each button has a menu of its own, and that menu carries the position.
    menu->setPosition(x, y);
    background->addChild(menu);
    return item;
}

void CasinoScene::pressGameButton(MenuItemSprite* item, int gate, Scene* (*next)()) {
    // kAll skips the check; for another gate the press is dropped without sound or animation when
    // Util::isOnlyButton refuses it.
    if (gate != ButtonId::kAll && !Util::isOnlyButton(gate)) return;
    if (Util::isSE()) Audio::getInstance()->playEffect(kPressSound);
    // An invisible modal layer covers the hub during the button animation, so a second press
    // cannot start another scene change.
    if (ModalLayer* blocker = ModalLayer::create()) {
        blocker->setBackgroundOpacity(0);
        addChild(blocker);
    }
    // The next scene is built when the animation has finished, not at the press. The callback
    // holds a plain function pointer, so it depends on no object of this scene.
    item->runAction(Sequence::create(Util::buttonScaleAction(), CallFunc::create([next] {
                                         if (Scene* scene = next())
                                             Director::getInstance()->replaceScene(scene);
                                     })));
}

void CasinoScene::addFeverAnimation(MenuItemSprite* slotButton) {
    Node* image = slotButton->getNormalImage();
    Sprite* gal = Sprite::createWithSpriteFrameName(kFeverFirstFrame);
    if (!image || !gal) return;
    // Half the sprite's height as y puts its lower edge on the button's lower edge, centred
    // across.
    gal->setPosition(image->getContentSize().width / 2, gal->getContentSize().height / 2);
    // A child of the normal image alone, so the animation is not part of the pressed look.
    image->addChild(gal);
    CasinoParts::loopTwoFrames(gal, kFeverFirstFrame, kFeverSecondFrame, kFeverFrameSeconds);
}

void CasinoScene::showNativeAd(Node* background) {
    Sprite* ad = Sprite::createWithSpriteFrameName("native_ad.png");
    if (!ad) return;
    const Size area = background->getContentSize();
    const Size size = ad->getContentSize();
    // A background 320 wide gives 240 + 2 = 242.
    const float x = area.width * kAdWidthShare + kAdShift;
    ad->setAnchorPoint({0.5f, 1});
    // The anchor is the top edge, so the picture starts with its lower edge on the background's
    // top: 80 high over a 480 high background, its top is at 560. It then moves down until its top
    // is at 480.
    ad->setPosition(x, area.height + size.height);
    background->addChild(ad);
    if (Label* pr = BarParts::create(kAdLabel, kAdLabelFontSize, BarParts::kWhite)) {
        pr->setPosition(size.width / 2, kAdLabelY);
        ad->addChild(pr);
    }
    // The sequence runs on the ad itself, so the ad still exists when this callback adds the flash
    // to it.
    CallFunc* pop = CallFunc::create([ad, size] {
        Sprite* flash = Sprite::createWithSpriteFrameName("native_ad2.png");
        if (!flash) return;
        flash->setPosition(size.width / 2, kAdLabelY);
        flash->setScaleX(kAdPopScaleX);
        ad->addChild(flash);
        // The flash widens from a tenth of its width, overshooting slightly through the ease, and
        // then fades. The two halves of 0.2 s add up to the 0.4 s delay below, so the native ad
        // appears as the flash ends, 1.3 s after the drop began.
        flash->runAction(Sequence::create(EaseBackOut::create(ScaleTo::create(kAdPopSeconds, 1, 1)),
                                          FadeOut::create(kAdPopSeconds)));
    });
    ad->runAction(Sequence::create(MoveTo::create(kAdDropSeconds, {x, area.height}),
                                   DelayTime::create(kAdPauseSeconds), pop,
                                   DelayTime::create(kAdShowDelaySeconds),
                                   CallFunc::create([] { AppPlatform::showAdNative(); })));
}

void CasinoScene::countDailyVisit(int today) {
    KeyValueStore* store = KeyValueStore::getInstance();
    // A stored date equal to or later than today ends it, so repeated visits count once a day and
    // a clock set back does not count again.
    if (store->getIntegerForKey("lastdate_message_check", 0) >= today) return;
    // Worked out before the transaction so that the saved count and the one sent below are the
    // same: a stored 4 is saved and sent as 5, and the first visit gives 1.
    const int count = store->getIntegerForKey("logincnt", 0) + 1;
    // Date and count are written as one group; separately, a kill in between could count a day
    // twice or lose it.
    Util::transaction([&] {
        store->setIntegerForKey("lastdate_message_check", today);
        store->setIntegerForKey("logincnt", count);
        store->flush();
    });
    AppPlatform::sendGrowthTag("logincnt", std::to_string(count));
    AppPlatform::sendGrowthEvent("casinoPage");
    log("sendGrowthEvent casinoPage !!");
}
