// The cabaret club's entrance: the three clubs on their floors (shut below their life
// levels), a club's hostesses with yesterday's number one marked, a hostess's profile with
// her satisfaction, and the ways on: her table, yesterday's ranking, a fresh entrance.
#pragma once

#include <functional>

#include "engine/scene/Scene.h"
#include "state/TextTable.h"

namespace engine {
class MenuItem;
}
class ModalLayer;

class KyabaScene : public engine::Layer {
public:
    // Tags and draw orders of the scene's nodes.
    static constexpr int kTagBackground = 1;
    static constexpr int kTagBlocker =
        3;  // press blocker on the scene, popup dimmer on the background
    static constexpr int kTagPanel = 4;  // a popup's panel in its dimmer
    static constexpr int kTagStatusBar = 6;
    static constexpr int kTagNavigationBar = 7;
    static constexpr int kStatusBarZ = 8;
    static constexpr int kNavigationBarZ = 7;
    static constexpr int kShadeZ = 1;
    static constexpr int kSignsZ = 2;  // signs, plates, hostesses, buttons
    static constexpr int kTitleBarZ = 5;
    static constexpr int kReturnZ =
        kTitleBarZ + 1;                 // the title bar's picture is as wide as the list
    static constexpr int kPopupZ = 10;  // popup dimmers, tutorial windows and the room arrow
    static constexpr int kProfilePanelZ = 9;
    static constexpr int kLockPanelZ = 1;

    static constexpr uint8_t kChoiceShade = 130;  // of 255, over the entrance picture
    static constexpr uint8_t kListShade = 60;     // over a club's picture
    static constexpr float kSignGap = 8;
    static constexpr float kTitleBarGap = 10;  // below the status bar
    static constexpr float kTitleSize = 18;
    static constexpr float kFloorLabelSize = 14;
    static constexpr float kHostessRowGap = 40;
    static constexpr float kMarkInset = 10;         // from her picture's top-left corner
    static constexpr float kRankingButtonLift = 5;  // above the navigation bar
    static constexpr float kReturnButtonInset = 10;

    static engine::Scene* createScene();
    static KyabaScene* create();
    ~KyabaScene() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;

    // Replaces the club choice by the club's hostesses (1 to 3).
    void showList(int club);
    // The hostess's profile over the list, or the lock popup when her club is shut.
    void showProfile(int kyabaNo);
    // The popup that names the life level opening the club.
    void showNotEnterAndClose(int club);

    bool isRankingOpen() const { return rankingOpen_; }

private:
    engine::Node* background() const { return getChildByTag(kTagBackground); }
    void addShade(engine::Node* background, uint8_t opacity);
    // The title bar under the status bar, with its title; its centre in the background.
    engine::Vec2 addTitleBar(engine::Node* background, const std::string& title);
    void addClubSigns(engine::Node* background);
    void addChoiceTutorials(engine::Node* background, engine::Node* firstSign);
    void addHostesses(engine::Node* background, int club, float centreY);
    void addListButtons(engine::Node* background, int club, engine::Vec2 titleBar);
    // Sound, a blocker over the scene and the bounce; then the blocker goes and then runs.
    void pressWithBlocker(engine::MenuItem* item, std::function<void()> then);
    void pressRanking(engine::MenuItem* item, int club);
    void enterTable(ModalLayer* dimmer, engine::Node* panel, int kyabaNo);
    // A dimmer over the visible area on the background, with a "popup.png" panel of the
    // given scale sliding in.
    engine::Node* openPopup(float widthScale, float heightScale, int panelZ);
    void closePopup(ModalLayer* dimmer, engine::Node* panel);
    void fillProfile(engine::Node* panel, const class KyabaData& kyaba);

    TextTable texts;            // "kyabatext"
    bool rankingOpen_ = false;  // a ranking press is bouncing or its scene is up
};
