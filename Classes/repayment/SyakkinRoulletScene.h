// The debt roulette after an ending: a wheel of ten debts turns 36 degrees every 0.05 s
// behind the start message; the first STOP takes the segment the running step ends on,
// sets the new debt and restarts the player at level 5, and the end message leads to the
// room, which pays out a tenth of the old money.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/scene/Scene.h"
#include "repayment/DebtRouletteRules.h"
#include "state/TextTable.h"

class SyakkinRoulletScene : public engine::ColorLayer {
public:
    static engine::Scene* createScene();
    static SyakkinRoulletScene* create();
    bool init() override;

    void routate_roulette();
    void showStartMessage();
    void showEndMessage();
    // The STOP button's press.
    void pressStop();

    int getCounter() const { return m_roulette_counter; }
    bool isStopped() const { return m_isStop; }
    const std::array<int, DebtRouletteRules::kSegments>& getValues() const { return DebtWheelValues; }

    static constexpr int kBackgroundTag = 1;
    static constexpr int kWheelTag = 5;
    static constexpr int kDimmerTag = 6;
    static constexpr int kPanelTag = 7;
    static constexpr int kStopMenuTag = 8;
    static constexpr int kWheelZ = 2;
    static constexpr int kFiguresZ = 3;
    static constexpr int kStopZ = 4;
    static constexpr int kDimmerZ = 5;
    static constexpr int kPanelZ = 1;
    static constexpr float kStepSeconds = 0.05f;     // one segment's turn
    static constexpr float kEndMessageDelay = 1.0f;  // after STOP
    static constexpr float kToRoomFadeSeconds = 2.5f;

private:
    void addFigures(engine::Node* background);
    void showMessage(const std::string& text, std::function<void()> closed);

    std::array<int, DebtRouletteRules::kSegments> DebtWheelValues{};  // in 10,000 yen
    int m_roulette_counter = 0;  // the segment the running step ends on
    bool m_isStop = false;       // the first STOP was pressed
    TextTable texts_;            // "syakkintext"
};
