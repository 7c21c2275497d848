// Three Jackpot symbols: the chance mode's banner and its one-time tutorial. Three
// JackpotChance symbols: the payout of the pool, the celebration with its screenshot and
// fireworks, the claim and the share offer. Each timed step removes the node it added.
#include "casino/slot/SlotJackpotPool.h"
#include "casino/slot/SlotParts.h"
#include "casino/slot/SlotPlayScene.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/net/FormBody.h"
#include "engine/net/HttpResponse.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "state/ServerRequest.h"
#include "state/SignedUpload.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/HeaderMenuLayer.h"
#include "ui/ModalLayer.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr const char* kTutorialKey = "jackpot_tutorial";
constexpr const char* kBeginnersLuckKey = "slot_beginers_lack";
constexpr const char* kClaimPath = "api/jackpot_check.php";
constexpr const char* kClaimTag = "check jackpot";
constexpr const char* kCaptureFile = "capture.png";

constexpr float kBannerDropSeconds = 0.75f;
constexpr float kSecondBannerOffset = 500;  // left of the first banner's centre
constexpr float kSecondBannerWait = 0.6f;
constexpr float kSecondBannerSeconds = 0.1f;
constexpr float kChanceBlockerSeconds = 2.4f;  // after the banner's arrival

constexpr int kTextTutorialHead = 17;
constexpr int kTextTutorialSpins = 18;
constexpr int kTextTutorialSymbol = 19;
constexpr int kTextTutorialPool = 20;
constexpr int kTextTutorialTail = 21;
constexpr float kTutorialHeightScale = 1.2f;
constexpr float kTutorialSymbolScale = 0.5f;
constexpr float kTutorialFrameScale = 0.3f;
constexpr float kTutorialTextTop = 10;  // below the panel's top
constexpr float kTutorialLineGap = 2;
constexpr float kTutorialInset = 10;  // the lines' left edge

constexpr float kCutInFigureSeconds = 0.25f;
constexpr float kCutInFigureStay = 1.0f;
constexpr float kSignStep = 1.5f;  // the sign falls
constexpr float kSignDropSeconds = 0.75f;
constexpr float kSignLift = 25;  // above the centre
constexpr float kGainStep = 2.25f;
constexpr float kFireworksStep = 4.25f;
constexpr float kCelebrationEnd = 7.25f;
constexpr float kShareOfferStep = 8.0f;
constexpr float kFlowerSeconds = 0.5f;
constexpr int kFlowerCount = 10;
constexpr float kHalfScale = 0.5f;
constexpr int kFireworksZ = 16;

}  // namespace

// Starts the mode in overlapping strands: the banner drops inside an invisible blocker, the
// tutorial is asked for when the banner arrives, and the side particles start at once. The spins
// come from chanceCountAtStart or, on the tutorial's first showing, from
// showJackpotChanceTutorial.
void SlotPlayScene::startJackpotChance() {
    Util::setBackgroundMusic("title.mp3");
    // The tutorial flag has to be read here, because showJackpotChanceTutorial sets it to 1 later
    // in the same run.
    m_chanceCount = SlotJackpotPool::chanceCountAtStart(m_chanceCount,
                                                        Util::getUserDefaultInt(kTutorialKey) == 1);
    // Only an untouched 0 becomes 1; any other stored value is kept.
    if (Util::getUserDefaultInt(kBeginnersLuckKey) == 0)
        Util::setUserDefaultInt(kBeginnersLuckKey, 1);

    ModalLayer* blocker = ModalLayer::create();
    Sprite* banner = Sprite::createWithSpriteFrameName("slot_jackpotchance1.png");
    if (blocker) {
        blocker->setBackgroundOpacity(0);
        addChild(blocker, kPopupZ, kTagPopup);
    }
    if (blocker && banner) {
        const Size d = blocker->getContentSize();
        banner->setPosition(d.width / 2, PopupSlide::aboveTop(banner, d.height));
        blocker->addChild(banner, 1);
        // The steps below run later, when either node may already have been removed, so both are
        // held weakly.
        WeakRef<Node> held(blocker);
        WeakRef<Node> first(banner);
        banner->runAction(Sequence::create(
            EaseBackInOut::create(MoveTo::create(kBannerDropSeconds, {d.width / 2, d.height / 2})),
            CallFunc::create([this, first] {
                playEffect("dora.mp3");
                if (Node* top = first.get()) {
                    if (Sprite* second =
                            Sprite::createWithSpriteFrameName("slot_jackpotchance2.png")) {
                        const Size b = top->getContentSize();
                        // The second banner is a child of the first, so these are the first one's
                        // own coordinates. With a width of 600 it starts at x = 300 - 500 = -200
                        // and ends at 300. It is in place 0.6 + 0.1 = 0.7 s after the first
                        // banner's arrival, well before the blocker goes at 2.4 s.
                        second->setPosition(b.width / 2 - kSecondBannerOffset, b.height / 2);
                        top->addChild(second);
                        second->runAction(Sequence::create(
                            DelayTime::create(kSecondBannerWait),
                            EaseBackOut::create(MoveTo::create(kSecondBannerSeconds,
                                                               {b.width / 2, b.height / 2}))));
                    }
                }
                const Size v = Director::getInstance()->getVisibleSize();
                if (ParticleSystem* burst = ParticleSystem::create("jackpotchance.plist")) {
                    burst->setAutoRemoveOnFinish(true);
                    burst->setPosition(v.width / 2, v.height / 2);
                    // Added to the scene and not to the blocker, so the burst is not cut off when
                    // the blocker is removed.
                    addChild(burst, kPopupZ, kTagFeverParticle);
                }
                showJackpotChanceTutorial();
            }),
            DelayTime::create(kChanceBlockerSeconds), CallFunc::create([held] {
                if (Node* layer = held.get()) layer->removeFromParent();
            })));
    } else if (blocker) {
        // Without a banner there is no sequence to remove the blocker, so it goes now and the
        // tutorial follows directly.
        blocker->removeFromParent();
        showJackpotChanceTutorial();
    }
    addModeParticles();
}

void SlotPlayScene::addModeParticles() {
    const Size v = Director::getInstance()->getVisibleSize();
    // One emitter at each side edge at half height, each under its own tag so that the two can be
    // found separately.
    const std::pair<float, int> sides[] = {{0, kTagFeverParticle}, {v.width, kTagChanceParticle}};
    for (const auto& [x, tag] : sides) {
        if (ParticleSystem* particle = ParticleSystem::create("fever.plist")) {
            particle->setAutoRemoveOnFinish(true);
            particle->setPosition(x, v.height / 2);
            addChild(particle, kPopupZ, tag);
        }
    }
}

// Shows the tutorial once per stored flag and sets the spins on each path that gets past the flag:
// at once if no popup opens, otherwise through the closing button.
void SlotPlayScene::showJackpotChanceTutorial() {
    if (Util::getUserDefaultInt(kTutorialKey) == 1) return;
    // Set before anything is built, so a popup that fails to open is not tried again in a later
    // chance mode.
    Util::setUserDefaultInt(kTutorialKey, 1);
    NineSliceSprite* panel = NineSliceSprite::createWithSpriteFrameName("ending_pop.png");
    if (panel) {
        const Size own = panel->getOriginalSize();
        // Only the height grows: a frame 400 high becomes 480, with the width unchanged.
        panel->setContentSize({own.width, own.height * kTutorialHeightScale});
    }
    Node* dimmer = openPopupAfterWait(panel);
    if (!dimmer) {
        m_chanceCount = kJackpotChanceSpins;  // nothing to wait for
        return;
    }
    addClerk(panel);
    const Size p = panel->getContentSize();
    float y = p.height - kTutorialTextTop;
    const float left = kTutorialInset;
    // One line of pieces side by side from the left, under the previous line.
    auto addLine = [&](std::vector<Node*> pieces) {
        float x = left;
        float height = 0;
        for (Node* piece : pieces) {
            if (!piece) continue;
            const Size s = piece->getBoundingBox().size;
            // Anchored at the top left corner, so pieces of different heights share one top edge.
            piece->setAnchorPoint({0, 1});
            piece->setPosition(x, y);
            panel->addChild(piece);
            x += s.width;
            height = std::max(height, s.height);
        }
        y -= height + kTutorialLineGap;
    };
    // An empty value means the stored text of the key; the line with the number of spins passes
    // its formatted text instead.
    auto text = [&](int key, const std::string& value) -> Node* {
        return SlotParts::popupText(value.empty() ? m_texts.get(key) : value, p.width);
    };
    auto scaled = [](const char* frame, float scale) -> Node* {
        Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
        if (sprite) sprite->setScale(scale);
        return sprite;
    };
    addLine({text(kTextTutorialHead, "")});
    addLine({text(kTextTutorialSpins,
                  Util::formatText(m_texts.get(kTextTutorialSpins), kJackpotChanceSpins)),
             scaled("slot_reel8.png", kTutorialSymbolScale), text(kTextTutorialSymbol, "")});
    addLine({scaled("slot_jpframe.png", kTutorialFrameScale), text(kTextTutorialPool, "")});
    addLine({text(kTextTutorialTail, "")});

    // The count is set from the closing button, to the same value as on the path above where no
    // popup opened.
    addClosingButton(
        panel, dimmer, "button4.png", [this] { m_chanceCount = kJackpotChanceSpins; }, nullptr);
}

// Pays the pool out and resets it. The money is stored before the celebration starts, so the
// payout does not depend on any picture or popup being created. The claim is posted only when
// payJackpot asks for it.
void SlotPlayScene::checkJackpot() {
    m_jackpotShown = 0;
    const JackpotPayout payout = SlotJackpotPool::payJackpot(Util::getMoney(), jackpotPool);
    Util::setMoney(payout.money);
    showJackpot(payout.amount);
    // Cleared only after payJackpot has read it. With the shown value also at 0, the call below
    // redraws the counter from an empty pool instead of counting on from the old one.
    jackpotPool = 0;
    updateJackpotCounter(0);
    if (payout.sendsClaim) {
        FormBody fields;
        fields.add("uno", Util::getUserNo()).add("sno", denomination);
        SignedUpload::post(
            kClaimPath, std::move(fields), kClaimTag,
            [](HttpResponse* response) { ServerRequest::logCompleted(response); }, this);
    }
}

// Runs the celebration as a timetable on the dimmer, each step counted from this call: the cut-in
// at once, the sign at 1.5 s, the gain and the screenshot at 2.25 s, the fireworks at 4.25 s and
// the dimmer's removal at 7.25 s.
void SlotPlayScene::showJackpot(int amount) {
    ModalLayer* dimmer = ModalLayer::create();
    if (!dimmer) return;
    addChild(dimmer, kPopupZ, kTagPopup);
    // Scheduled on the scene because the dimmer is gone 0.75 s before the offer is due. An amount
    // of 0 still gets the celebration but no offer.
    if (amount > 0)
        scheduleOnce([this, amount](float) { confirmShare(amount); }, kShareOfferStep,
                     "confirmShare");
    const Size v = Director::getInstance()->getVisibleSize();
    // The children added below are placed in the dimmer's own coordinates, so the screen's centre
    // is converted first.
    const Vec2 centre = dimmer->convertToNodeSpace({v.width / 2, v.height / 2});
    WeakRef<Node> held(dimmer);
    if (Sprite* cutIn = Sprite::createWithSpriteFrameName("slot_cutin.png")) {
        cutIn->setPosition(centre);
        dimmer->addChild(cutIn, kPopupZ, kTagCutIn);
        if (Sprite* figure = Sprite::createWithSpriteFrameName("slot_cutinoyaji.png")) {
            const Size c = cutIn->getContentSize();
            const Size f = figure->getContentSize();
            // Starts just outside the cut-in's right edge: with a cut-in 640 wide and a figure 200
            // wide, x is 740. It slides to 320, stays, then leaves to the left by more than a
            // screen's width. The moves and the stay take 0.25 + 1.0 + 0.25 = 1.5 s, exactly until
            // the sign step removes the cut-in.
            figure->setPosition(c.width + f.width / 2, c.height / 2);
            cutIn->addChild(figure);
            figure->runAction(Sequence::create(
                EaseBackInOut::create(
                    MoveTo::create(kCutInFigureSeconds, {c.width / 2, c.height / 2})),
                DelayTime::create(kCutInFigureStay),
                EaseBackInOut::create(
                    MoveTo::create(kCutInFigureSeconds, {-v.width - f.width / 2, c.height / 2}))));
        }
    }
    // Each step gets its own sequence, and all run side by side. Changing one delay therefore
    // leaves the times of the others alone, but the order of the steps then rests on the
    // constants.
    auto at = [](float seconds, std::function<void()> step) {
        return Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(step)));
    };
    dimmer->runAction(at(kSignStep, [this, held, centre] {
        playEffect("fanfare.mp3");
        auto* layer = dynamic_cast<ModalLayer*>(held.get());
        if (!layer) return;
        // Takes the figure away too, since it is a child of the cut-in.
        layer->removeChildByTag(kTagCutIn);
        layer->setBackgroundOpacity(0);
        if (Sprite* sign = Sprite::createWithSpriteFrameName("slot_jackpot.png")) {
            // The sign starts above the top edge and falls for 0.75 s, so it lands at 1.5 + 0.75 =
            // 2.25 s, just when the gain step begins.
            sign->setPosition(centre.x, PopupSlide::aboveTop(sign, layer->getContentSize().height));
            layer->addChild(sign, 1, kTagPopupPanel);
            sign->runAction(EaseBackInOut::create(
                MoveTo::create(kSignDropSeconds, {centre.x, centre.y + kSignLift})));
        }
    }));
    dimmer->runAction(at(kGainStep, [this, amount, v] {
        playEffect("dora.mp3");
        if (auto* bar = dynamic_cast<HeaderMenuLayer*>(getChildByTag(kTagStatusBar)))
            bar->setMoneyEffect(amount);
        // Built here and not through addParticle because this one, like the top one in the
        // fireworks step, also needs its scale set.
        if (ParticleSystem* low = ParticleSystem::create("jackpot1.plist")) {
            low->setAutoRemoveOnFinish(true);
            low->setScale(kHalfScale);
            low->setPosition(v.width / 2, v.height / 4);
            addChild(low, kPopupZ);
        }
        addParticle("jackpot5.plist", {v.width / 8, v.height / 3}, kPopupZ);
        addParticle("jackpot6.plist", {v.width * 7 / 8, v.height / 3}, kPopupZ);
        // Asked for last in this step, once the money effect and the particles have been started.
        takeJackpotCapture();
    }));
    dimmer->runAction(at(kFireworksStep, [this, v] {
        if (ParticleSystem* top = ParticleSystem::create("jackpot2.plist")) {
            top->setAutoRemoveOnFinish(true);
            top->setScale(kHalfScale);
            top->setPosition(v.width / 2, v.height * 3 / 4);
            addChild(top, kPopupZ);
        }
        addParticle("jackpot4.plist", {v.width / 2, v.height / 2}, kFireworksZ);
        // Must be reset before the timer starts: the count left by an earlier celebration is past
        // the limit and would end the new one at its first tick.
        m_flowerCount = 0;
        // This timer belongs to the scene. Ten bursts 0.5 s apart outlast the dimmer, which goes 3
        // s after this step, so tying them to the dimmer would cut them short.
        schedule([this](float dt) { showJackpotFlower(dt); }, "showJackpotFlower", kFlowerSeconds);
    }));
    dimmer->runAction(at(kCelebrationEnd, [held] {
        if (Node* layer = held.get()) layer->removeFromParent();
    }));
}

// Saves the screen under one fixed file name, so each jackpot overwrites the picture of the last
// one.
void SlotPlayScene::takeJackpotCapture() {
    const std::string path = ScreenCapture::pathInWritableDirectory(kCaptureFile);
    if (!path.empty() && FileUtils::getInstance()->isFileExist(path)) {
        // A texture cached from the previous picture would otherwise be handed out for the new
        // file. Both keys are dropped because the picture may have been loaded by its short name
        // or by its full path.
        TextureCache::getInstance()->removeTextureForKey(kCaptureFile);
        TextureCache::getInstance()->removeTextureForKey(path);
    }
    ScreenCapture::getInstance()->saveScreen(
        kCaptureFile,
        [](bool saved, const std::string& fullPath) {
            if (!saved) log("the jackpot screenshot %s was not written", fullPath.c_str());
        },
        this);
}

void SlotPlayScene::showJackpotFlower(float) {
    // The count goes up before the test, so calls 1 to 10 each add a burst and the 11th only stops
    // the timer.
    if (++m_flowerCount > kFlowerCount) {
        unschedule("showJackpotFlower");
        return;
    }
    const Size v = Director::getInstance()->getVisibleSize();
    const Vec2 points[] = {{v.width / 4, v.height / 4},
                           {v.width * 3 / 4, v.height * 3 / 4},
                           {v.width * 3 / 4, v.height / 4},
                           {v.width / 4, v.height * 3 / 4},
                           {v.width / 2, v.height / 2}};
    // Call 1 takes index 0, call 5 index 4 and call 6 index 0 again, so ten bursts visit each of
    // the five points twice: four off the centre, then the centre itself.
    addParticle("jackpot3.plist", points[(m_flowerCount - 1) % 5], kPopupZ);
}
