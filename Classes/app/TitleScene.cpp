/*
 * Builds the title layer, settles a possible gift with the server and sends the first accepted tap
 * to the next scene. init starts the gift request before it builds the picture and labels; the
 * reply comes back later through a weak reference and onOwabiReply credits, acknowledges and
 * announces the gift. The two sides meet in ready_: the check sets it on each of its outcomes,
 * while the message timer and onTap do nothing until it is set. tapped_ then locks the scene
 * against further taps.
 */
#include "app/TitleScene.h"

#include <cstdio>

#include "app/OwabiReply.h"
#include "app/VersionLabel.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/label/Label.h"
#include "engine/net/HttpResponse.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "platform/AppPlatform.h"
#include "repayment/DebtRouletteRules.h"
#include "repayment/SyakkinRoulletScene.h"
#include "room/RoomScene.h"
#include "state/GameIds.h"
#include "state/ServerRequest.h"
#include "state/Util.h"
#include "story/StoryScene.h"
#include "ui/Fonts.h"
#include "ui/ModalLayer.h"
#include "ui/TextFit.h"

using namespace engine;

namespace {

// The timer is named so that showTapMessageTimer can stop it by the same key.
constexpr const char* kTapTimerKey = "showTapMessageTimer";
constexpr float kTapFontSize = 20;
constexpr int kTapOutline = 4;
constexpr float kPopupFontSize = 15;
constexpr float kPopupTitleSideMargin = 50;
constexpr float kPopupTitleTopMargin = 50;
constexpr float kPopupMessageSideMargin = 40;
constexpr float kPopupMessageGap = 40;
constexpr float kPopupMessageBottomMargin = 20;
// Positions in the "titletext" table; the label starts with the first and is switched to the
// second once the gift check has ended.
constexpr int kTextChecking = 1;
constexpr int kTextTapToStart = 2;

}  // namespace

Scene* TitleScene::createScene() { return Scene::createWithChild(create()); }

TitleScene* TitleScene::create() { return createAndInit<TitleScene>(); }

// Gift 12 gives "owabi_credited_12". The key is saved on the device, so a changed format would
// forget the earlier marks and let a gift that is offered again be credited twice.
std::string TitleScene::owabiCreditedKey(int owabiNo) { return "owabi_credited_" + std::to_string(owabiNo); }

bool TitleScene::init() {
    if (!Layer::init()) return false;
    texts_ = Util::getText("titletext");
    // Both flags must be cleared before owabi_check, which can set ready_ at once for a player
    // without a number. Clearing them afterwards would leave the title waiting for good.
    ready_ = false;
    tapped_ = false;

    owabi_check();
    Util::checkInstalledApp();
    // The id is stored by the setUniqueID callback; without one there is nothing to check.
    if (!KeyValueStore::getInstance()->getStringForKey("isYoyakuUID", "").empty()) Util::checkYoyakuInfo();

    const Size visible = Director::getInstance()->getVisibleSize();
    if (Sprite* picture = Sprite::create("title.png")) {
        picture->setPosition(visible.width / 2, visible.height / 2);
        addChild(picture, 0);
    }

    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [](Touch*) { return true; };
    // A tap counts when the touch ends; a cancelled touch is ignored.
    listener->onTouchEnded = [this](Touch*) { onTap(); };
    listener->onTouchCancelled = [](Touch*) {};
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    if (Label* version = VersionLabel::create()) addChild(version, 5, kVersionTag);

    Label* tapMessage = Label::createWithTTF(texts_.get(kTextChecking), Fonts::kGame, kTapFontSize);
    if (tapMessage) {
        tapMessage->setTextColor({255, 255, 255, 255});
        tapMessage->enableOutline({0, 0, 0, 255}, kTapOutline);
        // Half minus a quarter puts the message at a quarter of the height: 120 on a visible
        // height of 480.
        tapMessage->setPosition(visible.width / 2, visible.height / 2 - visible.height / 4);
        addChild(tapMessage, 2, kTapMessageTag);
        // The fade and its reverse take 0.5 s each, so one full blink lasts 1 s.
        FadeOut* fade = FadeOut::create(kTapBlinkSeconds);
        tapMessage->runAction(RepeatForever::create(Sequence::create(fade, fade->reverse())));
    }

    // Started now and once more after a second. If the text has already changed by then, the
    // second start finds ready_ set, writes the same text again and stops itself.
    auto startTimer = [this] {
        schedule([this](float dt) { showTapMessageTimer(dt); }, kTapTimerKey, kTapTimerSeconds);
    };
    startTimer();
    runAction(Sequence::create(DelayTime::create(kTimerRestartSeconds), CallFunc::create(startTimer)));
    return true;
}

void TitleScene::showTapMessageTimer(float) {
    // Returning without unscheduling keeps the timer polling, so the text changes at the first
    // tick after the check ends.
    if (!ready_) return;
    auto* tapMessage = dynamic_cast<Label*>(getChildByTag(kTapMessageTag));
    if (!tapMessage) return;
    unschedule(kTapTimerKey);
    tapMessage->setString(texts_.get(kTextTapToStart));
}

void TitleScene::owabi_check() {
    log("check owabi");
    // Number 0 sends no request: the check counts as ended and the title accepts a tap right away.
    const int uno = Util::getUserNo();
    if (uno == 0) {
        ready_ = true;
        return;
    }
    FormBody body;
    body.add("uno", uno);
    // The reply may arrive after the scene is gone. It is then dropped before anything is credited
    // or acknowledged.
    WeakRef<TitleScene> self(this);
    ServerRequest::post(
        ServerRequest::gameApiServer() + "api/getowabi.php", body, "check time",
        [self](HttpResponse* response) {
            TitleScene* title = self.get();
            if (!title) return;
            // A missing or failed response ends the check as well, so a player without a
            // connection can still start.
            if (!response || !response->isSucceed()) {
                title->ready_ = true;
                return;
            }
            ServerRequest::logCompleted(response);
            title->onOwabiReply(OwabiReply::parse(response->getResponseDataString()));
        },
        false, this);
}

void TitleScene::onOwabiReply(const OwabiReply& reply) {
    if (reply.kind == OwabiReply::Kind::Maintenance) {
        log("now maintenance");
        ready_ = true;
        return;
    }
    if (reply.kind == OwabiReply::Kind::None) {
        log("no owabi");
        ready_ = true;
        return;
    }
    // A gift is credited once: when its acknowledgement was lost the server offers it
    // again, and then only the acknowledgement is repeated.
    const std::string creditedKey = owabiCreditedKey(reply.owabiNo);
    // The mark belongs to one gift number, so a new gift is credited whatever happened to earlier
    // ones.
    const bool alreadyCredited = Util::getUserDefaultInt(creditedKey) != 0;
    if (!alreadyCredited) {
        // The mark and the wings are one group: a kill keeps both or neither.
        const bool credited = Util::transaction([&] {
            Util::setUserDefaultInt(creditedKey, 1);
            Util::addGoldWing(reply.addpoint);
        });
        if (!credited) {  // not acknowledged either, so the server offers it again
            log("owabi %d could not be credited", reply.owabiNo);
            ready_ = true;
            return;
        }
    } else {
        log("owabi %d already credited", reply.owabiNo);
    }

    // Sent after the credit has succeeded. In the reverse order a kill in between could lose the
    // gift, since the server would already count it as delivered. The answer is ignored because a
    // lost acknowledgement is repeated when the gift is offered again.
    FormBody ack;
    ack.add("uno", Util::getUserNo());
    ack.add("ono", reply.owabiNo);
    logDebug("post datea=>%s", ack.str().c_str());
    ServerRequest::post(ServerRequest::gameApiServer() + "api/retowabi.php", ack, "ret owabi",
                        [](HttpResponse*) {});

    // A gift that is merely acknowledged again stays silent, as its wings were added on an earlier
    // run.
    if (!alreadyCredited) showOwabiPopup(reply.title, reply.message);
    ready_ = true;
}

void TitleScene::showOwabiPopup(const std::string& title, const std::string& message) {
    ModalLayer* modal = ModalLayer::create();
    if (!modal) return;
    addChild(modal, ModalLayer::kZOrder, kPopupTag);

    const Size win = modal->getContentSize();
    Node* panel = NineSliceSprite::createWithSpriteFrameName("popup.png");
    if (!panel) panel = Node::create();  // sheet not loaded: the texts still show
    panel->setContentSize({kPopupWidth, kPopupHeight});
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(win.width / 2, win.height / 2);
    modal->addChild(panel, 1);
    const Size p = panel->getContentSize();

    Label* titleLabel = Label::createWithSystemFont(title, Fonts::kSystemBold, kPopupFontSize, Size(),
                                                    TextHAlignment::CENTER, TextVAlignment::CENTER);
    if (titleLabel) {
        titleLabel->setTextColor({0, 0, 0, 255});
        titleLabel->setMaxLineWidth(p.width - kPopupTitleSideMargin);
        // The label is placed by its centre, so half its height is taken off: on the 350 high
        // panel a title 20 high sits at 350 - 10 - 50 = 290, its top edge 50 below the panel's.
        titleLabel->setPosition(p.width / 2,
                                p.height - titleLabel->getContentSize().height / 2 - kPopupTitleTopMargin);
        panel->addChild(titleLabel, 1);
    }
    Label* messageLabel = Label::createWithSystemFont("", Fonts::kSystemBold, kPopupFontSize);
    if (messageLabel) {
        messageLabel->setTextColor({0, 0, 0, 255});
        messageLabel->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
        // Without a title label the message starts from the title's top margin instead, with a
        // title height of 0.
        const float titleY = titleLabel ? titleLabel->getPositionY() : p.height - kPopupTitleTopMargin;
        const float titleH = titleLabel ? titleLabel->getContentSize().height : 0;
        // With a 20 high title centred at 290 the message starts at 290 - 10 - 40 = 240, which
        // leaves it a box 260 wide and 220 high.
        const float top = titleY - titleH / 2 - kPopupMessageGap;
        // A long message wraps and, when it must, shrinks to stay on the panel.
        TextFit::setText(messageLabel, message,
                         {p.width - kPopupMessageSideMargin, top - kPopupMessageBottomMargin},
                         kPopupFontSize);
        // Must follow the fitting: the centre depends on the height the text ended up with, and
        // the message hangs from top.
        messageLabel->setPosition(p.width / 2, top - messageLabel->getContentSize().height / 2);
        panel->addChild(messageLabel, 1);
    }
    modal->setTouchRemove(true);
}

void TitleScene::onTap() {
    // tapped_ keeps a second tap during the fade from building and replacing another scene.
    if (!ready_ || tapped_) return;
    tapped_ = true;
    if (Util::isSE()) Audio::getInstance()->playEffect("infl.mp3");
    AppPlatform::showBannerAd();

    Scene* next = nullptr;
    // The order of the cases matters: an unseen opening wins over a pending debt roulette, and the
    // room is what remains.
    if (Util::getUserDefaultInt("show_opening") == 0) {
        // The story is built before the opening is marked seen: its first showing has no skip.
        Util::transaction([&next] {
            KeyValueStore* store = KeyValueStore::getInstance();
            store->setBoolForKey("isOpening", true);
            store->flush();
            Util::setCurrentScene(SceneId::kRoom);
            next = StoryScene::createScene();
            Util::setUserDefaultInt("show_opening", 1);
        });
    } else if (DebtRouletteRules::isPending()) {
        // A clear whose debt roulette a kill cut short goes on to it, paid and counted once.
        Util::setCurrentScene(SceneId::kRoom);
        next = SyakkinRoulletScene::createScene();
    } else {
        Util::setCurrentScene(SceneId::kRoom);
        next = RoomScene::createScene();
    }
    // next stays null when no scene could be made, and the title is then left in place.
    if (next)
        Director::getInstance()->replaceScene(FadeTransition::create(kToGameFadeSeconds, next));
}
