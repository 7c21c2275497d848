// The title screen: picture, version and a blinking tap message. While it opens it asks
// the game server for an apology gift and runs the cross-promotion and pre-registration
// checks; it takes a tap once the gift check has ended, in any outcome, and then starts
// the opening story (first run) or the room.
#pragma once

#include <string>

#include "engine/scene/Scene.h"
#include "state/TextTable.h"

struct OwabiReply;

class TitleScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static TitleScene* create();
    bool init() override;

    void owabi_check();
    void showOwabiPopup(const std::string& title, const std::string& message);
    void showTapMessageTimer(float dt);

    bool isReady() const { return ready_; }
    bool isTapped() const { return tapped_; }

    // The named int that marks a gift number as credited.
    static std::string owabiCreditedKey(int owabiNo);

    static constexpr int kTapMessageTag = 26;
    static constexpr int kVersionTag = 8;
    static constexpr int kPopupTag = 30;
    static constexpr float kTapBlinkSeconds = 0.5f;   // each half of the blink
    static constexpr float kTapTimerSeconds = 0.5f;   // tap-message timer interval
    static constexpr float kTimerRestartSeconds = 1.0f;
    static constexpr float kToGameFadeSeconds = 0.75f;
    static constexpr float kPopupWidth = 300;
    static constexpr float kPopupHeight = 350;

private:
    void onOwabiReply(const OwabiReply& reply);
    void onTap();

    bool ready_ = false;   // the gift check has ended
    bool tapped_ = false;  // the first accepted tap happened
    TextTable texts_;      // "titletext"
};
