// Her quiz after a favourite's gift: a banner, the rule panel, her question with three
// answers; a right one doubles the gift's points and brings her thanks, a wrong one leaves
// none of them (the gift counted them undoubled, so a kill before the answer loses nothing).
#include "club/ClubFloors.h"
#include "club/ClubParts.h"
#include "club/GiftRecord.h"
#include "club/GiftRules.h"
#include "club/KyabaFloorScene.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "state/KyabaData.h"
#include "state/KyabaQuestion.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/ModalLayer.h"
#include "ui/PopupPanel.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr const char* kBannerSound = "jyaan2.mp3";
constexpr const char* kQuizMusic = "prize.mp3";
constexpr const char* kRightSound = "kyaba_cutin.mp3";
constexpr const char* kWrongSound = "gameover.mp3";
constexpr const char* kQuizTutorial = "tutorial38";
constexpr const char* kRuleLine = "クイズに正解すると今回のみつぎポイントが2倍に！！";
constexpr const char* kRuleWarning = "(不正解の場合は、今回のみつぎポイントは0です)";
constexpr float kTextSize = 16;
constexpr float kRuleInset = 10;         // the rule lines' left edge in the panel
constexpr float kRuleGap = 7;            // above, between and below the lines
constexpr float kRuleButtonRise = 1.5f;  // the button's height divided by this, above the bottom
constexpr float kQuestionInset = 10;
constexpr float kPictureInset = 5;  // her picture from the panel's right edge
constexpr float kPictureRise = 2;
constexpr float kAnswersRiseShare = 0.1f;  // of the popup layer's height, above its middle
constexpr float kAnswerPadding = 10;

// Tests the sound-effect setting here, so callers can name a sound without checking it themselves.
void playEffect(const char* name) {
    if (Util::isSE()) Audio::getInstance()->playEffect(name);
}

// The banner, rules, answers and cut-in all go under this one tagged layer, which lets endQuiz
// clear the whole quiz by removing a single child.
ModalLayer* addQuizLayer(Node* bg) {
    return PopupPanel::addDimmer(bg, KyabaFloorScene::kPopupZ, FloorNodeTag::kPopup);
}

// An answer's picture: the bar with the text at its centre, tinted when pressed.
Node* answerImage(const std::string& text, bool pressed) {
    Sprite* bar = ClubParts::frame("baitobar.png");
    if (pressed) bar->setColor(TintedButton::kPressedTint);
    Label* label = ClubParts::label(text, kTextSize, BarParts::kBlack, 0, TextHAlignment::CENTER);
    label->setPosition(bar->getContentSize().width / 2, bar->getContentSize().height / 2);
    bar->addChild(label);
    return bar;
}

}  // namespace

void KyabaFloorScene::showQuestionBanner(int points) {
    Util::setBackgroundMusic("");
    playEffect(kBannerSound);
    Node* bg = background();
    if (!bg) return;
    bg->removeChildByTag(FloorNodeTag::kPopup, true);
    bg->removeChildByTag(FloorNodeTag::kConfirm, true);
    ModalLayer* dimmer = addQuizLayer(bg);
    if (!dimmer) return;
    const Size area = dimmer->getContentSize();
    Sprite* banner = ClubParts::picture(Util::formatText("kyaba_cutin%d.png", kQuizBannerCutIn));
    dimmer->addChild(banner, 1, FloorNodeTag::kQuizBanner);
    PopupSlide::slideIn(banner, area.width / 2, area.height / 2, area.height);
    // Runs beside the slide-in, so the first delay covers that slide plus the hold time. The
    // banner then leaves upwards: in a layer 480 high, a banner 200 high moves to 680, which puts
    // its lower edge at 580, above the top. The rules follow once it has gone.
    banner->runAction(Sequence::create(
        DelayTime::create(PopupSlide::kSeconds + kBannerHoldSeconds),
        EaseBackInOut::create(MoveTo::create(
            PopupSlide::kSeconds, {area.width / 2, area.height + banner->getContentSize().height})),
        CallFunc::create([this, points] { readyQuestion(points); })));
}

void KyabaFloorScene::readyQuestion(int points) {
    if (Util::isBGM()) Util::setBackgroundMusic(kQuizMusic);
    Node* bg = background();
    if (!bg) return;
    // The banner's layer is reused; a new one is added if it has gone in the meantime.
    Node* dimmer = popupLayer();
    if (!dimmer) dimmer = addQuizLayer(bg);
    if (!dimmer) return;
    if (Util::getUserDefaultInt(kQuizTutorial) == 0) {
        ClubParts::addTutorial(bg, kQuizTutorial, kPopupZ, kQuizTutorialSeconds);
        Util::setUserDefaultInt(kQuizTutorial, 1);
    }

    Node* panel = NineSliceSprite::createWithSpriteFrameName("ending_pop.png");
    if (!panel) panel = ClubParts::frame("ending_pop.png");
    panel->setAnchorPoint({0.5f, 0.5f});
    const Size area = dimmer->getContentSize();
    const Size p = panel->getContentSize();
    // The centre lies a full panel height below the layer's middle, leaving the space above for
    // the answers. With a layer 480 high and a panel 120 high, the centre is at 120 and the panel
    // spans 60 to 180.
    panel->setPosition(Director::getInstance()->getVisibleSize().width / 2,
                       area.height / 2 - p.height);
    dimmer->addChild(panel, 1, FloorNodeTag::kQuizPanel);

    const float width = std::max(0.0f, p.width - kRuleInset);
    Label* rule = ClubParts::label(kRuleLine, kTextSize, BarParts::kBlack, width);
    const Size r = rule->getContentSize();
    rule->setPosition(kRuleInset + r.width / 2, p.height - r.height / 2 - kRuleGap);
    panel->addChild(rule);
    Label* warning = ClubParts::label(kRuleWarning, kTextSize, BarParts::kRed, width);
    const Size w = warning->getContentSize();
    warning->setPosition(kRuleInset + w.width / 2,
                         rule->getPositionY() - r.height / 2 - kRuleGap - w.height / 2);
    panel->addChild(warning);

    MenuItemSprite* start = ClubParts::button("button3.png", [this, points](Ref* sender) {
        BarParts::playPressSound();
        ClubParts::disableMenuOf(sender);
        startQuestion(points);
    });
    panel->addChild(
        ClubParts::menuOf(start, {p.width / 2, start->getContentSize().height / kRuleButtonRise}));
}

void KyabaFloorScene::startQuestion(int points) {
    Node* dimmer = popupLayer();
    Node* panel = dimmer ? dimmer->getChildByTag(FloorNodeTag::kQuizPanel) : nullptr;
    if (!panel) return;
    panel->removeAllChildren();
    // The scene keeps its reference to the question after the quiz has been answered, because
    // endQuiz still reads the messages from it. The old one is released before the pointer is
    // overwritten.
    if (kyabaQuestion) kyabaQuestion->release();
    kyabaQuestion = Util::getKyabaQuestion(kyabaData->getNo());
    if (!kyabaQuestion) {  // her questions went missing: the gift counts as given
        log("kyaba %d has no question", kyabaData->getNo());
        // Settles with the undoubled points: if the gift counted 30 and points is 30, settleQuiz
        // changes nothing stored and hands back the levels already gained.
        endQuiz(true, settleQuiz(points));
        return;
    }
    const Size p = panel->getContentSize();
    Label* question = ClubParts::label(kyabaQuestion->getQuestion(), kTextSize, BarParts::kBlack);
    const Size q = question->getContentSize();
    question->setPosition(q.width / 2 + kQuestionInset, p.height - q.height / 2 - kQuestionInset);
    panel->addChild(question);
    Sprite* her = ClubParts::picture(Util::formatText("kyabajou%d_3.png", kyabaData->getNo()));
    const Size h = her->getContentSize();
    her->setPosition(p.width - h.width / 2 - kPictureInset, h.height / 2 + kPictureRise);
    panel->addChild(her);

    const std::vector<std::string> answers = kyabaQuestion->getSelect();
    const int answerNo = kyabaQuestion->getAnswerNo();
    Menu* menu = Menu::create();
    for (size_t i = 0; i < answers.size(); ++i) {
        // Decided while the menu is built and captured by the callback, so answer needn't look at
        // the question again. The index passed counts from 0.
        const bool right = GiftRules::isRightAnswer(answerNo, int(i), int(answers.size()));
        MenuItemSprite* item =
            MenuItemSprite::create(answerImage(answers[i], false), answerImage(answers[i], true));
        item->setCallback([this, item, right, points](Ref*) { answer(item, right, points); });
        menu->addChild(item);
    }
    menu->alignItemsVerticallyWithPadding(kAnswerPadding);
    const Size area = dimmer->getContentSize();
    menu->setPosition(area.width / 2, area.height / 2 + area.height * kAnswersRiseShare);
    // Hidden until the delay has run, so the player sees the question before its answers.
    menu->setVisible(false);
    dimmer->addChild(menu, 1, FloorNodeTag::kQuizAnswers);
    menu->runAction(Sequence::create(DelayTime::create(kAnswersDelaySeconds), Show::create()));
}

void KyabaFloorScene::answer(MenuItem* pressed, bool right, int points) {
    BarParts::playPressSound();
    pressed->setEnabled(false);
    if (Node* menu = pressed->getParent()) {
        // This hides the pressed answer too, so it has to be shown again after the loop; it then
        // stays on screen alone.
        for (Node* item : menu->getChildren()) item->setVisible(false);
        if (auto* answers = dynamic_cast<Menu*>(menu)) answers->setEnabled(false);
    }
    pressed->setVisible(true);
    // Settled before the cut-in plays, so the result counts even if the layer has gone or the
    // animation is cut short. With a multiplier of 2, 30 points settle as 60; a wrong answer
    // settles as 0.
    const int levelsGained = settleQuiz(right ? points * GiftRules::kQuizMultiplier : 0);
    Node* dimmer = popupLayer();
    if (!dimmer) return;
    const int cutIn = right ? kRightCutIn : kWrongCutIn;
    const Size area = dimmer->getContentSize();
    Sprite* picture = ClubParts::picture(Util::formatText("kyaba_cutin%d.png", cutIn));
    picture->setPosition(area.width / 2, area.height / 2);
    picture->setVisible(false);
    dimmer->addChild(picture, kQuizCutInZ, FloorNodeTag::kQuizCutIn);
    const Size p = picture->getContentSize();
    Sprite* her =
        ClubParts::picture(Util::formatText("kyaba%d_cutin%d.png", kyabaData->getNo(), cutIn));
    const Size own = her->getContentSize();
    // She starts beyond the picture's right edge and, as its child, stays hidden with it. Both
    // sequences below wait kResultShowSeconds; the two delays must stay equal for her to slide in
    // as the picture appears.
    her->setPosition(p.width + own.width, own.height / 2);
    picture->addChild(her, 2);

    picture->runAction(Sequence::create(DelayTime::create(kResultShowSeconds), Show::create(),
                                        CallFunc::create([this, right] {
                                            Audio::getInstance()->pauseMusic();
                                            playEffect(right ? kRightSound : kWrongSound);
                                            if (right) addHeartBurst();
                                        })));
    // This longer sequence decides when the quiz ends: in, hold, out to the left, a last pause,
    // then endQuiz. The levels gained travel in the capture because settleQuiz has already cleared
    // its record.
    her->runAction(Sequence::create(
        DelayTime::create(kResultShowSeconds),
        EaseBackInOut::create(
            MoveTo::create(PopupSlide::kSeconds, {own.width / 2, own.height / 2})),
        DelayTime::create(kResultHoldSeconds),
        EaseBackInOut::create(MoveTo::create(kCutInOutSeconds, {-own.width, own.height / 2})),
        DelayTime::create(kCutInEndSeconds),
        CallFunc::create([this, right, levelsGained] { endQuiz(right, levelsGained); })));
}

// Moves the stored points from what the gift counted to what the quiz leaves. With 30 counted,
// settling at 60 adds the missing 30 and sums the levels of both steps; at 30 the points stay; at
// 0 the counted gift is taken back and no level gain is reported.
int KyabaFloorScene::settleQuiz(int points) {
    const GiftRecord::Counted counted = quizCounted_;
    quizCounted_ = {};
    if (points > counted.points)
        return counted.levelsGained + updateMitsugiData(points - counted.points);
    // A failed takeBack is logged and nothing more: the label is still refreshed and 0 levels are
    // returned.
    if (points < counted.points &&
        !GiftRecord::takeBack(kyabaData->getNo(), kyabaData->getItemNo(), counted))
        log("quiz points of kyaba %d not taken back", kyabaData->getNo());
    updateMitsugiLabel();
    return points < counted.points ? 0 : counted.levelsGained;
}

void KyabaFloorScene::endQuiz(bool right, int levelsGained) {
    Util::setBackgroundMusic(ClubFloors::music(clubLevel));
    // Needed because answer's cut-in paused the music; setting the floor's track comes first.
    if (Util::isBGM()) Audio::getInstance()->resumeMusic();
    if (Node* bg = background()) bg->removeChildByTag(FloorNodeTag::kPopup, true);
    // The right branch returns after the thanks, so the startTalk below belongs to a wrong answer.
    if (right) {
        showThanks(kQuizThanksLevel, levelsGained,
                   kyabaQuestion ? kyabaQuestion->getValidMessage() : "");
        return;
    }
    showFukidashi(kyabaQuestion ? kyabaQuestion->getInvalidMessage() : "");
    startTalk();
}
