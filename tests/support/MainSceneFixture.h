// Fixture for scene tests of the main scenes: the date pinned at noon of a fixed day, the HD
// pictures with the given sprite sheets loaded, a recording sound backend, and a registered
// player whose yesterday's club data is current (so the status bar asks for no refresh).
#pragma once

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "tests/support/GameFixture.h"

class MainSceneFixture : public GameFixture {
public:
    static constexpr int kToday = 20260315;
    static constexpr int kYesterday = 20260314;

protected:
    explicit MainSceneFixture(std::vector<std::string> sheets) : sheets_(std::move(sheets)) {}
    void SetUp() override;
    void TearDown() override;

    // Effects played whose path holds the name.
    size_t effects(const std::string& name) const;
    // Times the Java part was sent the command word.
    size_t commandCount(const std::string& word) const;

    engine::RecordingAudioBackend* audio = nullptr;  // owned by the audio engine

private:
    std::vector<std::string> sheets_;  // loaded at set-up, in order
};
