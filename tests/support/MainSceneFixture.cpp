/*
 * Prepares a registered player on a fixed date, with sound recorded and the subclass's sprite
 * sheets loaded. The clock is pinned and the recorder installed before registration, so the start
 * already runs under both. The counting helpers then read what the recorder and the fake Java part
 * have collected, including anything from set-up.
 */
#include "tests/support/MainSceneFixture.h"

#include <algorithm>
#include <ctime>

#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "state/Util.h"

using namespace engine;

void MainSceneFixture::SetUp() {
    GameFixture::SetUp();
    std::tm noon{};
    noon.tm_year = kToday / 10000 - 1900;
    noon.tm_mon = kToday / 100 % 100 - 1;
    noon.tm_mday = kToday % 100;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    Clock::pin(std::mktime(&noon));
    Director::getInstance()->setContentScaleFactor(2);
    FileUtils::getInstance()->setSearchResolutionsOrder({"HD", "moc", "sound/bgm", "sound/se", "particle"});
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->removeSpriteFrames();
    for (const std::string& sheet : sheets_) frames->addSpriteFramesWithFile(sheet);
    auto backend = std::make_unique<RecordingAudioBackend>();
    audio = backend.get();
    Audio::getInstance()->setBackend(std::move(backend));
    startRegistered();
    // A timeout here is fatal: the test body is skipped, but TearDown still runs.
    ASSERT_TRUE(waitForIdleNetwork());
    Util::setKyabaYesterdayNo1(1, 3, 1000, kYesterday, 1);
}

void MainSceneFixture::TearDown() {
    // The engine owns the recorder, so audio must not be used once the backend has been replaced.
    Audio::getInstance()->setBackend(nullptr);
    Clock::reset();
    GameFixture::TearDown();
}

size_t MainSceneFixture::effects(const std::string& name) const {
    size_t n = 0;
    for (const auto& entry : audio->entriesOf(RecordingAudioBackend::Call::PlayEffect))
        if (entry.path.find(name) != std::string::npos) ++n;
    return n;
}

size_t MainSceneFixture::commandCount(const std::string& word) const {
    const auto words = java->commandWords();
    return size_t(std::count(words.begin(), words.end(), word));
}
