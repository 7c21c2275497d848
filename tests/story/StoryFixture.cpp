/*
 * Sets up and drives the screens for the story and menu tests. Setup loads the sprite sheets, and
 * runOverBase puts the tested screen over a plain scene so that it can pop itself. The other
 * helpers change the master database, tap nodes by name and read back the music requests that were
 * recorded.
 */
#include "tests/story/StoryFixture.h"

#include <sqlite3.h>

#include "engine/platform/FileUtils.h"

using namespace engine;

void StoryFixture::masterData(const char* sql) {
    sqlite3* db = nullptr;
    const std::string path = FileUtils::getInstance()->getWritablePath() + "data.db";
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

void StoryFixture::SetUp() {
    SceneFixture::SetUp();
    loadSheets({"parts1.plist", "parts2.plist", "parts5.plist", "ending1.plist", "pre_parts.plist"});
}

void StoryFixture::runOverBase(const std::function<Scene*()>& make) {
    harness->run(Scene::createWithChild(Layer::create()));
    // The screen is made only once the base scene has been handed to the harness.
    director()->pushScene(make());
    harness->frames(2);
}

void StoryFixture::press(const std::string& name) {
    Node* node = harness->findByName(name);
    ASSERT_NE(node, nullptr) << name;
    harness->tap(node);
}

std::vector<std::string> StoryFixture::musicPlayed() const {
    std::vector<std::string> played;
    for (const auto& entry : audio->entriesOf(RecordingAudioBackend::Call::PlayMusic)) {
        const size_t slash = entry.path.find_last_of('/');
        // A path such as a/b/home.mp3 is cut to home.mp3; one without a slash is kept whole.
        played.push_back(slash == std::string::npos ? entry.path : entry.path.substr(slash + 1));
    }
    return played;
}
