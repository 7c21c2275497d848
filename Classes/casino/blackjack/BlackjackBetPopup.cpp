// The bet popup with the floor's two coins and the way back, its wait for the table
// tutorial, the payment of a bet (the first of a visit also spends the week's action, in
// one save group), and the notice after the tenth round.
#include <cstdio>

#include "casino/blackjack/BlackjackScene.h"
#include "casino/blackjack/BlackjackTexts.h"
#include "casino/CasinoScene.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "platform/AppPlatform.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/ModalLayer.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

// The pictures are looked up by these names when a popup is built, and a part whose picture cannot
// be made is left out.
constexpr const char* kCoinFrame = "bj_coin.png";
constexpr const char* kReturnBarFrame = "kounyuubar.png";
constexpr const char* kNoticeFrame = "ending_pop.png";
constexpr const char* kCloseFrame = "button11.png";
constexpr const char* kCloseHeightFrame = "button4.png";  // the close button stands this high
// The %d takes the floor number, so floor 2 shows wipe_chara2.png.
constexpr const char* kDealerFrame = "wipe_chara%d.png";
constexpr float kBetPanelWidthScale = 1.5f;
constexpr float kBetPanelHeightScale = 1.2f;
constexpr float kTitleFontSize = 16;
constexpr float kMessageFontSize = 16;
constexpr float kMessageGap = 10;  // below the title
constexpr float kCoinFontSize = 12;
constexpr float kCoinGap = 5;
constexpr float kCoinsDrop = 10;  // the coins stand this far below the panel's middle
constexpr float kReturnFontSize = 14;
constexpr float kNoticeFontSize = 16;
constexpr float kNoticeMargin = 10;
constexpr float kNoticePictureScale = 0.8f;
constexpr float kNoticePictureShift = 10;  // right of the panel's edge
constexpr float kNoticePictureLift = 2;
constexpr Color3B kBlue{0, 0, 255};

}  // namespace

// Paying leads on to readyDeal and going back leads to leaveToCasino; both first take the popup
// off the table by its tag. A title, message or coin that cannot be made is left out and the rest
// still stands.
void BlackjackScene::showBetPricePopup() {
    Node* table = getTable();
    if (!table) return;
    // The popup must not open over the tutorial, so a timer looks again every
    // kTutorialWaitSeconds. It opens the popup only while tutorialPending is set.
    if (table->getChildByTag(kTagTableTutorial)) {
        schedule([this](float dt) { showBetPricePopupTimer(dt); }, kBetPopupTimerKey,
                 kTutorialWaitSeconds);
        return;
    }
    Node* panel = createPanel("popup.png", kBetPanelWidthScale, kBetPanelHeightScale);
    openPopup(table, panel);
    const Size size = panel->getContentSize();

    const std::string floorName = blackjack::floorNameText(texts, floor);
    Label* title = BarParts::create(blackjack::betPopupTitleText(texts, floor), kTitleFontSize,
                                    BarParts::kBlack);
    // Stays zero without a title; the message is then placed from the panel's top edge.
    Size titleSize;
    float titleY = size.height;
    if (title) {
        title->setAlignment(TextHAlignment::CENTER);
        titleSize = title->getContentSize();
        titleY = size.height - titleSize.height;
        title->setPosition(size.width / 2, titleY);
        panel->addChild(title);
        Util::changeLabelColor(title, floorName, kBlue);
    }
    // Created empty to hold a place under the title. A coin press that the money does not cover
    // finds it by its tag and fills it in.
    if (Label* message = BarParts::create("", kMessageFontSize, BarParts::kRed)) {
        message->setMaxLineWidth(titleSize.width);
        message->setAlignment(TextHAlignment::CENTER);
        // With a title 20 high centred at 180 and a message 16 high, the centre is 180 - 10 - 8 -
        // 10 = 152, which leaves the gap of 10 between them.
        message->setPosition(
            size.width / 2,
            titleY - titleSize.height / 2 - message->getContentSize().height / 2 - kMessageGap);
        panel->addChild(message, 0, kTagBetMessage);
    }

    const blackjack::BetOptions bets = blackjack::betOptions(floor);
    std::vector<MenuItem*> coins;
    for (int bet : {bets.smaller, bets.larger}) {
        Sprite* normal = captionedPicture(kCoinFrame, blackjack::betText(texts, bet), kCoinFontSize,
                                          BarParts::kBlack);
        Sprite* pressed = Sprite::createWithSpriteFrameName(kCoinFrame);
        if (!normal || !pressed) continue;
        pressed->setColor(TintedButton::kPressedTint);
        coins.push_back(MenuItemSprite::create(normal, pressed, [this, panel, bet](Ref*) {
            playPressSound();
            // The money is read at the press, not when the popup was built. A bet equal to the
            // money passes: 100 out of 100 leaves 0.
            if (Util::getMoney() < bet) {
                if (auto* message = dynamic_cast<Label*>(panel->getChildByTag(kTagBetMessage)))
                    message->setString(texts.get(blackjack::kTextMoneyShort));
                return;
            }
            // After a failed save the popup keeps its buttons, so the player can press again.
            if (!payBet(bet)) return;
            // The bet is already paid here, so the buttons are disabled before the closing starts;
            // another press would charge a second bet.
            disableButtons(panel);
            closePanel(panel, [this] {
                if (Node* table = getTable()) table->removeChildByTag(kTagPopup);
                readyDeal();
            });
        }));
    }
    if (!coins.empty()) {
        Menu* menu = Menu::createWithArray(coins);
        menu->alignItemsHorizontallyWithPadding(kCoinGap);
        menu->setPosition(size.width / 2, size.height / 2 - kCoinsDrop);
        panel->addChild(menu);
    }

    const std::string back = texts.get(blackjack::kTextQuitButton);
    MenuItemSprite* item = addPanelButton(
        panel, captionedPicture(kReturnBarFrame, back, kReturnFontSize, BarParts::kBlue),
        Sprite::createWithSpriteFrameName(kReturnBarFrame), [this, panel] {
            closePanel(panel, [this] {
                if (Node* table = getTable()) table->removeChildByTag(kTagPopup);
                leaveToCasino();
            });
        });
    // The button's parent is moved, not the button, whose own position within that parent stays as
    // it was.
    if (item) item->getParent()->setPosition(size.width / 2, item->getContentSize().height);
}

// Ends in one of two ways: tutorialPending is found clear, which drops the popup, or the tutorial
// has left the table, which opens it.
void BlackjackScene::showBetPricePopupTimer(float) {
    if (!tutorialPending) {
        unschedule(kBetPopupTimerKey);
        return;
    }
    Node* table = getTable();
    if (!table || table->getChildByTag(kTagTableTutorial)) return;
    // Timer and flag are cleared first so that the popup opens once; the call then finds no
    // tutorial and builds instead of scheduling again.
    unschedule(kBetPopupTimerKey);
    tutorialPending = false;
    showBetPricePopup();
}

// The caller must have checked that the money covers the bet. The members change only after the
// save has succeeded, so after a failure the next try still counts as the visit's first bet. With
// 500 and a bet of 100, 400 is saved and currentBet becomes 100.
bool BlackjackScene::payBet(int bet) {
    const int money = Util::getMoney();
    const bool firstBet = !betPlacedThisVisit;
    const bool paid = Util::transaction([&] {
        // A later bet in the same visit takes only the money.
        if (firstBet) Util::doAction();
        Util::setMoney(money - bet);
    });
    if (!paid) {
        log("the bet of %d could not be saved; the popup stays", bet);
        return false;
    }
    betPlacedThisVisit = true;
    currentBet = bet;
    return true;
}

// Opened on the scene itself, not on the table like the bet popup. Its one button ends the visit.
void BlackjackScene::showCloseWarning() {
    Node* panel = createPanel(kNoticeFrame, 1, 1);
    openPopup(this, panel);
    const Size size = panel->getContentSize();

    char dealerFrame[32];
    // An int has at most 11 characters, so the name needs no more than 26 bytes with its
    // terminator.
    std::snprintf(dealerFrame, sizeof dealerFrame, kDealerFrame, floor);
    if (Sprite* dealer = Sprite::createWithSpriteFrameName(dealerFrame)) {
        const Size own = dealer->getContentSize();
        dealer->setScale(kNoticePictureScale);
        // The content size ignores the scale, so the height is scaled by hand: a picture 100 high
        // is drawn 80 high and centred at 42, its lower edge 2 above the panel's.
        dealer->setPosition(size.width - own.width / 2 + kNoticePictureShift,
                            own.height * kNoticePictureScale / 2 + kNoticePictureLift);
        panel->addChild(dealer);
    }
    if (Label* text = BarParts::create(texts.get(blackjack::kTextClosingNotice), kNoticeFontSize,
                                       BarParts::kBlack)) {
        // Set before the height is read below, because wrapping decides how many lines the text
        // takes.
        text->setMaxLineWidth(size.width - 2 * kNoticeMargin);
        text->setAlignment(TextHAlignment::LEFT);
        text->setPosition(size.width / 2,
                          size.height - text->getContentSize().height / 2 - kNoticeMargin);
        panel->addChild(text);
    }
    MenuItemSprite* close =
        addPanelButton(panel, Sprite::createWithSpriteFrameName(kCloseFrame),
                       Sprite::createWithSpriteFrameName(kCloseFrame),
                       [this, panel] { closePanel(panel, [this] { leaveToCasino(); }); });
    if (close) {
        // Serves only to be measured and is not added to the panel.
        Sprite* reference = Sprite::createWithSpriteFrameName(kCloseHeightFrame);
        close->getParent()->setPosition(size.width / 2,
                                        reference ? reference->getContentSize().height : 0);
    }
}

void BlackjackScene::leaveToCasino() {
    if (Scene* casino = CasinoScene::createScene())
        Director::getInstance()->replaceScene(FadeTransition::create(kLeaveFadeSeconds, casino));
    // A visit in which no bet was paid ends without the ad.
    if (betPlacedThisVisit) AppPlatform::showInterstitialAd(Util::getActionCount());
}
