// The table's gifts: the goods menu, the confirmation, the gift itself (money, flags and
// points saved together), the favourites' cut-in, and how points become levels and items.
#include <algorithm>

#include "club/ClubParts.h"
#include "club/ClubTexts.h"
#include "club/GiftRecord.h"
#include "club/GiftRules.h"
#include "club/KyabaFloorScene.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "state/KyabaData.h"
#include "state/KyabaGoodsData.h"
#include "state/KyabaQuestion.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/ModalLayer.h"
#include "ui/PopupPanel.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

// Turns a tap on a goods button into a gift and the scenes that follow it. The goods number
// travels from the menu through the confirmation to giveGoods, and the goods record is looked up
// afresh and released at both later steps. Money, flags and points are saved in one transaction
// before anything is shown, so the quiz or the cut-in only carries results onward. Layers are
// found again by their tags on the background: the confirmation opens above the menu, and both are
// gone before the cut-in adds its own layer.
constexpr const char* kMenuPanel = "kyaba_menu.png";
// Must stay within kGoodsPerRow times the three entries of rowY in showGoodsMenu; a tenth item
// would read rowY[3].
constexpr size_t kGoodsShown = 9;
constexpr size_t kGoodsPerRow = 3;
constexpr float kGoodsPadding = 5;
constexpr float kRowInset = 20;      // the outer rows, towards the middle
constexpr float kMenuTitleDrop = 4;  // title label heights below the panel's top
constexpr float kTextSize = 16;
constexpr float kConfirmWidthScale = 1.1f;
constexpr float kConfirmHeightScale = 1.3f;
constexpr float kConfirmNameGap = 10;
constexpr float kConfirmGap = 10;
constexpr float kYesNoPadding = 20;
constexpr const char* kCutInSound = "kyaba_cutin.mp3";
constexpr const char* kHeartBurst = "kyaba.plist";
constexpr const char* kGoodsTutorial = "tutorial26";
constexpr int kNoButton = -1;  // no button has it: only "no restriction" lets it react

std::string goodsFrame(int goodsNo) {
    return Util::formatText("kyaba_goods_%d.png", goodsNo);
}

// Prefers the stretchable sprite and falls back to an ordinary picture of the same file, because
// showGoodsMenu measures and fills the panel straight away.
Node* menuPanel() {
    if (NineSliceSprite* panel = NineSliceSprite::create(kMenuPanel)) return panel;
    return ClubParts::picture(kMenuPanel);
}

}  // namespace

void KyabaFloorScene::showGoodsMenu(int level) {
    Node* bg = background();
    ModalLayer* dimmer = bg ? PopupPanel::addDimmer(bg, kPopupZ, FloorNodeTag::kPopup) : nullptr;
    if (!dimmer) return;
    const Size area = dimmer->getContentSize();
    Node* panel = menuPanel();
    panel->setAnchorPoint({0.5f, 0.5f});
    dimmer->addChild(panel, 1, FloorNodeTag::kPanel);
    PopupSlide::slideIn(panel, area.width / 2, area.height / 2, area.height);
    const Size p = panel->getContentSize();

    Label* title = ClubParts::label(texts.get(FloorTextKey::kGoodsTitle), kTextSize,
                                    BarParts::kBlack, 0, TextHAlignment::CENTER);
    title->setPosition(p.width / 2, p.height - kMenuTitleDrop * title->getContentSize().height);
    panel->addChild(title);

    // Read once per opening: the buttons below keep the mode they were built with, even if the
    // stored value changes while the menu is open.
    const bool tutorial = Util::getUserDefaultInt(kGoodsTutorial) == 0;
    if (tutorial) {
        // The delay runs on the scene, so the background is looked up again when it ends. The
        // arrow removed then is the one on the background; the arrow of the favourite goods has
        // the same tag but hangs on its button.
        runAction(
            Sequence::create(DelayTime::create(kGoodsTutorialSeconds), CallFunc::create([this] {
                                 Node* table = background();
                                 if (!table) return;
                                 table->removeChildByTag(FloorNodeTag::kArrow, true);
                                 ClubParts::addTutorial(table, kGoodsTutorial, kPopupZ);
                             })));
    }

    std::vector<KyabaGoodsData*> goods = Util::getKyabaGoodsDataArray(level);
    // Row centres from top to bottom. On a panel 400 high they are 280, 200 and 120: a quarter of
    // the height from the middle, less the inset.
    const float rowY[] = {p.height / 2 + p.height / 4 - kRowInset, p.height / 2,
                          p.height / 2 - p.height / 4 + kRowInset};
    const int second = kyabaData->getLike2ndNo();
    Menu* row = nullptr;
    for (size_t i = 0; i < goods.size(); ++i) {
        const int goodsNo = goods[i]->getNo();
        // The list hands over a reference to each record. It is released before the limit check so
        // that goods beyond the ninth are released too, and after the number was read.
        goods[i]->release();
        if (i >= kGoodsShown) continue;
        // Items 0, 3 and 6 each open a new row, which takes rowY[0], rowY[1] and rowY[2].
        if (i % kGoodsPerRow == 0) {
            row = Menu::create();
            row->setPosition(p.width / 2, rowY[i / kGoodsPerRow]);
            panel->addChild(row);
        }
        const bool active = !tutorial || goodsNo == second;
        MenuItemSprite* item =
            ClubParts::button(goodsFrame(goodsNo), [this, goodsNo, active](Ref*) {
                if (!active) return;  // a tutorial's silent goods
                BarParts::playPressSound();
                confirmGoodsPresent(goodsNo);
            });
        if (!active) {
            // Only the look changes: the button still receives the tap, and its callback ignores
            // it.
            item->getNormalImage()->setColor(TintedButton::kPressedTint);
        } else if (tutorial) {
            const Size own = item->getContentSize();
            // The arrow's height is known only once it exists, so it is moved afterwards. On a
            // button 60 high an arrow 20 high gets its centre at 70 and stands on the button's top
            // edge.
            if (Sprite* arrow = ClubParts::addBlinkingArrow(item, {own.width / 2, own.height}, 0,
                                                            FloorNodeTag::kArrow, 0, 180))
                arrow->setPositionY(own.height + arrow->getContentSize().height / 2);
        }
        row->addChild(item);
        // Aligning again after every item keeps a last row of one or two goods centred as well.
        row->alignItemsHorizontallyWithPadding(kGoodsPadding);
    }

    ClubParts::addClosingButton(dimmer, panel);
}

void KyabaFloorScene::confirmGoodsPresent(int goodsNo) {
    Node* bg = background();
    // The goods are looked up only when there is a background, so the early return never leaves a
    // record unreleased.
    KyabaGoodsData* goods = bg ? Util::getKyabaGoodsData(goodsNo) : nullptr;
    if (!goods) return;
    const std::string name = goods->getName();
    const int price = goods->getPrice();
    goods->release();
    ModalLayer* dimmer = PopupPanel::addDimmer(bg, kConfirmZ, FloorNodeTag::kConfirm);
    if (!dimmer) return;
    // The goods menu stays open beneath with its own layer, so this one only has to catch touches
    // and adds no second shade.
    dimmer->setBackgroundOpacity(0);
    Node* panel = PopupPanel::slideIn(dimmer, kConfirmWidthScale, kConfirmHeightScale, 1,
                                      FloorNodeTag::kPanel);
    const Size p = panel->getContentSize();

    Label* nameLabel =
        ClubParts::label(name, kTextSize, BarParts::kBlue, 0, TextHAlignment::CENTER);
    nameLabel->setPosition(p.width / 2,
                           p.height - nameLabel->getContentSize().height - kConfirmNameGap);
    panel->addChild(nameLabel);
    Sprite* picture = ClubParts::frame(goodsFrame(goodsNo));
    // Puts the picture's lower edge on the panel's middle; the price and the question are stacked
    // downward from there.
    picture->setPosition(p.width / 2, p.height / 2 + picture->getContentSize().height / 2);
    panel->addChild(picture);
    float bottom =
        PopupPanel::addBelow(panel,
                             ClubParts::label("¥" + Util::formatNumber(price), kTextSize,
                                              BarParts::kBlue, 0, TextHAlignment::CENTER),
                             p.width / 2, p.height / 2 - kConfirmGap);

    // Money equal to the price is enough: with 500 in hand, goods for 500 can be given and goods
    // for 501 cannot. The result picks both the text and the buttons.
    const bool short_ = Util::getMoney() < price;
    const int question = short_ ? FloorTextKey::kMoneyShort : FloorTextKey::kGiveQuestion;
    bottom = PopupPanel::addBelow(panel,
                                  ClubParts::label(texts.get(question), kTextSize, BarParts::kBlack,
                                                   0, TextHAlignment::CENTER),
                                  p.width / 2, bottom - kConfirmGap);

    // The menu is disabled before the slide starts, so a second tap cannot close the same layer
    // twice.
    const auto close = [this](Ref* sender) {
        BarParts::playPressSound();
        ClubParts::disableMenuOf(sender);
        closeConfirmation();
    };
    Menu* buttons = nullptr;
    if (short_) {
        buttons = Menu::create(ClubParts::button("button4.png", close));
    } else {
        // This button neither plays the sound nor disables its menu here, since giveGoods does
        // both.
        MenuItemSprite* yes = ClubParts::button(
            "button1.png", [this, goodsNo](Ref* sender) { giveGoods(sender, goodsNo); });
        buttons = Menu::create(yes, ClubParts::button("button2.png", close));
        buttons->alignItemsHorizontallyWithPadding(kYesNoPadding);
    }
    // Both branches put at least one button in the menu, so front() is valid. A button 40 high is
    // centred at 40, which leaves 20 below it.
    const float buttonHeight = buttons->getChildren().front()->getContentSize().height;
    buttons->setPosition(p.width / 2, buttonHeight);
    panel->addChild(buttons);
}

// Can be called in any state: without a confirmation nothing happens, a layer without its panel
// goes at once, and otherwise the panel slides out first. The goods menu is left open, so after a
// refusal or a failed gift other goods can be chosen.
void KyabaFloorScene::closeConfirmation() {
    Node* bg = background();
    Node* dimmer = bg ? bg->getChildByTag(FloorNodeTag::kConfirm) : nullptr;
    Node* panel = dimmer ? dimmer->getChildByTag(FloorNodeTag::kPanel) : nullptr;
    if (!panel) {
        if (dimmer) dimmer->removeFromParentAndCleanup(true);
        return;
    }
    ClubParts::slideOutAndRemove(dimmer, panel);
}

void KyabaFloorScene::giveGoods(Ref* yes, int goodsNo) {
    // Comes before the purchase so that a quick second tap cannot pay for the goods twice.
    ClubParts::disableMenuOf(yes);
    BarParts::playPressSound();
    KyabaGoodsData* goods = Util::getKyabaGoodsData(goodsNo);
    if (!goods) {
        closeConfirmation();
        return;
    }
    const int price = goods->getPrice();
    goods->release();
    const int kyabaNo = kyabaData->getNo();
    const GiftRules::GiftPoints gift = GiftRules::giftPoints(
        goodsNo, {kyabaData->getLike1stNo(), kyabaData->getLike2ndNo(), kyabaData->getLike3rdNo()},
        gameRandom());
    // Has to be settled before the transaction, because giving changes the level and rate that
    // checkQuestion reads. Goods that are no favourite skip the call and its random draw.
    const bool quiz = GiftRules::isFavourite(gift.thanksLevel) && checkQuestion();
    GiftRecord::Counted counted;
    // Two things can fail: give may refuse the gift, which leaves this false, or the transaction
    // may not go through. Only when both succeed does the table react.
    bool given = false;
    // The money is checked again: it may have fallen since the confirmation opened. Every
    // button may react again; lifting no restriction spares the store's flush.
    if (!Util::transaction([&] {
            given =
                GiftRecord::give({kyabaNo, kyabaData->getItemNo(), price, gift.points}, counted);
            if (given && !Util::isOnlyButton(kNoButton)) Util::setOnlyButton(0);
        }) ||
        !given) {
        log("gift of goods %d not given: money %d, price %d", goodsNo, Util::getMoney(), price);
        closeConfirmation();
        return;
    }
    // From here on the gift is saved. Without this the idle line would appear every 5 s during the
    // quiz or the cut-in; the failed paths above leave the talk running.
    stopTalk();
    // Reports the price rather than the points, and only after the gift was saved. It is sent
    // before the quiz, so the answer does not alter the report.
    sendMitsuguScore(kyabaData->getLevel(), kyabaNo, price);
    if (quiz) {
        quizCounted_ = counted;  // the answer doubles them or takes them back
        showQuestionBanner(gift.points);
        return;
    }
    const int levelsGained = counted.levelsGained;
    updateMitsugiLabel();
    Node* bg = background();
    if (!bg) return;
    // The goods menu vanishes at once while the confirmation above it slides out.
    bg->removeChildByTag(FloorNodeTag::kPopup, true);
    Node* dimmer = bg->getChildByTag(FloorNodeTag::kConfirm);
    Node* panel = dimmer ? dimmer->getChildByTag(FloorNodeTag::kPanel) : nullptr;
    const int thanks = gift.thanksLevel;
    if (!panel) {
        showCutIn(thanks, levelsGained);
        return;
    }
    // The cut-in waits for the end of the slide and then removes the confirmation layer itself.
    PopupSlide::slideOut(panel, dimmer->getContentSize().height,
                         [this, thanks, levelsGained] { showCutIn(thanks, levelsGained); });
}

// Makes a random draw, so two calls can differ; giveGoods calls it once per gift and keeps the
// answer.
bool KyabaFloorScene::checkQuestion() {
    const int kyabaNo = kyabaData->getNo();
    if (!GiftRules::asksQuestion(Util::getKyabaManzokuLevel(kyabaNo),
                                 Util::getKyabaManzokuRate(kyabaNo), gameRandom()))
        return false;
    // A hostess without a question is never asked: her gift counts at once.
    KyabaQuestion* question = Util::getKyabaQuestion(kyabaNo);
    if (!question) return false;
    // Only the existence of a question matters here, so the record is let go at once.
    question->release();
    return true;
}

int KyabaFloorScene::updateMitsugiData(int points) {
    int levelsGained = 0;
    if (!Util::transaction([&] {
            levelsGained = GiftRecord::addPoints(kyabaData->getNo(), kyabaData->getItemNo(), points)
                               .levelsGained;
        })) {
        log("satisfaction points %d not saved", points);
        // The count may have been set inside the transaction before it failed, and levels that
        // were not saved must not be celebrated.
        levelsGained = 0;
    }
    updateMitsugiLabel();
    return levelsGained;
}

void KyabaFloorScene::addHeartBurst() {
    Node* bg = background();
    ParticleSystem* burst = bg ? ParticleSystem::create(kHeartBurst) : nullptr;
    if (!burst) return;
    burst->setAutoRemoveOnFinish(true);
    // The burst hangs on the scene, so the middle of the background's right edge goes through
    // world coordinates. On a background of 320 by 480 that is the point (320, 240).
    const Vec2 edge = convertToNodeSpace(
        bg->convertToWorldSpace({bg->getContentSize().width, bg->getContentSize().height / 2}));
    burst->setPosition(edge);
    addChild(burst, kEffectZ);
}

// With a background present, each path ends in exactly one showThanks: at once for goods that are
// no favourite or when no layer can be added, otherwise after her picture has left.
void KyabaFloorScene::showCutIn(int thanksLevel, int levelsGained) {
    Node* bg = background();
    if (!bg) return;
    // Clears the old layers first, so that the popup tag belongs to the cut-in's layer alone.
    for (int tag : {FloorNodeTag::kPopup, FloorNodeTag::kConfirm, FloorNodeTag::kArrow})
        bg->removeChildByTag(tag, true);
    if (!GiftRules::isFavourite(thanksLevel)) {
        showThanks(thanksLevel, levelsGained, "");
        return;
    }
    ModalLayer* dimmer = PopupPanel::addDimmer(bg, kPopupZ, FloorNodeTag::kPopup);
    if (!dimmer) {
        showThanks(thanksLevel, levelsGained, "");
        return;
    }
    const Size area = dimmer->getContentSize();
    Sprite* picture = ClubParts::picture(Util::formatText("kyaba_cutin%d.png", thanksLevel));
    picture->setPosition(area.width / 2, area.height / 2);
    dimmer->addChild(picture);
    const Size p = picture->getContentSize();
    Sprite* her = ClubParts::picture(
        Util::formatText("kyaba%d_cutin%d.png", kyabaData->getNo(), thanksLevel));
    const Size own = her->getContentSize();
    // She starts beyond the right edge. With a picture 320 wide and her own 200 wide, her centre
    // goes from 520 to 100, where her left edge meets the picture's, and later to -200, fully
    // outside.
    her->setPosition(p.width + own.width, own.height / 2);
    picture->addChild(her, 2);

    Audio::getInstance()->pauseMusic();
    if (Util::isSE()) Audio::getInstance()->playEffect(kCutInSound);
    addHeartBurst();

    // An empty step, so that the sequence below has the same shape for every favourite; only the
    // best one replaces it.
    FiniteTimeAction* arrive = CallFunc::create([] {});
    if (thanksLevel == GiftRules::kBestThanks) {
        arrive = CallFunc::create([picture, p] {
            Sprite* botan = ClubParts::picture("kyaba_cutin_botan.png");
            const Size b = botan->getContentSize();
            botan->setPosition(p.width - b.width / 2, b.height / 2);
            picture->addChild(botan, 1);
            ClubParts::growIn(botan);
        });
    }
    her->runAction(Sequence::create(
        EaseBackInOut::create(
            MoveTo::create(PopupSlide::kSeconds, {own.width / 2, own.height / 2})),
        arrive, DelayTime::create(kCutInHoldSeconds),
        EaseBackInOut::create(MoveTo::create(kCutInOutSeconds, {-own.width, own.height / 2})),
        DelayTime::create(kCutInEndSeconds),
        CallFunc::create([this, dimmer, thanksLevel, levelsGained] {
            // The music was paused whatever the setting, but it resumes only if music is switched
            // on.
            if (Util::isBGM()) Audio::getInstance()->resumeMusic();
            dimmer->removeFromParentAndCleanup(true);
            showThanks(thanksLevel, levelsGained, "");
        })));
}
