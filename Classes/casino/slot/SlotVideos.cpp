// Reward videos at the machine: the offer, the 0.5 s poll of the Java part, the reward
// (three free plays, or a fever of ten spins with its frame, banner and particles) or the
// message of an unwatched video; the jackpot's share offer and the interstitial callback.
#include "casino/slot/SlotParts.h"
#include "casino/slot/SlotPlayScene.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "platform/AppPlatform.h"
#include "state/ServerRequest.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr int kTextFeverOffer = 12;
constexpr int kTextNotWatched = 15;
constexpr int kTextShareOffer = 16;
constexpr int kTextSharePost = 26;
constexpr int kFreePlaysReward = 3;
constexpr int kFeverSpins = 10;
constexpr float kPollSeconds = 0.5f;
// Counts the offer's own popup, so at most two more are removed after it.
constexpr int kMaxStackedPopups = 3;
constexpr float kButtonGap = 10;
constexpr float kOfferTextTop = 10;  // below the panel's top
constexpr float kShareTextTop = 15;
constexpr float kNotWatchedTextTop = 50;
constexpr float kNotWatchedFontSize = 15;
constexpr float kNotWatchedWidthScale = 1.5f;
constexpr float kNotWatchedOkLift = 30;
constexpr float kFeverBannerSeconds = 0.5f;
constexpr float kFeverBannerStay = 1.5f;
constexpr float kChangeSceneDelay = 0.2f;
constexpr int kShareKindFirst = 1;  // "tw_icon.png"; "fb_icon.png" is 2
constexpr const char* kStorePage = "store.php";
constexpr const char* kCaptureFile = "capture.png";

void playPress() {
    BarParts::playPressSound();
}

// A row of buttons centred on x at y, kButtonGap apart.
Menu* buttonRow(const std::vector<MenuItem*>& items, float x, float y) {
    float width = 0;
    for (MenuItem* item : items) width += item->getContentSize().width;
    width += kButtonGap * (items.size() - 1);
    float left = x - width / 2;
    for (MenuItem* item : items) {
        const float w = item->getContentSize().width;
        item->setPosition(left + w / 2, 0);
        left += w + kButtonGap;
    }
    Menu* menu = Menu::createWithArray(items);
    menu->setPosition(0, y);
    return menu;
}

// The panel's text, left-aligned below its top edge.
void addPanelText(Node* panel, const std::string& text, float top, float size = 16) {
    const Size p = panel->getContentSize();
    if (Label* label = SlotParts::popupText(text, p.width, size)) {
        // Anchored at its top edge, so a longer text grows downward and the distance from the
        // panel's top stays fixed. The panel must already have its final size.
        label->setAnchorPoint({0.5f, 1});
        label->setPosition(p.width / 2, p.height - top);
        panel->addChild(label);
    }
}

}  // namespace

// Offers a video for either reward; m_isAddPlayMovie, set beforehand, says which one. It is true
// for the free plays and false for the fever, and it picks the tracking event here and the reward
// later.
void SlotPlayScene::confirmAdMovieShow(const std::string& text) {
    removeChildByTag(kTagPopup);
    NineSliceSprite* panel = NineSliceSprite::createWithSpriteFrameName("ending_pop.png");
    Node* dimmer = openPopupAfterWait(panel);
    if (!dimmer) return;
    addClerk(panel);
    addPanelText(panel, text, kOfferTextTop);
    WeakRef<Node> held(dimmer);
    MenuItemSprite* yes = TintedButton::create("button1.png", nullptr);
    MenuItemSprite* no = TintedButton::create("button2.png", [this, held](Ref*) {
        playPress();
        // Declining drops the free-play request, so that a later fever offer is not mistaken for
        // it.
        m_isAddPlayMovie = false;
        closeThisPopup(held.get(), nullptr);
    });
    if (!yes || !no) return;
    // Set after creation because the callback disables and holds on to its own button.
    yes->setCallback([this, held, yes](Ref*) {
        playPress();
        Audio::getInstance()->pauseMusic();
        schedule([this](float dt) { checkAdMovie(dt); }, "checkAdMovie", kPollSeconds);
        // The poll and the wait flag are in place before the video starts, so an end reported
        // straight away is not missed.
        m_isMovieWait = true;
        const bool started = AppPlatform::startAdMovie();
        AppPlatform::sendTrackingEvent(m_isAddPlayMovie ? "tracking_event_id_slot_add"
                                                        : "tracking_event_id_fever_movie");
        yes->setEnabled(false);
        RefPtr<Node> keep(yes);  // the menu goes with the popup; the press is still running
        if (Node* own = held.get()) own->removeFromParent();
        // Popups left underneath must go before the video can end, since cancelAdMovie() shows no
        // message while one is open.
        for (int i = 1; i < kMaxStackedPopups && getChildByTag(kTagPopup); ++i)
            removeChildByTag(kTagPopup);
        // No video came: end as an unwatched one does, rather than pay or wait for ever.
        if (!started && m_isMovieWait) endAdMovie(false);
    });
    const Size p = panel->getContentSize();
    panel->addChild(buttonRow({yes, no}, p.width / 2, yes->getContentSize().height));
}

// Polls until the platform reports the end, and asks about the reward only then, when the answer
// is final.
void SlotPlayScene::checkAdMovie(float) {
    if (!m_isMovieWait || !AppPlatform::isAdMovieEnd()) return;
    endAdMovie(AppPlatform::isAdMovieReward());
}

// The single way out of the wait. Clearing the flag and stopping the poll before paying means a
// later tick cannot pay the same video again.
void SlotPlayScene::endAdMovie(bool rewarded) {
    m_isMovieWait = false;
    unschedule("checkAdMovie");
    if (rewarded)
        completeAdMovie();
    else
        cancelAdMovie();
}

// Undoes the pause made when the video was accepted, then pays one of the two rewards. Free plays
// return early and leave the machine's look unchanged; the fever goes on to change the frame,
// banner, particles and item bar.
void SlotPlayScene::completeAdMovie() {
    AppPlatform::setAdMovieDelegate(nullptr);
    Audio::getInstance()->resumeMusic();
    Util::setBackgroundMusic("title.mp3");
    Node* machine = body();
    auto* frame =
        machine ? dynamic_cast<Sprite*>(machine->getChildByTag(kTagJackpotFrame)) : nullptr;
    if (!frame) return;
    if (m_isAddPlayMovie) {
        m_isAddPlayMovie = false;
        // Assigned, not added: a player with 1 free play left has 3 afterwards, not 4.
        m_freePlay = kFreePlaysReward;
        return;
    }
    Util::replaceSpriteImageFromCache2(frame, "slot_fvframe.png");
    // A count above zero is also what reelChange() and showReach() take as a running mode, so the
    // odds they ask for change from here on.
    m_feverCount = kFeverSpins;
    const Size v = Director::getInstance()->getVisibleSize();
    if (Sprite* banner = Sprite::createWithSpriteFrameName("slot_fever.png")) {
        addChild(banner, kPopupZ);
        PopupSlide::slideIn(banner, v.width / 2, v.height / 2, v.height);
        // Stops whatever movement slideIn() started, so the sequence below alone moves the banner.
        // It travels for 0.5 seconds, stays for 1.5 and removes itself.
        banner->stopAllActions();
        banner->runAction(Sequence::create(
            EaseBackInOut::create(MoveTo::create(kFeverBannerSeconds, {v.width / 2, v.height / 2})),
            DelayTime::create(kFeverBannerStay), RemoveSelf::create()));
    }
    addModeParticles();
    if (Node* bar = getChildByTag(kTagItemBar)) bar->setVisible(false);
}

// Restores the music in any case, but shows the message only when no other popup is open.
void SlotPlayScene::cancelAdMovie() {
    AppPlatform::setAdMovieDelegate(nullptr);
    Audio::getInstance()->resumeMusic();
    if (getChildByTag(kTagPopup)) return;
    NineSliceSprite* panel = NineSliceSprite::createWithSpriteFrameName("popup.png");
    if (panel) {
        const Size own = panel->getOriginalSize();
        // Widened before the popup opens and before the text is laid out, since both the text and
        // the button are placed from the panel's size.
        panel->setContentSize({own.width * kNotWatchedWidthScale, own.height});
    }
    Node* dimmer = openPopup(panel);
    if (!dimmer) return;
    addPanelText(panel, m_texts.get(kTextNotWatched), kNotWatchedTextTop, kNotWatchedFontSize);
    WeakRef<Node> held(dimmer);
    if (MenuItemSprite* ok = TintedButton::create("button4.png", [this, held](Ref*) {
            playPress();
            closeThisPopup(held.get(), [this] {
                // Read before the flag is cleared on the next line. An unwatched fever video leads
                // back to the offer, so the player can try again or decline; an unwatched
                // free-play video just ends.
                const bool feverVideo = !m_isAddPlayMovie;
                m_isAddPlayMovie = false;
                if (feverVideo) confirmAdMovieShow(m_texts.get(kTextFeverOffer));
            });
        })) {
        Menu* menu = Menu::create(ok);
        menu->setPosition(panel->getContentSize().width / 2,
                          kNotWatchedOkLift + ok->getContentSize().height / 2);
        panel->addChild(menu);
    }
}

// Offers the share buttons for a won amount. A share press does not close the popup, so both
// services can be used before the closing button is pressed.
void SlotPlayScene::confirmShare(int amount) {
    NineSliceSprite* panel = NineSliceSprite::createWithSpriteFrameName("ending_pop.png");
    Node* dimmer = openPopupAfterWait(panel);
    if (!dimmer) return;
    addClerk(panel);
    addPanelText(panel, m_texts.get(kTextShareOffer), kShareTextTop);
    const Size p = panel->getContentSize();
    std::vector<MenuItem*> shares;
    int kind = kShareKindFirst;
    for (const char* frame : {"tw_icon.png", "fb_icon.png"}) {
        // The kind is captured by value, so each button keeps its own number although the loop
        // goes on counting.
        if (MenuItemSprite* share = TintedButton::create(frame, [this, amount, kind](Ref*) {
                playPress();
                const std::string post =
                    Util::formatText(m_texts.get(kTextSharePost), Util::formatNumber(amount));
                // The picture is passed on by path alone, so the capture has to be on disk before
                // a button is pressed.
                AppPlatform::snsPost(this, kind, post, ServerRequest::gameApiServer() + kStorePage,
                                     FileUtils::getInstance()->getWritablePath() + kCaptureFile);
            }))
            shares.push_back(share);
        // Counted even when an icon could not be made, so the second service stays 2 without the
        // first.
        ++kind;
    }
    if (!shares.empty()) panel->addChild(buttonRow(shares, p.width / 2, p.height / 2));
    addClosingButton(panel, dimmer, "button4.png", nullptr, nullptr);
}

// Leaves the scene a moment after the interstitial closes, through the scheduler, so the scene is
// not replaced inside the callback itself.
void SlotPlayScene::dissmissInterstitial() {
    scheduleOnce([this](float dt) { changeScene(dt); }, kChangeSceneDelay, "changeScene");
}
