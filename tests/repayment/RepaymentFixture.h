// Scene tests of the repayment: a registered player with a known state, the loading steps'
// sheets in the frame cache, the clock pinned, sounds recorded, and helpers to open the
// result scene with a hand-over and to find its nodes.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/label/Label.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameFixture.h"

class HensaiResultScene;
class UpgradeLayer;

class RepaymentFixture : public GameFixture {
protected:
    static constexpr time_t kNow = 1798286400;  // a fixed moment for the work timers

    void SetUp() override;
    void TearDown() override;

    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
    // The running scene's own layer as T, or null.
    template <typename T>
    T* layer() const {
        engine::Scene* scene = harness->runningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }
    // The result scene opened with a hand-over ("hensai_result", "hensai_money").
    HensaiResultScene* openResult(int resultType, int paid = 0);
    // The result scene's line on show, typed out whole ("" when none).
    std::string shownLine() const;
    // Taps once the tap lock is over, then steps past the next line's lock.
    void nextLine();
    // The texts of a table's keys.
    static std::vector<std::string> texts(const std::string& table, const std::vector<int>& keys);
    // Steps until the running scene's layer is T and no transition runs.
    template <typename T>
    bool arrivesAt(float seconds = 4) {
        return harness->advanceUntil(
            [this] { return layer<T>() && !engine::Director::getInstance()->isInTransition(); },
            seconds);
    }
    // The life-level choice on the result scene, or null.
    UpgradeLayer* choice() const;
    // A money payment that leaves debt at that level, tapped through to the choice.
    UpgradeLayer* reachChoice(int level, int clears, int debt);
    // Taps the visible node of that name.
    void press(const std::string& name);
    // Sound effects played so far.
    size_t effectCount() const;

    engine::RecordingAudioBackend* audio = nullptr;
};
