// The scene after every repayment day: a success or failure picture above a message box
// whose lines (by the outcome in "hensai_result") come one per tap, typed out. A failure
// shakes the box with each line and, unless the game is over, shows the wife crying and
// leaving and starts 300 s of forced work. When the lines are over it goes to the game-over
// or ending story, to the moving-house talk and the life-level choice after a money payment
// below level 10, or back to the room. It uploads the repayment history once.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "platform/AdmobDelegate.h"
#include "repayment/HensaiResultRules.h"
#include "state/TextTable.h"

class HensaiResultScene : public engine::Layer, public AdmobDelegate {
public:
    static engine::Scene* createScene();
    static HensaiResultScene* create();
    bool init() override;

    void showNextMessage();
    // The answer of the life-level choice: true after a move up, false after a skip.
    void upgradeEnd(bool movedUp);
    void sendHistory();
    void dissmissInterstitial() override;

    int getResultType() const { return resultType; }
    int getLineCount() const { return lineCount; }
    bool isBusy() const { return busy; }
    bool isGameOver() const { return gameOver; }
    size_t pendingLineCount() const { return pendingLines.size(); }

    static constexpr int kBackgroundTag = 1;
    static constexpr int kBoxTag = 2;
    static constexpr int kLineTag = 3;
    static constexpr int kWifeTag = 4;
    static constexpr int kUpgradeTag = 5;
    static constexpr int kPictureZ = 1;
    static constexpr int kWifeZ = 2;
    static constexpr int kBoxZ = 3;
    static constexpr int kUpgradeZ = 4;
    static constexpr int kLineZ = 5;
    static constexpr float kTapLockSeconds = 0.75f;   // taps ignored after a line appears
    static constexpr float kTypeInterval = 0.05f;     // seconds per typed character
    static constexpr float kForcedWorkSeconds = 300;  // the wife's forced work
    static constexpr int kCryingLine = 3;             // the wife cries with this line
    static constexpr int kLeavingLine = 4;            // and leaves with this one

private:
    void changeScene(float);
    void addNodes(engine::Node* background);
    void shakeBox(engine::Node* box);
    void showWifeCrying(engine::Node* background);
    void sendWifeAway(engine::Node* background);
    void showLine(engine::Node* background, engine::Node* box, const std::string& line);
    void endOfLines(engine::Node* background);
    void queueMovingTalk(engine::Node* box);
    void showUpgradeChoice(engine::Node* background);
    void leaveFor(const HensaiResultRules::Exit& exit, engine::Node* background);

    int resultType = 0;  // HensaiResultType read at init
    int paidAmount = 0;  // yen, read at init; only the upload uses it
    int lineCount = 0;   // lines shown so far (1 while the first shows)
    int startLevel = 0;  // life level when init ran
    HensaiResultRules::MovingTalkTable movingTalk;
    engine::Vec2 boxHome;           // where the message box rests; each shake starts here
    bool movingTalkQueued = false;  // the talk's two opening lines are queued
    bool gameOver = false;          // the failure took the level to 0 or below
    bool upgradeAnswered = false;   // the life-level choice answered
    bool movedUp = false;           // the player moved up in the choice
    bool busy = false;              // taps are ignored
    bool historySent = false;       // the upload went out
    std::vector<std::string> pendingLines;  // lines still to show, front first
    std::vector<std::string> sheets;        // the two sheets loaded here
    TextTable texts;                        // "hensairesulttext"
};
