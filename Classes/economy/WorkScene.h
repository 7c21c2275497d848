// The part-time work behind the navigation bar's work tab. Each build asks the server for
// the time; only when the device clock agrees within ten minutes does one panel follow:
// the forced work, else the running or finished shift, else the start panel. A shift runs
// on its stored end time, so it goes on while the player is elsewhere; taps on the wife
// take a second each, gold wings end it at once, and item 5 doubles the pay.
// The scene's own parts: this file's source (building, clock check, popups, time panel),
// WorkShift.cpp (the shift panels) and WorkForced.cpp (the forced work).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/EditBoxDelegate.h"
#include "state/TextTable.h"

namespace engine {
class HttpResponse;
class Label;
class Touch;
}  // namespace engine

class WorkScene : public engine::Layer, public engine::EditBoxDelegate {
public:
    ~WorkScene() override;
    static engine::Scene* createScene();
    static WorkScene* create();
    bool init() override;

    // --- Clock check, popups, remaining time ---------------------------------------
    void checkServerTime();
    void showPopup(const std::string& title, const std::string& text);
    std::string getRemainString(int seconds) const;

    // --- The shift -----------------------------------------------------------------
    void showWorkTimeSetting();
    void showWork();
    void updateWorkTime(float dt);
    void showConfirmQuickEnd();
    void showBuyWing();
    void showConfirmItemUse();
    void showWorkEnd();

    // --- Forced work ---------------------------------------------------------------
    void showForceWork();
    void updateForceWorkTime(float dt);

    bool isTimeCheckPending() const { return timeCheckPending; }
    const std::string& getErrorText() const { return errorText; }
    bool isItemUsed() const { return itemUsed; }
    const TextTable& getTexts() const { return texts; }

    static constexpr const char* kWorkTimerKey = "work_time";
    static constexpr const char* kForceWorkTimerKey = "force_work_time";
    static constexpr const char* kClockWaitKey = "clock_wait";
    static constexpr float kWorkTimerSeconds = 1.0f;
    static constexpr float kForceWorkTimerSeconds = 0.5f;
    static constexpr float kClockWaitSeconds = 0.25f;  // a held clock outcome looks again
    static constexpr float kSceneFadeSeconds = 2.5f;
    static constexpr int kStatusBarZ = 11;
    static constexpr int kNavigationBarZ = 10;
    static constexpr int kTitleBarZ = 6;
    static constexpr int kPopupZ = 12;
    static constexpr int kPanelZ = 1;
    static constexpr int kGoldWingAskZ = 13;
    static constexpr int kTutorialZ = 12;
    static constexpr int kBubbleZ = 12;
    static constexpr int kWifeZ = 1;
    static constexpr int kTimeBackingZ = 2;
    static constexpr int kTimeLabelZ = 7;
    static constexpr int kGaugeZ = 8;

private:
    enum class ClockOutcome { Passed, NoAnswer, ClockOff };

    // Clock check.
    void onClockReply(engine::HttpResponse* response);
    void holdClockOutcome(ClockOutcome outcome);
    void applyClockOutcome(ClockOutcome outcome);
    void showFirstPanel();

    // Popups: a dimmer (tag 7) with a "popup.png" panel (tag 8) that slides in from above.
    engine::Node* openPopup(engine::Node* parent, float widthFactor, float heightFactor);
    void closePopup(engine::Node* dimmer, std::function<void()> then = nullptr);
    void showTutorial(const std::string& name);

    // The time panel the shift and the forced work share; the top label's text, the
    // button's action.
    void buildTimePanel(const std::string& topText, int totalSeconds, int remainingSeconds,
                        std::function<void()> onButton);
    // Sets the gauge and label; at under one second shows the finished state. True once
    // finished; nothing (false) when a part is missing.
    bool updateTimePanel(int totalSeconds, int remainingSeconds, int finishedTextKey);
    void showTimePanelFinished(int finishedTextKey);

    // The shift.
    void onStartPressed();
    void onEndPressed();
    void onWifeTapped(engine::Touch* touch);
    void showTapBubble();
    void replaceWith(engine::Scene* scene);

    engine::Node* background() const;
    engine::Label* label(const std::string& text, float size, const engine::Color4B& color) const;

    bool timeCheckPending = true;              // until the clock check passes: no shift can start
    std::string errorText;                     // the last clock-check failure's text
    bool itemUsed = false;                     // item 5 given up at the pay-out: double pay
    TextTable texts;                           // "worktext"
    std::optional<ClockOutcome> heldOutcome_;  // a reply that came under another screen
    bool leaving_ = false;                     // the scene asked for its own replacement
};
