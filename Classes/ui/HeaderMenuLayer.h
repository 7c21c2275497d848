// The status bar across the top of the main scenes: the month's repayment, the debt, the
// money, the days left and the gold wings, kept current by a 0.5 s timer; the shop and status
// buttons; the back key's exit confirmation while the bar shows; the week-over switch to the
// room in repayment mode or else the daily events (carried-over money and the share offer,
// rewards, the streak bonus, the scratch card, the hostess message). It also sets the scene's
// music.
// Every popup it opens acts on its own node, though several share a tag.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "platform/ShareDelegate.h"
#include "state/TextTable.h"

namespace engine {
class ActionInterval;
class Label;
class MenuItem;
class MenuItemSprite;
class Node;
}  // namespace engine
class ModalLayer;

class HeaderMenuLayer : public engine::ColorLayer, public ShareDelegate {
public:
    // Tags of the bar's nodes (the timer and the popups find them again by these).
    static constexpr int kTagDaysLabel = 2;   // on the days plate
    static constexpr int kTagRepayLabel = 3;  // on the money plate
    static constexpr int kTagDebtLabel = 4;   // on the money plate
    static constexpr int kTagMoneyLabel = 5;  // on the money plate
    static constexpr int kTagMoneyPlate = 6;
    static constexpr int kTagPopup = 7;  // gold-wing popup, week-over dimmer, press blocker
    static constexpr int kTagDaysPlate = 8;
    static constexpr int kTagWingsLabel = 9;
    static constexpr int kTagPanel = 10;    // the panel inside a popup's dimmer
    static constexpr int kTagLimeOk = 11;   // the hostess message's OK menu, on its panel
    static constexpr int kTagLime = 12;     // the hostess message
    static constexpr int kTagConfirm = 13;  // share offer, exit confirmation
    static constexpr int kPopupZ = 8;       // popups, blocker, scratch card
    static constexpr int kLimeZ = 7;        // under any gold-wing popup

    static constexpr float kTimerSeconds = 0.5f;
    static constexpr float kWeekOverLineSeconds = 0.75f;
    static constexpr float kWeekOverWaitSeconds = 3.0f;
    static constexpr float kWeekOverFadeSeconds = 2.5f;
    static constexpr float kLimeDelaySeconds = 1.0f;  // from the build to the hostess check
    static constexpr float kLimeSlideDelaySeconds = 0.75f;
    static constexpr float kScratchDelaySeconds = 0.5f;
    static constexpr int kShareReward = 50000;  // yen for sharing a cleared game

    static HeaderMenuLayer* create();
    ~HeaderMenuLayer() override;
    bool init() override;

    // The shop and status buttons (the bool has no effect).
    void setMenu(bool withMenu);
    // The "+amount" badge over the money plate.
    void setMoneyEffect(int amount);
    void updateStatus(float dt);
    void updateMoney(float dt);
    void updateRemainDay(float dt);
    void updateGoldWing(float dt);
    void updateSyakkin(float dt);
    // One counting step of the money label toward the money; nothing schedules it.
    void changeMoney(float dt);
    engine::ActionInterval* createScaleAction();
    void showConfirmExit();
    // Hidden, the bar takes an open exit confirmation away with it: unseen, its dimmer would
    // hold every touch.
    void setVisible(bool visible) override;

    // The daily events.
    void eventCheck();
    // A gold-wing popup for wings the caller has just credited (so that closing the app
    // while it shows loses nothing).
    void showGoldWingMessage(const std::string& text, int amount);
    void showConfirmShare();
    void shareOK() override;
    void shareCancel() override;

    // The hostess message.
    void checkLime();
    void showLimeMessage(int girlNo);

    int getLimeNo1GirlNo() const { return limeNo1GirlNo; }
    int getLimeThanksGirlNo() const { return limeThanksGirlNo; }

private:
    void buildPlates();
    void startWeekOver();
    void showWeekOverSecondLine(ModalLayer* dimmer);
    // After the press checks: blocker, bounce, then the layer made by open (null: none).
    void pressBarButton(engine::MenuItem* item, std::function<engine::Node*()> open);
    // A dimmer at the visible centre in the bar's space, added with z and tag.
    ModalLayer* addDimmer(int z, int tag);
    // A nine-slice "popup.png" of the given scale, above the top edge of the dimmer.
    engine::Node* addPanel(ModalLayer* dimmer, float widthScale, float heightScale);
    // Slides the panel down to the dimmer's middle.
    void slideInPanel(ModalLayer* dimmer, engine::Node* panel);
    // Slides the panel up and out, then removes its dimmer and runs then.
    void closePopup(ModalLayer* dimmer, engine::Node* panel, std::function<void()> then);
    // A button that plays the press sound, acts once and slides its popup out, then runs then.
    engine::MenuItemSprite* closingButton(const std::string& frame, ModalLayer* dimmer,
                                          engine::Node* panel, std::function<void()> then);
    void showAdAgainInCasino();
    void refreshYen(int labelTag, int value, int& shown);
    engine::Label* plateLabel(int plateTag, int labelTag) const;

    bool payCarriedOver();
    void grantInstallReward();
    void grantPreRegistration();
    bool grantStreakBonus();
    void showScratchCard();
    void paySharePress();

    int sceneAtBuild_ = 0;                    // SceneId when built
    int shownMoney_ = 0;                      // what the money label shows
    int shownDebt_ = 0;                       // what the debt label shows
    int limeNo1GirlNo = 0;                    // yesterday's number one who writes today, 0: none
    int limeThanksGirlNo = 0;                 // the hostess drawn from yesterday's gifts, 0: none
    int shownDaysLeft_ = 0;                   // 7 minus the action count, as last shown
    TextTable texts_;                         // "headermenutext"
    engine::WeakRef<ModalLayer> shareOffer_;  // the open share offer that may still pay
};
