// The status bar's daily events: carried-over money with the share offer, the install and
// pre-registration rewards, the repayment-streak bonus, the daily scratch card and, in the
// room, the hostess check. Every reward is credited as its popup is put up, in one group
// with the key-value trigger it spends, so closing the app mid-popup loses nothing and a
// kill never pays it twice.
#include "ui/HeaderMenuLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Value.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "platform/AppPlatform.h"
#include "room/ScratchCardLayer.h"
#include "state/GameIds.h"
#include "state/IntRange.h"
#include "state/ServerRequest.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/BarRules.h"
#include "ui/ModalLayer.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr const char* kRewardFile = "rewardInfo.svd";
constexpr const char* kGameTitle = "Zelvorin";
constexpr const char* kShareLinkPath = "store.php";
constexpr const char* kShareImage = "share_roulette.png";
constexpr int kShareKind = 1;
// These share the key "isYoyakuReward" with the reward itself: a positive value there is a number
// of wings, these two are outcomes without wings, and 0 means nothing is pending.
constexpr int kYoyakuFailed = -1;
constexpr int kYoyakuRefused = -2;

// Factors on the size of the common popup picture, applied by addPanel.
constexpr float kWingPopupWidthScale = 1.5f;
constexpr float kWingPopupHeightScale = 1.2f;
constexpr float kShareWidthScale = 1.8f;
constexpr float kShareHeightScale = 1.4f;
constexpr float kMessageFontSize = 16;
constexpr float kAmountFontSize = 14;
constexpr float kShareDoneFontSize = 18;
constexpr float kMessageTopMargin = 10;
constexpr float kAmountGap = 10;
constexpr float kOkButtonY = 30;
constexpr float kShareMessageTop = 20;
constexpr float kShareButtonGap = 30;
constexpr float kShareDoneWaitSeconds = 0.75f;

// Entry numbers in the "headermenutext" table, which init loads before the events are checked.
constexpr int kTextSharePost = 1;
constexpr int kTextInstallReward = 7;
constexpr int kTextStreakBonus = 8;
constexpr int kTextShareOffer = 10;
constexpr int kTextShareDone = 11;
constexpr int kTextWingAmount = 13;
constexpr int kTextYoyakuReward = 14;
constexpr int kTextYoyakuFailed = 15;
constexpr int kTextYoyakuRefused = 16;

// The popup's closing button in a menu at the bottom of its panel.
void addClosingMenu(Node* panel, MenuItem* button) {
    if (!button) return;
    Menu* menu = Menu::create(button);
    menu->setPosition(panel->getContentSize().width / 2, kOkButtonY);
    panel->addChild(menu, 1);
}

// Gives world coordinates; callers convert them to the bar's own space before placing a child.
Vec2 visiblePoint(float x, float y) {
    return Director::getInstance()->getVisibleOrigin() + Vec2(x, y);
}

std::string rewardPath() {
    return FileUtils::getInstance()->getWritablePath() + kRewardFile;
}

// "value" of the reward file; 0 when missing or unreadable.
long long readRewardValue() {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = rewardPath();
    long long value = 0;
    if (files->isFileExist(path)) {
        const ValueMap info = files->getValueMapFromFile(path);
        const auto entry = info.find("value");
        // The entry is read as text and parsed, and stays a long long until the caller limits it
        // to the range of an int.
        if (entry != info.end()) value = BarRules::leadingInteger(entry->second.asString());
    }
    return value;
}

void removeRewardFile() {
    FileUtils::getInstance()->removeFile(rewardPath());
}

}  // namespace

// Runs the events in order of precedence. Carried-over money and a streak bonus end the check, so
// the scratch card and the hostess wait for a later status bar. The install and pre-registration
// rewards do not end it: their popups can come up together with a later one.
void HeaderMenuLayer::eventCheck() {
    if (payCarriedOver()) return;
    grantInstallReward();
    grantPreRegistration();
    if (grantStreakBonus()) return;
    // Only the events that depend on the date stop at a time error; the rewards above have been
    // paid by then.
    if (Util::isTimeError()) return;

    const int lastScratch = KeyValueStore::getInstance()->getIntegerForKey("last_scratch_day", 0);
    if (lastScratch < Util::getDateInteger(0)) {
        // A stored day of 0 means no card has been recorded yet; the first one is held back until
        // "tutorial20" is 1. This return also skips the hostess check.
        if (lastScratch == 0 && Util::getUserDefaultInt("tutorial20") != 1) return;
        showScratchCard();
        return;
    }
    // The delay runs as an action on the bar, so the check is dropped if the bar goes away first.
    if (sceneAtBuild_ == SceneId::kRoom)
        runAction(Sequence::create(DelayTime::create(kLimeDelaySeconds),
                                   CallFunc::create([this] { checkLime(); })));
}

// True means that the event check must stop, not that money was paid: a failed transaction returns
// true as well, without showing the share offer.
bool HeaderMenuLayer::payCarriedOver() {
    KeyValueStore* store = KeyValueStore::getInstance();
    if (!store->getBoolForKey("goRoomFromClear", false)) return false;
    const int amount = store->getIntegerForKey("kurikoshi_money", 0);
    if (!Util::transaction([&] {
            // An amount of 0 or less adds nothing, yet the flag is still spent and the share offer
            // still comes up.
            if (amount > 0) Util::addMoney(amount);
            store->setBoolForKey("goRoomFromClear", false);
            store->setIntegerForKey("kurikoshi_money", 0);
            store->flush();
        }))
        return true;  // kept for the next status bar
    showConfirmShare();
    return true;
}

void HeaderMenuLayer::grantInstallReward() {
    KeyValueStore* store = KeyValueStore::getInstance();
    if (!store->getBoolForKey("isReward", false)) return;
    const long long value = readRewardValue();
    // The file's number may be larger than an int can hold, so it is limited before it is added. A
    // missing file or a negative value gives 0: the flag and the file are then cleared without a
    // message.
    const int wings = value > 0 ? clampToInt(value) : 0;
    if (!Util::transaction([&] {
            if (wings > 0) Util::addGoldWing(wings);
            store->setBoolForKey("isReward", false);
            store->flush();
        }))
        return;
    removeRewardFile();  // once the flag that sends the game to it is spent
    if (wings > 0) showGoldWingMessage(texts_.get(kTextInstallReward), wings);
}

// A stored 5 adds 5 wings and shows text 14 with 5; -1 and -2 add nothing and show texts 15 and 16
// with 0. Zero and other negative values leave the method before anything is written.
void HeaderMenuLayer::grantPreRegistration() {
    KeyValueStore* store = KeyValueStore::getInstance();
    const int result = store->getIntegerForKey("isYoyakuReward", 0);
    int text = 0;
    if (result > 0) {
        text = kTextYoyakuReward;
    } else if (result == kYoyakuFailed) {
        text = kTextYoyakuFailed;
    } else if (result == kYoyakuRefused) {
        text = kTextYoyakuRefused;
    } else {
        return;
    }
    if (!Util::transaction([&] {
            if (result > 0) Util::addGoldWing(result);
            // The outcomes without wings are reset too, so their message appears once and not with
            // every new status bar.
            store->setIntegerForKey("isYoyakuReward", 0);
            store->flush();
        }))
        return;
    showGoldWingMessage(texts_.get(text), result > 0 ? result : 0);
}

// Returns true only when a bonus was credited and its popup requested. Unlike payCarriedOver, a
// failed transaction returns false here, so the event check goes on to the daily card.
bool HeaderMenuLayer::grantStreakBonus() {
    const int streak = Util::getRenzokuHensai();
    const int wings = BarRules::streakBonusWings(streak, Util::getRenzokuHensaiBonusCount());
    if (wings == 0) return false;
    if (!Util::transaction([wings] {
            Util::addGoldWing(wings);
            // The number of wings just granted is what gets stored as the bonus count, and it is
            // the second input of streakBonusWings next time. Credit and count belong in one
            // transaction, or the same streak could be paid again.
            Util::setRenzokuHensaiBonusCount(wings);
        }))
        return false;
    showGoldWingMessage(Util::formatText(texts_.get(kTextStreakBonus), streak), wings);
    return true;
}

void HeaderMenuLayer::showScratchCard() {
    AppPlatform::hideAdNative();
    ScratchCardLayer* card = ScratchCardLayer::create();
    if (!card) return;
    const Size visible = Director::getInstance()->getVisibleSize();
    // The card becomes a child of the bar, whose origin is not the screen's, so both the resting
    // point and the upper edge are converted.
    const Vec2 rest = convertToNodeSpace(visiblePoint(visible.width / 2, visible.height / 2));
    const float top = convertToNodeSpace(visiblePoint(0, visible.height)).y;
    card->setPosition(rest.x, PopupSlide::aboveTop(card, top));
    addChild(card, kPopupZ);
    // The card waits out of sight above the top edge until the delay has passed. The action runs
    // on the card itself, so the captured pointer is valid whenever the call fires.
    card->runAction(Sequence::create(
        DelayTime::create(kScratchDelaySeconds),
        CallFunc::create([card, rest, top] { PopupSlide::slideIn(card, rest.x, rest.y, top); })));
}

// --- Gold-wing popup -----------------------------------------------------------------

void HeaderMenuLayer::showGoldWingMessage(const std::string& text, int amount) {
    // Only displays: the wings have been credited by the callers before this runs, so a dimmer
    // that cannot be created costs the message and not the reward.
    ModalLayer* dimmer = addDimmer(kPopupZ, kTagPopup);
    if (!dimmer) return;
    Node* panel = addPanel(dimmer, kWingPopupWidthScale, kWingPopupHeightScale);
    AppPlatform::hideAdNative();
    // The slide may start before the panel has contents, since children added later move along
    // with it.
    slideInPanel(dimmer, panel);

    const Size p = panel->getContentSize();
    if (Label* message = BarParts::create(text, kMessageFontSize, BarParts::kBlack)) {
        message->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
        message->setPosition(p.width / 2,
                             p.height - message->getContentSize().height - kMessageTopMargin);
        panel->addChild(message, 1);
    }
    Node* icon = BarParts::frameOrEmpty("img_gold.png");
    const float iconHeight = icon->getContentSize().height;
    // On a panel 200 high an icon 40 high goes to y 120. The amount line, if 14 high, then goes to
    // 120 - 20 - 7 - 10 = 83, just under the icon.
    icon->setPosition(p.width / 2, p.height / 2 + iconHeight / 2);
    panel->addChild(icon, 1);
    if (Label* line = BarParts::create(Util::formatText(texts_.get(kTextWingAmount), amount),
                                       kAmountFontSize, BarParts::kBlack)) {
        line->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
        line->setWidth(line->getContentSize().width);
        line->setPosition(p.width / 2, icon->getPositionY() - iconHeight / 2 -
                                           line->getContentSize().height / 2 - kAmountGap);
        panel->addChild(line, 1);
    }
    // The native ad hidden above comes back after closing only if the current scene is the casino.
    addClosingMenu(panel,
                   closingButton("button4.png", dimmer, panel, [this] { showAdAgainInCasino(); }));
}

// --- Share offer -------------------------------------------------------------------------

void HeaderMenuLayer::showConfirmShare() {
    ModalLayer* dimmer = addDimmer(kPopupZ, kTagConfirm);
    if (!dimmer) return;
    // Remembered weakly so that shareOK can find this very offer later, or learn that it has been
    // closed in the meantime.
    shareOffer_ = WeakRef<ModalLayer>(dimmer);
    Node* panel = addPanel(dimmer, kShareWidthScale, kShareHeightScale);
    AppPlatform::hideAdNative();
    slideInPanel(dimmer, panel);

    const Size p = panel->getContentSize();
    const std::string offer = Util::formatText(texts_.get(kTextShareOffer), Util::getClearCount(),
                                               Util::formatNumber(kShareReward));
    if (Label* message = BarParts::create(offer, kMessageFontSize, BarParts::kBlack)) {
        message->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
        message->setPosition(p.width / 2,
                             p.height - message->getContentSize().height / 2 - kShareMessageTop);
        panel->addChild(message, 1);
    }
    if (MenuItemSprite* share =
            TintedButton::create("tw_icon.png", [this](Ref*) { paySharePress(); })) {
        // Never added to the panel; its height alone moves the share button down, by half of it.
        // Without the picture the shift is 0.
        Sprite* hidden = Sprite::createWithSpriteFrameName("fb_icon.png");
        const float f = hidden ? hidden->getContentSize().height : 0;
        Menu* menu = Menu::create(share);
        menu->setPosition(p.width / 2, p.height / 2 - f / 2 - kShareButtonGap);
        panel->addChild(menu, 1);
    }
    // Closing the offer unshared leads to the same review request that follows a paid share.
    addClosingMenu(
        panel, closingButton("button4.png", dimmer, panel, [] { AppPlatform::requestReview(); }));
}

// Despite its name this pays nothing: it composes the post and hands it to the platform together
// with this bar. The money is added in shareOK.
void HeaderMenuLayer::paySharePress() {
    BarParts::playPressSound();
    const std::string post =
        Util::formatText(texts_.get(kTextSharePost), Util::getClearCount(),
                         Util::formatNumber(Util::getTotalReturnMoney()), std::string(kGameTitle));
    const std::string link = ServerRequest::gameApiServer() + kShareLinkPath;
    AppPlatform::snsPost(this, kShareKind, post, link,
                         FileUtils::getInstance()->fullPathForFilename(kShareImage));
}

void HeaderMenuLayer::shareOK() {
    ModalLayer* dimmer = shareOffer_.get();
    // Does nothing if the offer is closed, already paid or no longer a child of this bar, so a
    // late or repeated call adds no money.
    if (!dimmer || dimmer->getParent() != this) return;
    Node* panel = dimmer->getChildByTag(kTagPanel);
    if (!panel) return;
    shareOffer_ = {};  // an offer pays once
    // Takes the share and closing buttons away with the text, so no press can start a second
    // closing while the thanks are shown; the timed chain below closes the popup instead.
    panel->removeAllChildren();
    const Size p = panel->getContentSize();
    if (Label* done = BarParts::create(
            Util::formatText(texts_.get(kTextShareDone), Util::formatNumber(kShareReward)),
            kShareDoneFontSize, BarParts::kBlack)) {
        done->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
        done->setPosition(p.width / 2, p.height / 2);
        panel->addChild(done, 1);
    }
    Util::addMoney(kShareReward);
    // Run on the panel, so the wait ends with the panel if that is removed earlier and the
    // captured pointers are not used afterwards.
    panel->runAction(Sequence::create(
        DelayTime::create(kShareDoneWaitSeconds), CallFunc::create([this, dimmer, panel] {
            closePopup(dimmer, panel, [] { AppPlatform::requestReview(); });
        })));
}

void HeaderMenuLayer::shareCancel() {}
