// The gold-wing packs, pushed over the running scene by the gold-wing offer: five packs,
// each a store purchase through the Java part; a success adds the pack's wings at once and
// the status bar shows them at its next refresh. While on the stage the screen holds the
// one purchase registration, so of two stacked screens the top one receives; a result with
// no screen registered is credited by the purchase callback.
#pragma once

#include "engine/scene/Scene.h"
#include "platform/InappPurchaseDelegate.h"
#include "state/GameIds.h"
#include "state/TextTable.h"

class BuyScene : public engine::Layer, public InappPurchaseDelegate {
public:
    ~BuyScene() override;
    static engine::Scene* createScene();
    static BuyScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // One pack row: the wing icon, "x", the wings and the price.
    engine::Node* createMenuItem(int wings, int price);

    void onSuccess(const char* productId) override;
    void onCancel() override {}
    void onPurchaseComplete() override {}

    static constexpr int kSceneId = SceneId::kBuy;
    static constexpr int kBackgroundTag = 1;
    static constexpr uint8_t kBackgroundOpacity = 120;
    static constexpr float kPackSpacing = 10;
    static constexpr float kTitleGap = 10;         // under the status bar
    static constexpr float kBackButtonInset = 10;  // from the left edge
    static constexpr float kFontSize = 16;
    static constexpr float kTitleFontSize = 18;
    static constexpr float kPriceInset = 10;  // from the row's right edge
    static constexpr const char* kBackButtonName = "back";

private:
    void buy(const char* productId);
    void goBack(engine::Node* button);

    int savedSceneId = 0;  // the scene id in force when the screen was built
    TextTable texts;       // "buytext"
};
