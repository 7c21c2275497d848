// The result popup: the bet and the final pocket, the multiplier and the amount; a win is
// paid into the money as the popup is built and celebrated with fireworks. Its one button
// closes the roulette and fades back to the casino hub.
#include "casino/CasinoScene.h"
#include "casino/roulette/RouletteAreas.h"
#include "casino/roulette/RoulettePayout.h"
#include "casino/roulette/RouletteScene.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/label/Label.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "platform/AppPlatform.h"
#include "state/Util.h"
#include "ui/Fonts.h"
#include "ui/ModalLayer.h"
#include "ui/PopupPanel.h"
#include "ui/TintedButton.h"

using namespace engine;
using namespace RouletteRules;

namespace {

// Settles a finished game in one pass. showResultPop reads the fields the earlier steps left
// behind (m_betarea, m_stopno, m_rate, the chips and the item), so they must be final before the
// call. It lays out the panel, writes the money, and only then starts the slide, whose action
// sequence also launches the fireworks after a win. The dimmer and the fireworks are children of
// the scene itself, not of the current view. pressResultClose is the way out and lets the scene
// change wait for the button's bounce.
constexpr const char* kWinImage = "gamble_result1.png";
constexpr const char* kLoseImage = "gamble_result2.png";
constexpr const char* kWinSounds[] = {"win.mp3", "win_audience.mp3"};
constexpr const char* kLoseSound = "lose.mp3";
constexpr const char* kCloseButton = "button4.png";
constexpr int kTextBet = 20;
constexpr int kTextStop = 21;
constexpr int kTextRateBefore = 35;
constexpr int kTextRateAfter = 8;
constexpr int kTextAmount = 33;
constexpr float kWidthFactor = 1.5f;
constexpr float kHeightFactor = 1.4f;
constexpr float kSlideSeconds = 0.1f;
constexpr float kImageRise = 20;  // the image's top above the panel's
constexpr float kBetLineDrop = 100;
constexpr float kStopLineDrop = 140;
constexpr float kRateLineDrop = 40;    // below the panel's middle
constexpr float kAmountLineDrop = 70;  // below the panel's middle
constexpr float kLineFontSize = 18;
constexpr float kAmountFontSize = 16;
constexpr float kCloseLift = 10;  // the close button's lower edge above the panel's
constexpr float kLeaveFadeSeconds = 2.5f;
// The same depth as the popup's dimmer (kPopupZ), so the fireworks show in front because they are
// added later.
constexpr int kEffectZ = 20;

// One firework of a burst: the file, its place from the screen's middle, and how far it
// rises (and in what time) before it is removed; 0 for one that stays until it finishes.
struct Firework {
    const char* file;
    Vec2 offset;
    float rise;
    float riseSeconds;
};
// Climbs from (-60, 0) by 200 in 0.4 s and so ends at (-60, 200), just where and when the second
// burst opens.
constexpr Firework kBurst1[] = {{"fireworks1.plist", {-60, 0}, 200, 0.4f}};
// The first two open where the first rocket vanished. The third starts the next climb, from (80,
// 0) by 100 to (80, 100), where the last burst opens.
constexpr Firework kBurst2[] = {{"fireworks2.plist", {-60, 200}, 0, 0},
                                {"fireworks3.plist", {-60, 200}, 0, 0},
                                {"fireworks1.plist", {80, 0}, 100, 0.2f}};
constexpr Firework kBurst3[] = {{"fireworks2.plist", {80, 100}, 0, 0},
                                {"fireworks3.plist", {80, 100}, 0, 0}};
// Equal to the first rocket's rise time, and kBurst3Delay to the second's. Change a delay together
// with its rise, or the explosion comes apart from its rocket.
constexpr float kBurst2Delay = 0.4f;
constexpr float kBurst3Delay = 0.2f;

// Leaves the position to the caller, since each line has its own place. Null when the label could
// not be made; the callers then leave that line out and go on.
Label* addLine(Node* panel, const std::string& text, float size) {
    Label* label = Label::createWithTTF(text, Fonts::kGame, size);
    if (!label) return nullptr;
    label->setColor({0, 0, 0});
    panel->addChild(label, 1);
    return label;
}

// A template so that the bursts' lengths (1, 3 and 2) are taken from the arrays themselves. An
// effect that cannot be created is skipped and the others still start.
template <size_t N>
void launch(Node* scene, const Firework (&burst)[N]) {
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 middle{visible.width / 2, visible.height / 2};
    for (const Firework& f : burst) {
        ParticleSystem* effect = ParticleSystem::create(f.file);
        if (!effect) continue;
        effect->setAutoRemoveOnFinish(true);
        effect->setPosition(middle + f.offset);
        scene->addChild(effect, kEffectZ);
        // A rising effect is taken away at the top of its climb even if its particles have not run
        // out. One with rise 0 gets no action and relies on the auto-remove above.
        if (f.rise > 0)
            effect->runAction(
                Sequence::create(MoveBy::create(f.riseSeconds, {0, f.rise}), RemoveSelf::create()));
    }
}

}  // namespace

void RouletteScene::showResultPop(bool win) {
    // Needs a current view although the popup is put on the scene; without one the call does
    // nothing and leaves m_resultShown unset.
    if (!getChildByTag(kTagView) || m_resultShown) return;
    m_resultShown = true;  // the game settles once
    ModalLayer* dimmer = PopupPanel::addDimmer(this, kPopupZ, kTagPopup);
    if (!dimmer) return;
    Node* panel = PopupPanel::slideIn(dimmer, kWidthFactor, kHeightFactor, kPanelZ, kTagPanel);
    // slideIn has already given the panel a move of its own. It has to stop here, or two moves
    // would pull at the same position.
    panel->stopAllActions();  // this popup comes in faster
    const Size p = panel->getContentSize();
    const Size d = dimmer->getContentSize();

    if (Sprite* image = Sprite::createWithSpriteFrameName(win ? kWinImage : kLoseImage)) {
        // Anchored at the middle of its top edge, so kImageRise measures from that edge whatever
        // the image's height.
        image->setAnchorPoint({0.5f, 1});
        image->setPosition(p.width / 2, p.height + kImageRise);
        panel->addChild(image, 1);
    }
    if (Util::isSE()) {
        if (win)
            for (const char* sound : kWinSounds) Audio::getInstance()->playEffect(sound);
        else
            Audio::getInstance()->playEffect(kLoseSound);
    }
    if (Label* bet =
            addLine(panel, Util::formatText("%s:[%s]", m_text.get(kTextBet), areaName(m_betarea)),
                    kLineFontSize))
        bet->setPosition(p.width / 2, p.height - kBetLineDrop);
    if (Label* stop =
            addLine(panel, Util::formatText("%s:[%s]", m_text.get(kTextStop), areaName(m_stopno)),
                    kLineFontSize))
        stop->setPosition(p.width / 2, p.height - kStopLineDrop);
    // Worked out once and used for both the amount line and the payment, so the two agree. A loss
    // still shows the line, with ¥0, but has no multiplier line.
    const int amount = win ? payoutAmount(m_rate, m_chipvalue, m_chipnum, m_useitemno) : 0;
    if (win) {
        if (Label* rate = addLine(
                panel,
                Util::formatText("%s%d%s", m_text.get(kTextRateBefore),
                                 shownRate(m_rate, m_useitemno), m_text.get(kTextRateAfter)),
                kLineFontSize))
            rate->setPosition(p.width / 2, p.height / 2 - kRateLineDrop);
    }
    if (Label* line = addLine(panel, Util::formatText("%s¥%d", m_text.get(kTextAmount), amount),
                              kAmountFontSize))
        line->setPosition(p.width / 2, p.height / 2 - kAmountLineDrop);
    // Paid before any action starts, so the money does not depend on the slide or the fireworks
    // running to their end.
    if (win) Util::setMoney(moneyAfterPayout(Util::getMoney(), amount));

    // With a win the steps fall at 0.1 s (panel in place, first burst), 0.5 s (second burst) and
    // 0.7 s (third). After a loss the slide is the only step.
    std::vector<FiniteTimeAction*> steps{
        EaseBackInOut::create(MoveTo::create(kSlideSeconds, {d.width / 2, d.height / 2}))};
    if (win) {
        steps.push_back(CallFunc::create([this] { launch(this, kBurst1); }));
        steps.push_back(DelayTime::create(kBurst2Delay));
        steps.push_back(CallFunc::create([this] { launch(this, kBurst2); }));
        steps.push_back(DelayTime::create(kBurst3Delay));
        steps.push_back(CallFunc::create([this] { launch(this, kBurst3); }));
    }
    panel->runAction(Sequence::createWithArray(steps));

    // Created without a callback because the callback needs the finished item, to disable it and
    // to bounce it.
    if (MenuItemSprite* close = TintedButton::create(kCloseButton, nullptr)) {
        close->setCallback([this, close](Ref*) { pressResultClose(close); });
        Menu* menu = Menu::create(close);
        // Half the button's height plus the lift: a button 60 high gets its centre at 40, which
        // puts its lower edge at 10.
        menu->setPosition(p.width / 2, close->getContentSize().height / 2 + kCloseLift);
        panel->addChild(menu, 1);
    }
}

void RouletteScene::pressResultClose(MenuItem* close) {
    close->setEnabled(false);  // one close
    // The blocker that pressAndBounce adds is not removed here, since the whole scene is replaced.
    // The action captures nothing, so it does not lean on this scene's fields while the scene is
    // being changed.
    pressAndBounce(close, [] {
        // The win and lose sounds may still be playing and would otherwise run on into the casino
        // hub.
        Audio::getInstance()->stopAllEffects();
        AppPlatform::showBannerAd();
        if (Scene* casino = CasinoScene::createScene())
            Director::getInstance()->replaceScene(
                FadeTransition::create(kLeaveFadeSeconds, casino));
        if (Util::getUserDefaultInt("tutorial28") == 1)
            AppPlatform::showInterstitialAd(Util::getActionCount());
    });
}
