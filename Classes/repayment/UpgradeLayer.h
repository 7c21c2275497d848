// The life-level choice after a money payment: a button for every level above the current
// one (levels 7 to 10 locked until enough endings), a confirmation with the level's name,
// the repayment due there and the cost of the move, a popup for a locked level, and skip.
// It answers its parent result scene exactly once: true after a move up, false after skip.
#pragma once

#include "engine/scene/Scene.h"
#include "state/TextTable.h"

namespace engine {
class Label;
class MenuItem;
}  // namespace engine

class UpgradeLayer : public engine::ColorLayer {
public:
    static UpgradeLayer* create();
    bool init() override;
    void update(float dt) override;

    static bool canUpgrade(int level);
    void showAskPoup(int level);
    void showNotUpgradePopup(int level);

    bool hasAnswered() const { return answered_; }

    static constexpr int kDimmerTag = 2;
    static constexpr int kPanelTag = 3;
    static constexpr int kMessageTag = 5;
    static constexpr int kDimmerZ = 1;
    static constexpr int kPanelZ = 1;
    static constexpr int kTutorialZ = 1;
    static constexpr int kCoverZ = 11;
    static constexpr int kCoverOpacity = 250;  // the veil left while the parent takes over
    static constexpr int kVeilAlpha = 200;     // the layer's own dark colour

private:
    void addTitle();
    void addLevelButtons();
    void addSkipButton();
    void showTutorial();
    engine::Node* addPopup(bool invisibleDimmer, float widthFactor, float heightFactor);
    engine::Node* panel() const;
    void pressYes(int level, engine::MenuItem* yes, engine::MenuItem* no);
    void pressNo(engine::MenuItem* yes, engine::MenuItem* no);
    void closePopup();
    void answer(bool movedUp);

    TextTable texts_;        // "upgradetext"
    bool answered_ = false;  // the parent has its answer (or is about to)
};
