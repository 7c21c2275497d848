// Fixture for game tests that talk to the servers: the headless harness, an in-process
// stand-in server with the settings pointed at it, and the fake Java part. HTTP runs for
// real over loopback, so waits are bounded by wall-clock time while frames step.
#pragma once

#include <chrono>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Scene.h"
#include "tests/support/FakeJavaPart.h"
#include "tests/support/Harness.h"
#include "tests/support/StandInServerFixture.h"

class GameFixture : public StandInServerFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps frames until done() holds or the real seconds run out; true when it held.
    template <typename Predicate>
    bool waitFor(Predicate done, double realSeconds = 5.0) {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            harness->frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Steps frames until no HTTP transfer is in flight.
    bool waitForIdleNetwork(double realSeconds = 5.0);
    // Runs statements on a database file of the writable directory ("app.db", "data.db")
    // through a connection of its own, as another process would.
    void executeOn(const std::string& file, const char* sql) const;
    // Number of requests the server received on a path ("api/gettime.php").
    size_t requestCount(const std::string& path) const;
    // The raw body of the last request to a path, "<none>" when none came.
    std::string lastBody(const std::string& path) const;

    // "yyyy-mm-dd hh:mm:ss" of an instant, in UTC or local time (the servers' formats).
    static std::string timeText(time_t t, bool utc);

    // The running scene's own layer (its first child) as T, or null.
    template <typename T>
    T* layer() const {
        engine::Scene* scene = harness->runningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }
    // Pins the clock to noon of a yyyymmdd date, local time.
    static void pinNoon(int yyyymmdd);
    // The tall screen's pictures (content scale 2, the game's search order) and a frame
    // cache holding exactly these sheets.
    static void useSheets(std::initializer_list<const char*> sheets);
    // A recording sound backend in place of the real one (owned by the audio engine).
    static engine::RecordingAudioBackend* recordAudio();

    // Starts the save data and registers a player with that user number.
    void startRegistered(int uno = 7);
    // The same, then waits for the start's own requests and forgets them.
    void startRegisteredAndSettle(int uno = 7);

    std::unique_ptr<testing_support::Harness> harness;
    std::unique_ptr<FakeJavaPart> java;
};
