// The double-up at the table: the win popup and the continue popup that offer it, each
// high/low round with its title bar and its two cards, the guess and the reveal with its
// screenshot and cut-in, and where the revealed round leads.
#include "casino/blackjack/BlackjackDoubleUp.h"
#include "casino/blackjack/BlackjackResult.h"
#include "casino/blackjack/BlackjackScene.h"
#include "casino/blackjack/BlackjackTexts.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "platform/AppPlatform.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/MessageLayer.h"
#include "ui/PopupSlide.h"
#include "ui/ShareCapture.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr float kWinPanelWidthScale = 1.6f;
constexpr float kWinPanelHeightScale = 1.5f;
constexpr float kWinLineFontSize = 20;
constexpr float kStakeLineFontSize = 18;
constexpr float kStakeLineGap = 15;
constexpr float kNoteFontSize = 14;
constexpr float kNoteGap = 10;
constexpr float kButtonFontSize = 14;
constexpr float kButtonGap = 5;
constexpr float kDoubleUpTutorialWaitSeconds = 0.75f;
constexpr float kCardSlideSeconds = 0.25f;
constexpr float kCutInDelaySeconds = 0.5f;
constexpr float kTitleMargin = 20;  // the title bar is the table's width less this
constexpr float kTitleGap = 5;      // below the status bar
constexpr float kTitleFontSize = 16;
constexpr float kHighButtonDrop = 2.0f;  // in button heights below the middle
constexpr float kLowButtonDrop = 3.5f;
constexpr const char* kWinSound = "win.mp3";
constexpr const char* kDealSound = "card_kubaru.mp3";
constexpr const char* kButtonFrame = "kounyuubar.png";
constexpr const char* kTitleFrame = "menuframe_s.png";
constexpr const char* kHighFrame = "bj_highlow1.png";
constexpr const char* kLowFrame = "bj_highlow2.png";
constexpr const char* kTutorialKey = "tutorial39";
constexpr Color3B kRed{255, 0, 0};

// A centred label whose width is held to its one-line width.
Label* oneLine(const std::string& text, float size, Color4B colour) {
    Label* label = BarParts::create(text, size, colour);
    // A null label is passed on, and addBelow accepts it, so the two calls can be nested without a
    // test between them.
    if (!label) return nullptr;
    label->setAlignment(TextHAlignment::CENTER);
    label->setWidth(label->getContentSize().width);
    return label;
}

// Adds the label to the panel gap below the one above (or at y when none is).
Label* addBelow(Node* panel, Label* label, const Label* above, float gap) {
    if (!label) return nullptr;
    const float x = panel->getContentSize().width / 2;
    // Positions are centres, so both half heights come off as well as the gap: below a 24-high
    // label at y 200, a 20-high one with gap 15 lands at 200 - 12 - 10 - 15 = 163. Without a label
    // above, the position set by the caller stays.
    if (above)
        label->setPosition(x, above->getPositionY() - above->getContentSize().height / 2 -
                                  label->getContentSize().height / 2 - gap);
    panel->addChild(label);
    return label;
}

}  // namespace

void BlackjackScene::showDoubleUpConfirm(int win) {
    // The flag marks the win of the round itself, so collecting here reports WinCollected and not
    // DoubleUpCollected.
    showWinPopup(win, true);
}

// Serves both the offer after a won round and the one after each won double-up below the cap.
// Collecting passes on sumWon itself, while the double-up button passes on twice that sum: after a
// win of 500 the choice is between 500 now and a round played for 1000.
void BlackjackScene::showWinPopup(int sumWon, bool firstOffer) {
    playEffect(kWinSound);
    Node* table = getTable();
    if (!table) return;
    Node* panel = createPanel("popup.png", kWinPanelWidthScale, kWinPanelHeightScale);
    openPopup(table, panel);
    const Size size = panel->getContentSize();
    // Worked out once, so that the amount shown in the second line is the one the double-up button
    // plays for.
    const int nextStake = blackjack::doubleUpNextStake(sumWon);

    Label* first = oneLine(blackjack::winLineText(texts, sumWon), kWinLineFontSize, BarParts::kRed);
    // The first line is placed by hand, since it has none above it to hang from; its centre one
    // label height below the top edge leaves half a height free above it.
    if (first) first->setPosition(size.width / 2, size.height - first->getContentSize().height);
    addBelow(panel, first, nullptr, 0);
    Label* second = addBelow(panel,
                             oneLine(blackjack::nextStakeLineText(texts, nextStake),
                                     kStakeLineFontSize, BarParts::kBlack),
                             first, kStakeLineGap);
    addBelow(panel, oneLine(texts.get(blackjack::kTextDoubleUpNote), kNoteFontSize, BarParts::kRed),
             second, kNoteGap);

    // Both buttons close the panel first and act afterwards. The follow-up is copied into the
    // callbacks, because they run when showWinPopup and its locals are long gone.
    auto button = [&](int key, std::function<void()> then) {
        return createPanelButton(
            panel, captionedPicture(kButtonFrame, texts.get(key), kButtonFontSize, BarParts::kBlue),
            Sprite::createWithSpriteFrameName(kButtonFrame), [this, panel, then] {
                closePanel(panel, [this, then] {
                    // The old popup is taken off before the follow-up runs, so that a popup opened
                    // by the follow-up is not the one removed by this tag.
                    if (Node* table = getTable()) table->removeChildByTag(kTagPopup);
                    then();
                });
            });
    };
    MenuItemSprite* doubleUp = button(blackjack::kTextDoubleUpButton,
                                      [this, nextStake] { showDoubleUpChance(nextStake); });
    MenuItemSprite* collect = button(blackjack::kTextCollectButton, [this, sumWon, firstOffer] {
        showResult(int(firstOffer ? blackjack::BlackjackResultCode::WinCollected
                                  : blackjack::BlackjackResultCode::DoubleUpCollected),
                   sumWon);
    });
    if (!doubleUp || !collect) return;
    Menu* menu = Menu::create(doubleUp, collect);
    menu->alignItemsVerticallyWithPadding(kButtonGap);
    menu->setPosition(size.width / 2, 2 * doubleUp->getContentSize().height);
    panel->addChild(menu);
}

// Sets up one round on an emptied table. The face-up rank is fixed here, but the face-down card
// has no rank yet: checkDoubleUpChance draws it after the guess.
void BlackjackScene::showDoubleUpChance(int stake) {
    // Raised before anything else, because the title, the redraw rules, the cut-in and the video
    // offer all read the number of the current round.
    ++doubleUpStreak;
    doubleUpStake = stake;
    Node* table = getTable();
    if (!table) return;
    // Clears the last round's cards and buttons too, so the later lookups by tag find this round's
    // nodes.
    table->removeAllChildren();
    const Size area = table->getContentSize();

    if (Util::getUserDefaultInt(kTutorialKey) == 0) {
        if (MessageLayer* tutorial = MessageLayer::create()) {
            tutorial->setTutorial(kTutorialKey);
            // The tutorial starts out of view above the table and drops to the middle after 0.75
            // s, while the cards are dealt beneath it.
            tutorial->setPosition(area.width / 2, PopupSlide::aboveTop(tutorial, area.height));
            table->addChild(tutorial, kPopupZ);
            tutorial->runAction(
                Sequence::create(DelayTime::create(kDoubleUpTutorialWaitSeconds),
                                 EaseBackInOut::create(MoveTo::create(
                                     PopupSlide::kSeconds, {area.width / 2, area.height / 2}))));
        }
        // Marked as seen as soon as it is put up, so later double-up rounds skip it.
        Util::setUserDefaultInt(kTutorialKey, 1);
    }
    showDoubleupTitle(stake);

    // This one value goes to both the turn and the guess, so the card shown is the card compared.
    const int shownCard = blackjack::doubleUpShownCard(floor);
    Sprite* shown = createCardBack();
    const Size card = shown->getContentSize();
    const float y = area.height / 2 + card.height;
    // Both cards start flush with the right edge and stop one card width either side of the
    // middle. With 80-wide cards on a 640-wide table the centres come to rest at 240 and 400,
    // which leaves a gap of one card between them.
    shown->setPosition(area.width - card.width / 2, y);
    table->addChild(shown);
    playEffect(kDealSound);
    shown->runAction(
        Sequence::create(MoveTo::create(kCardSlideSeconds, {area.width / 2 - card.width, y}),
                         CallFunc::create([this, shown, shownCard] {
                             // The turn waits for the end of the slide, so the card comes in face
                             // down.
                             turnCard(
                                 shown,
                                 [shownCard] {
                                     // Only the suit is drawn at the turn, and it is for the
                                     // picture alone; the rank has been fixed since the round
                                     // began.
                                     return blackjack::Card{blackjack::doubleUpSuit(), shownCard};
                                 },
                                 false, nullptr);
                         })));

    Sprite* hidden = createCardBack();
    hidden->setPosition(area.width - card.width / 2, y);
    // The tag lets checkDoubleUpChance find this card again. It gets no turn here and stays face
    // down until the guess.
    table->addChild(hidden, 0, kTagHiddenCard);
    hidden->runAction(
        Sequence::create(MoveTo::create(kCardSlideSeconds, {area.width / 2 + card.width, y}),
                         CallFunc::create([] { playEffect(kDealSound); })));

    // Captures by value, because it runs on a press after showDoubleUpChance has returned. Each
    // button holds its own copy.
    auto guess = [this, table, stake, shownCard](bool high) {
        playPressSound();
        // Both buttons are disabled before the draw, so a round takes one guess; a second would
        // draw another card and lead to a second outcome. The button not pressed is then hidden,
        // which leaves the player's choice in view.
        for (int tag : {kTagHighButton, kTagLowButton}) disableButtons(table->getChildByTag(tag));
        if (Node* other = table->getChildByTag(high ? kTagLowButton : kTagHighButton))
            other->setVisible(false);
        checkDoubleUpChance(high, stake, shownCard);
    };
    for (bool high : {true, false}) {
        MenuItemSprite* item = TintedButton::create(high ? kHighFrame : kLowFrame,
                                                    [guess, high](Ref*) { guess(high); });
        if (!item) continue;
        // For 40-high buttons the centres lie 80 and 140 below the middle, so HIGH is above LOW
        // with 20 between them.
        const float drop =
            (high ? kHighButtonDrop : kLowButtonDrop) * item->getContentSize().height;
        // Each button has a menu of its own, so that the guess can disable both and hide one by
        // tag.
        Menu* menu = Menu::create(item);
        menu->setPosition(area.width / 2, area.height / 2 - drop);
        table->addChild(menu, 0, high ? kTagHighButton : kTagLowButton);
    }
}

void BlackjackScene::showDoubleupTitle(int stake) {
    Node* table = getTable();
    if (!table) return;
    NineSliceSprite* bar = NineSliceSprite::createWithSpriteFrameName(kTitleFrame);
    if (!bar) return;
    const Size area = table->getContentSize();
    // Only the width is stretched; the height stays that of the picture.
    bar->setContentSize({area.width - kTitleMargin, bar->getOriginalSize().height});
    const float barHeight = bar->getContentSize().height;
    // Without a status bar the title hangs from the top of the visible area.
    float top = Director::getInstance()->getVisibleSize().height;
    if (const Node* statusBar = getChildByTag(kTagStatusBar))
        top = statusBar->getPositionY() - statusBar->getContentSize().height / 2;
    // Worked out in the scene's space, where the status bar lies: with its lower edge at 440 and a
    // 30-high title bar, y is 440 - 15 - 5 = 420. The bar is a child of the table, so the point
    // then goes through world space into the table's.
    const Vec2 screen(area.width / 2, top - barHeight / 2 - kTitleGap);
    bar->setPosition(table->convertToNodeSpace(convertToWorldSpace(screen)));
    table->addChild(bar);

    const std::string stakeText = blackjack::amountText(texts, stake);
    Label* label = oneLine(blackjack::doubleUpTitleText(texts, doubleUpStreak, stake),
                           kTitleFontSize, BarParts::kBlack);
    if (!label) return;
    label->setPosition(bar->getContentSize().width / 2, barHeight / 2);
    bar->addChild(label);
    // The count of wins is coloured from the second round on; the stake is coloured in every
    // round.
    if (doubleUpStreak > 1)
        Util::changeLabelColor(label, blackjack::doubleUpWinsText(doubleUpStreak), kRed);
    Util::changeLabelColor(label, stakeText, kRed);
}

// The round is settled here in full, before the card turns; the turn, the cut-in and the delay
// only present a result that no longer changes.
void BlackjackScene::checkDoubleUpChance(bool highChosen, int stake, int shownCard) {
    Node* table = getTable();
    auto* card = table ? dynamic_cast<Sprite*>(table->getChildByTag(kTagHiddenCard)) : nullptr;
    if (!card) return;
    const blackjack::HiddenDraw draw =
        blackjack::drawDoubleUpHiddenCard(highChosen, shownCard, doubleUpStreak, floor);
    turnCard(
        card,
        [rank = draw.hiddenCard] {
            // The rank is copied into the callback, so it does not depend on draw still existing
            // when the card is turned.
            return blackjack::Card{blackjack::doubleUpSuit(), rank};
        },
        false, [this] { saveCapture(); });
    const std::string cutIn = blackjack::doubleUpCutIn(draw.win, doubleUpStreak);
    if (!cutIn.empty()) playCutIn(table, cutIn, kCutInDelaySeconds);
    // The wait is longer when a cut-in plays: a win in round 5 leads on after 2.0 s, a win in
    // round 4 after 1.5 s. win and stake are copied for the delayed call.
    runAction(Sequence::create(
        DelayTime::create(blackjack::doubleUpResultDelay(!cutIn.empty())),
        CallFunc::create([this, win = draw.win, stake] { showDoubleUpResult(win, stake); })));
}

void BlackjackScene::saveCapture() {
    ShareCapture::save(this);
}

void BlackjackScene::showDoubleUpResult(bool win, int stake) {
    // The platform is asked for a video last, and only after a loss that may still be retried; a
    // win or a loss in round 1 never gets that far.
    const bool videoReady = !win && videoRetryAvailable &&
                            doubleUpStreak >= blackjack::kDoubleUpVideoMinStreak &&
                            AppPlatform::isAdMovie();
    switch (
        blackjack::doubleUpOutcome(win, stake, videoRetryAvailable, doubleUpStreak, videoReady)) {
        case blackjack::DoubleUpOutcome::Collect:
            // A won stake is already the doubled sum, so it is passed on as it is.
            showResult(int(blackjack::BlackjackResultCode::DoubleUpCollected), stake);
            break;
        case blackjack::DoubleUpOutcome::Continue:
            // The won stake becomes the next sumWon: 500 staked as 1000 and won is offered again
            // at 2000. A win at 60,000,000 still leads here, with 120,000,000 as the next stake;
            // winning that is over the cap and is collected.
            showWinPopup(stake, false);
            break;
        case blackjack::DoubleUpOutcome::VideoOffer:
            // The lost round's stake goes along unchanged, since the video repeats the round and
            // does not start a higher one.
            showVideoRewardConfirm(false, stake);
            break;
        case blackjack::DoubleUpOutcome::Lost:
            showResult(int(blackjack::BlackjackResultCode::DoubleUpLost), stake);
            break;
    }
}
