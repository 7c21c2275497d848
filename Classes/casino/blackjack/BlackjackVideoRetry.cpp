// The video retry of a lost high/low round: the offer, the start of the video with the
// music paused, the 0.5 s poll for its end, and its two endings: the same round again
// through a black fade, or the note that it was not watched and the offer again. A video
// that cannot start counts as one not watched, so the table always has a way on.
#include "casino/blackjack/BlackjackScene.h"
#include "casino/blackjack/BlackjackTexts.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "platform/AppPlatform.h"
#include "state/TextFormat.h"
#include "ui/BarParts.h"
#include "ui/ModalLayer.h"
#include "ui/PopupSlide.h"

using namespace engine;

namespace {

constexpr const char* kTrackingEvent = "tracking_event_id_doubleup_movie";
constexpr const char* kRetryLine = "もう一度チャレンジ！";
constexpr float kOfferFontSize = 16;
constexpr float kOfferMargin = 10;
constexpr float kOfferPictureScale = 0.8f;
constexpr float kOfferPictureLift = 2;
constexpr float kOfferButtonGap = 10;
constexpr float kRetryPanelWidthScale = 1.2f;
constexpr float kRetryFontSize = 17;
constexpr float kRetryStaySeconds = 1.0f;
constexpr float kRetryFadeSeconds = 1.0f;
constexpr float kNotWatchedPanelWidthScale = 1.5f;
constexpr float kNotWatchedFontSize = 15;
constexpr float kNotWatchedTextDrop = 50;  // below the panel's top
constexpr float kOkButtonY = 30;

}  // namespace

// Opens the offer with a yes and a no button. The win flag and stake are not shown; they are only
// carried along for showDoubleUpResult if the player declines.
void BlackjackScene::showVideoRewardConfirm(bool win, int stake) {
    Node* table = getTable();
    if (!table) return;
    table->removeChildByTag(kTagPopup);
    Node* panel = createPanel("ending_pop.png", 1, 1);
    openPopup(table, panel);
    const Size size = panel->getContentSize();

    // The picture follows the floor, so floor 2 uses wipe_chara2.png; without that frame the offer
    // opens with no picture.
    if (Sprite* dealer =
            Sprite::createWithSpriteFrameName(TextFormat::format("wipe_chara%d.png", {floor}))) {
        const Size own = dealer->getContentSize();
        dealer->setScale(kOfferPictureScale);
        // The x offset uses the unscaled width and the y offset the scaled height. With a centred
        // anchor, a picture 100 wide is drawn 80 wide and ends 10 short of the right edge, while
        // its bottom sits 2 above the panel's.
        dealer->setPosition(size.width - own.width / 2,
                            own.height * kOfferPictureScale / 2 + kOfferPictureLift);
        panel->addChild(dealer);
    }
    if (Label* offer = BarParts::create(texts.get(blackjack::kTextVideoOffer), kOfferFontSize,
                                        BarParts::kBlack)) {
        // The width comes before the position, because wrapping decides the label's height and the
        // position is worked out from that height.
        offer->setDimensions(size.width - 2 * kOfferMargin, 0);
        offer->setAlignment(TextHAlignment::LEFT);
        offer->setPosition(size.width / 2,
                           size.height - offer->getContentSize().height / 2 - kOfferMargin);
        panel->addChild(offer);
    }

    MenuItemSprite* yes = createPanelButton(
        panel, Sprite::createWithSpriteFrameName("button1.png"),
        Sprite::createWithSpriteFrameName("button1.png"), [this] {
            // Both endings, completeAdMovie and cancelAdMovie, resume the music, so each path from
            // here has to reach one of them.
            Audio::getInstance()->pauseMusic();
            // The poll and the flags are set up before the start is tried; a failed start takes
            // the poll and videoPlaying back below.
            schedule([this](float dt) { checkAdMovie(dt); }, kAdMoviePollKey, kAdMoviePollSeconds);
            // Spent by the attempt itself, even if the video does not start or is not watched. The
            // offer that returns after the note does not depend on it, since cancelAdMovie's OK
            // button opens it directly.
            videoRetryAvailable = false;
            videoPlaying = true;
            const bool started = AppPlatform::startAdMovie();
            AppPlatform::sendTrackingEvent(kTrackingEvent);
            if (Node* table = getTable()) table->removeChildByTag(kTagPopup);
            if (started) return;
            log("the retry video could not start");
            // Cleared together with the poll before the ending runs, so that no later tick can run
            // a second ending for the same attempt.
            videoPlaying = false;
            unschedule(kAdMoviePollKey);
            cancelAdMovie();
        });
    MenuItemSprite* no = createPanelButton(panel, Sprite::createWithSpriteFrameName("button2.png"),
                                           Sprite::createWithSpriteFrameName("button2.png"),
                                           [this, panel, win, stake] {
                                               videoRetryAvailable = false;
                                               // The result waits until the panel has closed and
                                               // the popup is gone, so the two are not on the table
                                               // together.
                                               closePanel(panel, [this, win, stake] {
                                                   if (Node* table = getTable())
                                                       table->removeChildByTag(kTagPopup);
                                                   showDoubleUpResult(win, stake);
                                               });
                                           });
    if (!yes || !no) return;
    Menu* menu = Menu::create(yes, no);
    menu->alignItemsHorizontallyWithPadding(kOfferButtonGap);
    // This sprite is only measured, never added: its height sets the menu's y position, or 0 if
    // the frame is missing.
    Sprite* reference = Sprite::createWithSpriteFrameName("button4.png");
    menu->setPosition(size.width / 2, reference ? reference->getContentSize().height : 0);
    panel->addChild(menu);
}

// Runs on each poll tick and does nothing until the platform reports the end of the video. The
// flag and the poll are cleared before an ending is chosen, so one video leads to exactly one
// ending.
void BlackjackScene::checkAdMovie(float) {
    if (!videoPlaying || !AppPlatform::isAdMovieEnd()) return;
    videoPlaying = false;
    unschedule(kAdMoviePollKey);
    if (AppPlatform::isAdMovieReward())
        completeAdMovie();
    else
        cancelAdMovie();
}

// Replays the lost round for the same stake. A streak of 3 drops to 2 here and showDoubleUpChance
// raises it to 3 again; doubleUpStake is left untouched, so it can be passed on as it is.
void BlackjackScene::completeAdMovie() {
    AppPlatform::setAdMovieDelegate(nullptr);
    Audio::getInstance()->resumeMusic();
    --doubleUpStreak;  // showDoubleUpChance counts the same round again
    Node* table = getTable();
    if (!table) return;
    table->removeChildByTag(kTagPopup);
    Node* panel = createPanel("popup.png", kRetryPanelWidthScale, 1);
    ModalLayer* popup = openPopup(table, panel);
    const Size size = panel->getContentSize();
    if (Label* line = BarParts::create(kRetryLine, kRetryFontSize, BarParts::kBlack)) {
        line->setAlignment(TextHAlignment::CENTER);
        line->setPosition(size.width / 2, size.height / 2);
        panel->addChild(line);
    }
    // The slide's own time is added to the delay, so the line stays readable for a full second
    // after the panel has arrived.
    panel->runAction(Sequence::create(DelayTime::create(PopupSlide::kSeconds + kRetryStaySeconds),
                                      CallFunc::create([this, panel, popup] {
                                          closePanel(panel, [this, popup] {
                                              // The popup gives up its tag and leaves the table
                                              // first, because the fade is handed the same
                                              // kTagPopup.
                                              popup->setTag(Node::kInvalidTag);
                                              popup->removeFromParent();
                                              fadeThroughBlack(
                                                  kRetryFadeSeconds, kTagPopup,
                                                  [this] { showDoubleUpChance(doubleUpStake); });
                                          });
                                      })));
}

// Reached when the video could not start and when it ended without a reward. The streak is not
// lowered, so the round stays lost, and the OK button leads back to the offer, where the player
// can try again or decline.
void BlackjackScene::cancelAdMovie() {
    AppPlatform::setAdMovieDelegate(nullptr);
    Audio::getInstance()->resumeMusic();
    Node* table = getTable();
    if (!table) return;
    table->removeChildByTag(kTagPopup);
    Node* panel = createPanel("popup.png", kNotWatchedPanelWidthScale, 1);
    openPopup(table, panel);
    const Size size = panel->getContentSize();
    if (Label* note = BarParts::create(texts.get(blackjack::kTextVideoNotWatched),
                                       kNotWatchedFontSize, BarParts::kBlack)) {
        // Fixes the box at the width the label already has, so the left alignment works inside it
        // while the whole note is still centred on the panel.
        note->setDimensions(note->getContentSize().width, 0);
        note->setAlignment(TextHAlignment::LEFT);
        note->setPosition(size.width / 2, size.height - kNotWatchedTextDrop);
        panel->addChild(note);
    }
    MenuItemSprite* ok =
        addPanelButton(panel, Sprite::createWithSpriteFrameName("button4.png"),
                       Sprite::createWithSpriteFrameName("button4.png"), [this, panel] {
                           closePanel(panel, [this] {
                               if (Node* table = getTable()) table->removeChildByTag(kTagPopup);
                               // The round was lost, hence false; doubleUpStake takes the place of
                               // the stake given to the first offer and reaches showDoubleUpResult
                               // if the player now declines.
                               showVideoRewardConfirm(false, doubleUpStake);
                           });
                       });
    // The button's parent is moved rather than the button, whose own position is relative to that
    // parent.
    if (ok) ok->getParent()->setPosition(size.width / 2, kOkButtonY);
}
