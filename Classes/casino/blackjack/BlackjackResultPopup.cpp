// The result popup that ends every round: the credit of a win (once, clamped to the int
// range), the picture, message and sound of the code, the fireworks of a win, the share of
// a double-up streak with its last screenshot, and the same-bet, change-bet and quit
// buttons, whose first press disables the whole popup.
#include "casino/blackjack/BlackjackResult.h"
#include "casino/blackjack/BlackjackScene.h"
#include "casino/blackjack/BlackjackTexts.h"
#include "engine/actions/Actions.h"
#include "engine/label/Label.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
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

constexpr float kPanelWidthScale = 1.5f;
constexpr float kPanelDrop = 20;  // the result rests this far below the other popups
constexpr int kPictureZ = 10;
constexpr float kMessageFontSize = 17;
constexpr float kMessageGap = 5;
constexpr float kShareGap = 2;
constexpr float kShareLift = 5;
constexpr float kShareButtonGap = 20;
constexpr float kCaptionFontSize = 16;
constexpr float kCaptionGap = 10;
constexpr float kCoinGap = 5;
constexpr float kCoinFontSize = 12;
constexpr float kNoticeFontSize = 16;
constexpr float kNoticeGap = 8;
constexpr float kButtonsY = 70;
constexpr float kButtonGap = 10;
constexpr float kButtonFontSize = 14;
constexpr int kShareKind = 1;  // the network of the "tw_icon.png" button
// Joined straight onto the server address in share(), with no separator added between the two.
constexpr const char* kShareLinkPath = "store.php";
constexpr const char* kShareFrame = "tw_icon.png";
constexpr const char* kShareHeightFrame = "fb_icon.png";  // only its height places the share
constexpr const char* kCoinFrame = "bj_coin.png";
constexpr const char* kButtonFrame = "kounyuubar.png";
// Equal to the riseSeconds of the first rocket, so the bursts of step 2 appear just as that rocket
// reaches its top. The next delay matches the second rocket in the same way; change a delay and
// its rise time together.
constexpr float kFireworksSecondSeconds = 0.4f;  // from the first rocket to the second step
constexpr float kFireworksThirdSeconds = 0.2f;
constexpr int kFireworksZ = 10000;

// A rocket or a burst of the fireworks.
struct Firework {
    int step;           // 1 to 3
    const char* file;   // particle file
    Vec2 start;         // from the middle of the visible area
    float riseSeconds;  // 0: stays
    float rise;         // how far it climbs
};
constexpr float kLeftX = -60;
constexpr float kRightX = 80;
// Each burst starts where its rocket ends: the left rocket climbs 200 from y 0 and bursts at y
// 200, the right one climbs 100 and bursts at y 100. A changed rise needs the same change in the
// start of the two bursts that follow.
constexpr Firework kFireworks[] = {
    {1, "fireworks1.plist", {kLeftX, 0}, 0.4f, 200},
    {2, "fireworks2.plist", {kLeftX, 200}, 0, 0},
    {2, "fireworks3.plist", {kLeftX, 200}, 0, 0},
    {2, "fireworks1.plist", {kRightX, 0}, 0.2f, 100},
    {3, "fireworks2.plist", {kRightX, 100}, 0, 0},
    {3, "fireworks3.plist", {kRightX, 100}, 0, 0},
};

float halfHeight(const Node* node) {
    return node ? node->getContentSize().height / 2 : 0;
}

// Places the node below y by the gap, centred on the panel.
void placeBelow(Node* panel, Node* node, float y, float gap) {
    // The position is taken as the node's centre. With y 200, a node 30 high and a gap of 5, the
    // centre lands at 180 and the lower edge at 165, which the caller works out as the y for the
    // next node.
    node->setPosition(panel->getContentSize().width / 2, y - halfHeight(node) - gap);
    panel->addChild(node);
}

}  // namespace

// Builds the panel from the top down, with y holding the lower edge of what has been placed so
// far, while the buttons keep a fixed place near the bottom. A missing picture or label is skipped
// and leaves y unchanged, so the rest closes up.
void BlackjackScene::showResult(int code, int amount) {
    Node* table = getTable();
    if (!table) return;
    const auto result = blackjack::BlackjackResultCode(code);
    const blackjack::ResultLook look = blackjack::resultLook(result);
    Node* panel = createPanel("popup.png", kPanelWidthScale,
                              blackjack::resultPanelHeightFactor(result, doubleUpStreak));
    openPopup(table, panel, kPanelDrop);
    // The first step waits for the panel's slide; steps 2 and 3 follow 0.4 and 0.6 seconds after
    // it.
    if (look.fireworks)
        panel->runAction(Sequence::create(DelayTime::create(PopupSlide::kSeconds),
                                          CallFunc::create([this] { launchFireworks(1); }),
                                          DelayTime::create(kFireworksSecondSeconds),
                                          CallFunc::create([this] { launchFireworks(2); }),
                                          DelayTime::create(kFireworksThirdSeconds),
                                          CallFunc::create([this] { launchFireworks(3); })));
    // Must come before the buttons are built: the same-bet button is offered on the money the
    // player has after this credit.
    if (blackjack::resultCredits(result)) Util::addMoney(amount);
    playEffect(look.sound);

    const Size size = panel->getContentSize();
    float y = size.height;
    if (Sprite* picture = Sprite::createWithSpriteFrameName(look.picture)) {
        // Centred on the panel's top edge, so half of it stands above the panel and only the lower
        // half takes up room: a picture 80 high moves y down by 40.
        picture->setPosition(size.width / 2, size.height);
        panel->addChild(picture, kPictureZ);
        y -= halfHeight(picture);
    }
    const Color4B colour = look.win ? BarParts::kRed : BarParts::kBlue;
    Label* message = BarParts::create(blackjack::resultMessageText(texts, result, amount),
                                      kMessageFontSize, colour);
    float messageWidth = 0;
    if (message) {
        messageWidth = message->getContentSize().width;
        // Fixes the label at its natural width; the notice further down takes the same width, so
        // both texts share one column.
        message->setWidth(messageWidth);
        message->setAlignment(TextHAlignment::CENTER);
        placeBelow(panel, message, y, kMessageGap);
        y = message->getPositionY() - halfHeight(message);
    }

    if (blackjack::hasShareOffer(result, doubleUpStreak)) {
        const std::string text = blackjack::shareText(texts, result, doubleUpStreak, amount);
        // Made only to be measured and never added to the panel.
        Sprite* reference = Sprite::createWithSpriteFrameName(kShareHeightFrame);
        const float iconHeight = reference ? reference->getContentSize().height : 0;
        // The text is captured by value because the button outlives this call. Unlike the buttons
        // below, sharing leaves the popup open and its buttons enabled.
        if (MenuItemSprite* button = TintedButton::create(kShareFrame, [this, text](Ref*) {
                playPressSound();
                share(text);
            })) {
            Menu* menu = Menu::create(button);
            menu->alignItemsHorizontallyWithPadding(kShareButtonGap);
            // With y at 150 and an icon 40 high, the menu's centre is at 150 - 20 - 2 = 128, and
            // the caption then continues from 150 - 40 + 5 = 115.
            menu->setPosition(size.width / 2, y - iconHeight / 2 - kShareGap);
            panel->addChild(menu);
        }
        y = y - iconHeight + kShareLift;
    }

    Label* caption =
        BarParts::create(texts.get(blackjack::kTextBetCaption), kCaptionFontSize, BarParts::kBlack);
    if (caption) {
        caption->setAlignment(TextHAlignment::CENTER);
        placeBelow(panel, caption, y, kCaptionGap);
        y = caption->getPositionY() - halfHeight(caption);
    }
    if (Sprite* coin = captionedPicture(kCoinFrame, blackjack::betText(texts, currentBet),
                                        kCoinFontSize, BarParts::kBlack)) {
        placeBelow(panel, coin, y, kCoinGap);
        y = coin->getPositionY() - halfHeight(coin);
    }
    // Starts empty and is filled by the same-bet button, which finds it by its tag when the money
    // is short.
    if (Label* notice = BarParts::create("", kNoticeFontSize, BarParts::kRed)) {
        notice->setWidth(messageWidth);
        notice->setAlignment(TextHAlignment::CENTER);
        notice->setTag(kTagBetMessage);
        placeBelow(panel, notice, y, kNoticeGap);
    }

    // Gives null when either picture is missing; such entries are erased before the menu is made,
    // so the remaining buttons still work.
    auto button = [&](int key, std::function<void()> onPress) -> MenuItem* {
        Sprite* normal =
            captionedPicture(kButtonFrame, texts.get(key), kButtonFontSize, BarParts::kBlue);
        Sprite* pressed = Sprite::createWithSpriteFrameName(kButtonFrame);
        if (!normal || !pressed) return nullptr;
        pressed->setColor(TintedButton::kPressedTint);
        return MenuItemSprite::create(normal, pressed,
                                      [onPress = std::move(onPress)](Ref*) { onPress(); });
    };
    // Disables the buttons before the slide begins, so a second press while the panel moves cannot
    // start another way out. The action passed in runs after the slide.
    auto leave = [this, panel](std::function<void()> then) {
        playPressSound();
        disableButtons(panel);
        closePanel(panel, std::move(then));
    };
    // Runs once the panel is out. The popup layer is removed first, then showFloor sets up the
    // same floor again, with the bet popup or with the same bet.
    auto nextRound = [this](bool chooseBet) {
        if (Node* table = getTable()) table->removeChildByTag(kTagPopup);
        showFloor(floor, chooseBet);
    };
    std::vector<MenuItem*> items;
    if (blackjack::canPlaySameBet(Util::getMoney(), currentBet))
        items.push_back(button(blackjack::kTextSameBetButton, [this, panel, leave, nextRound] {
            // Checked again at the press because the money may have changed since the popup was
            // built. When it falls short, the popup stays open and enabled, so the other two ways
            // on remain.
            if (!blackjack::canPlaySameBet(Util::getMoney(), currentBet)) {
                playPressSound();
                if (auto* notice = dynamic_cast<Label*>(panel->getChildByTag(kTagBetMessage)))
                    notice->setString(texts.get(blackjack::kTextMoneyShort));
                return;
            }
            leave([nextRound] { nextRound(false); });
        }));
    items.push_back(button(blackjack::kTextChangeBetButton,
                           [leave, nextRound] { leave([nextRound] { nextRound(true); }); }));
    items.push_back(
        button(blackjack::kTextQuitButton, [this, leave] { leave([this] { leaveToCasino(); }); }));
    std::erase(items, nullptr);
    Menu* menu = Menu::createWithArray(items);
    menu->alignItemsVerticallyWithPadding(kButtonGap);
    menu->setPosition(size.width / 2, kButtonsY);
    panel->addChild(menu);
}

// Starts the rockets and bursts of one step; showResult calls it once for each of the three steps.
// A particle file that fails to load is skipped without holding up the others.
void BlackjackScene::launchFireworks(int step) {
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 middle(visible.width / 2, visible.height / 2);
    for (const Firework& firework : kFireworks) {
        if (firework.step != step) continue;
        ParticleSystem* system = ParticleSystem::create(firework.file);
        if (!system) continue;
        // Ends the bursts, which have no action of their own; a rocket is removed at the top of
        // its climb by RemoveSelf.
        system->setAutoRemoveOnFinish(true);
        const Vec2 start = middle + firework.start;
        system->setPosition(start);
        // Added to the scene's layer and not to the table: the popup lives inside the table, whose
        // z is 1, so the fireworks draw over it.
        addChild(system, kFireworksZ);
        if (firework.riseSeconds > 0)
            system->runAction(Sequence::create(
                MoveTo::create(firework.riseSeconds, {start.x, start.y + firework.rise}),
                RemoveSelf::create()));
    }
}

// Passes this screen as the delegate, whose shareOK and shareCancel are empty, so the outcome of
// the post changes nothing at the table.
void BlackjackScene::share(const std::string& text) {
    AppPlatform::snsPost(this, kShareKind, text, ServerRequest::gameApiServer() + kShareLinkPath,
                         FileUtils::getInstance()->getWritablePath() + kCaptureFile);
}
