// A hostess's table in the cabaret club: entering spends one action of the week; the
// father sits down, she walks in, greets him and says an idle line every 5 s; her
// satisfaction level and gauge stand at the bottom with the goods button, and the return
// button leads back to the entrance. The gifts and what follows them build on this class:
//   KyabaGift.cpp    the goods menu, the confirmation, the gift and its cut-in
//   KyabaUpload.cpp  the signed report of a gift to the game server
//   KyabaThanks.cpp  her thanks, the item-won popup and its share
//   KyabaQuiz.cpp    the quiz that may turn a favourite's gift into double points
#pragma once

#include <string>
#include <vector>

#include "club/GiftRecord.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/Menu.h"
#include "platform/AdmobDelegate.h"
#include "platform/ShareDelegate.h"
#include "state/TextTable.h"

class KyabaData;
class KyabaQuestion;

// The tags by which the table finds its nodes again.
namespace FloorNodeTag {
inline constexpr int kBackground = 1;  // on the scene
inline constexpr int kPopup = 2;  // popup layer on the background; the thanks blocker on the scene
inline constexpr int kPanel = 3;  // the sliding panel inside a popup or confirmation layer
inline constexpr int kTitleBar = 4;  // on the background; her name label is its child kTitleName
inline constexpr int kTitleName = 1;
inline constexpr int kStatusBar = 5;  // on the scene
inline constexpr int kAvatar = 6;
inline constexpr int kHostess = 7;
inline constexpr int kGaugeFrame = 8;
inline constexpr int kGaugeBar = 9;  // in the gauge frame
inline constexpr int kBubble = 10;
inline constexpr int kLevelLabel = 11;
inline constexpr int kArrow = 16;
inline constexpr int kReturnMenu = 17;
inline constexpr int kConfirm = 19;    // a gift's confirmation layer, on the background
inline constexpr int kQuizBanner = 3;  // in the quiz's popup layer
inline constexpr int kQuizPanel = 20;  // the rule panel, later the question panel
inline constexpr int kQuizAnswers = 21;
inline constexpr int kQuizCutIn = 22;
}  // namespace FloorNodeTag

class KyabaFloorScene : public engine::Layer,
                        public engine::EditBoxDelegate,
                        public ShareDelegate,
                        public AdmobDelegate {
public:
    // Draw orders on the background (the status bar's is on the scene).
    static constexpr int kStatusBarZ = 11;
    static constexpr int kAvatarZ = 1;
    static constexpr int kHostessZ = 2;
    static constexpr int kTableZ = 3;
    static constexpr int kBottomPanelZ = 4;
    static constexpr int kReturnMenuZ = 4;
    static constexpr int kGaugeZ = 5;
    static constexpr int kTitleBarZ = 6;
    static constexpr int kBubbleZ = 7;
    static constexpr int kGoodsMenuZ = 9;
    static constexpr int kArrowZ = 9;
    static constexpr int kPopupZ = 13;  // popup layers and tutorial windows
    static constexpr int kConfirmZ = 14;
    static constexpr int kBlockerZ = 13;   // the thanks phase's blocker, on the scene
    static constexpr int kEffectZ = 13;    // the hearts' burst, on the scene
    static constexpr int kInfoPanelZ = 3;  // the item-won panel in its popup layer
    static constexpr int kThanksArrowZ = 6;
    static constexpr int kQuizCutInZ = 10;

    static constexpr float kFloorDelaySeconds = 1.0f;  // from the build to the walk-in
    static constexpr float kTitleHideSeconds = 3.0f;
    static constexpr float kTutorialDelaySeconds = 4.0f;
    static constexpr float kArrowDelaySeconds = 6.0f;
    static constexpr float kWalkInSeconds = 2.0f;
    static constexpr float kTalkSeconds = 5.0f;
    static constexpr float kBubbleSeconds = 3.0f;
    static constexpr float kAvatarFrameSeconds =
        1.0f;  // each of the two frames, then a rest as long
    static constexpr float kHeartRiseSeconds = 0.75f;
    static constexpr float kHeartPulseSeconds = 0.5f;
    static constexpr float kLeaveFadeSeconds = 2.5f;
    // The gift menu and its cut-in.
    static constexpr float kGoodsTutorialSeconds = 0.5f;
    static constexpr float kCutInHoldSeconds = 1.5f;  // her picture in, before she leaves
    static constexpr float kCutInOutSeconds = 0.25f;
    static constexpr float kCutInEndSeconds = 0.2f;  // after she left
    // The thanks phase's endings.
    static constexpr float kItemWonCommentSeconds = 2.0f;
    static constexpr float kItemWonPopupSeconds = 2.5f;  // after the comment
    static constexpr float kThanksTutorialSeconds = 1.5f;
    static constexpr float kThanksTalkSeconds = 1.0f;
    static constexpr int kThanksHearts = 3;  // n of kyabaHeartAction: four hearts
    // The quiz.
    static constexpr float kBannerHoldSeconds = 0.75f;
    static constexpr float kQuizTutorialSeconds = 0.75f;
    static constexpr float kAnswersDelaySeconds = 0.5f;
    static constexpr float kResultShowSeconds = 0.75f;
    static constexpr float kResultHoldSeconds = 1.5f;
    static constexpr int kQuizThanksLevel = -1;
    static constexpr int kRightCutIn = 7;  // the result cut-ins' pictures
    static constexpr int kWrongCutIn = 6;
    static constexpr int kQuizBannerCutIn = 8;
    // The entrance hands the hostess over under this key; the table resets it.
    static constexpr const char* kHostessKey = "kyaba_no";

    static engine::Scene* createScene();
    static KyabaFloorScene* create();
    ~KyabaFloorScene() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;

    void showFloor(float dt);
    void talkKayabaTimer(float dt);
    void showFukidashi(const std::string& text);
    void updateMitsugiLabel();
    // n + 1 hearts rise over her, one after another.
    void kyabaHeartAction(int n);
    // The gift menu of the club's goods (at most nine); in tutorial mode only her second
    // favourite answers.
    void showGoodsMenu(int level);
    // The goods, its price and the question whether to give it (OK only when money is short).
    void confirmGoodsPresent(int goodsNo);
    // Whether a quiz follows a favourite's gift: read before its points are added.
    bool checkQuestion();
    // Adds the points to her satisfaction and refreshes the gauge; the levels gained.
    int updateMitsugiData(int points);
    // Reports a gift to the game server; the reply is only logged.
    void sendMitsuguScore(int level, int gno, int score);
    // Her thanks: a screenshot, a line, hearts, then the item-won popup, tutorial 27 or talk.
    void showThanks(int thanksLevel, int levelsGained, const std::string& comment);
    void showInfoPopup(const std::string& text);
    void changeScene(float dt);
    // The quiz: banner, rules, question; the gift's points travel through it.
    void showQuestionBanner(int points);
    void readyQuestion(int points);
    void startQuestion(int points);

    // Sharing from the club earns nothing; no interstitial is waited for here.
    void shareOK() override;
    void shareCancel() override;
    void dissmissInterstitial() override;

    KyabaData* getKyabaData() const { return kyabaData; }
    int getClubLevel() const { return clubLevel; }
    KyabaQuestion* getKyabaQuestion() const { return kyabaQuestion; }

private:
    engine::Node* background() const { return getChildByTag(FloorNodeTag::kBackground); }
    // Title bar with her name under the status bar; its centre.
    engine::Vec2 addTitleBar(engine::Node* background, engine::Node* statusBar);
    void addSatisfaction(engine::Node* background);
    void addButtons(engine::Node* background, engine::Vec2 titleBar);
    void greet();
    std::string manzokuLevelText() const;
    void leave();
    void startTalk();  // the idle talk every 5 s
    void stopTalk();
    engine::Node* popupLayer() const;
    // The gift step of the yes button.
    void giveGoods(engine::Ref* yes, int goodsNo);
    void closeConfirmation();
    void showCutIn(int thanksLevel, int levelsGained);
    void addHeartBurst();
    void showItemWon(int levelsGained);
    void showThanksTutorial();
    void decorateInfoPopup(engine::Node* dimmer, engine::Node* panel);
    void share();
    void answer(engine::MenuItem* pressed, bool right, int points);
    // The quiz's outcome: the gift's points become these (twice them, or none), whatever of
    // them the gift counted already; the levels they gained in all.
    int settleQuiz(int points);
    void endQuiz(bool right, int levelsGained);

    int clubLevel = 0;                       // the hostess's club, 1 to 3
    KyabaData* kyabaData = nullptr;          // owned; null without a record
    KyabaQuestion* kyabaQuestion = nullptr;  // owned; the quiz being played
    std::vector<std::string> spriteSheets;   // loaded for the table, unloaded on leaving
    TextTable texts;                         // "kyabafloortext"
    bool leaving_ = false;                   // the return button was pressed
    GiftRecord::Counted quizCounted_;        // what the gift under the quiz counted
};
