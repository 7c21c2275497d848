/*
 * Builds the game's surroundings for one test and takes them down again: the server comes up
 * first, then the harness, then the settings that point the game at that server. The waits step
 * frames through the harness while polling the HTTP client, so replies can reach the game as it
 * runs. Settings, director, clock, audio and frame cache are shared singletons, so a helper's
 * change stays in force until something replaces or resets it.
 */
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>

#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/base/Settings.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/net/HttpClient.h"
#include "app/LoadingScene.h"
#include "state/Util.h"

using namespace engine;

void GameFixture::SetUp() {
    StandInServerFixture::SetUp();
    harness = std::make_unique<testing_support::Harness>();
    Settings& settings = Settings::getInstance();
    // The base set-up has to come before this, because the addresses are read from the server it
    // creates. The suffixes below are joined on directly, so baseUrl() is expected to end in a
    // slash.
    settings.set("gameApiServer", server->baseUrl());
    settings.set("promoServer", server->promoUrl());
    settings.set("statsServer", server->baseUrl() + "stats/");
    settings.set("supportSite", server->baseUrl() + "help/");
    settings.set("promoAccessKey", kPromoKey);
    settings.set("uploadSalt", kUploadSalt);
    java = std::make_unique<FakeJavaPart>();
}

void GameFixture::TearDown() {
    // Transfers are cancelled while the harness, the Java part and the server still exist; the
    // server is stopped last.
    HttpClient::getInstance()->cancelAll();
    HttpClient::getInstance()->disableCookies();
    harness.reset();
    java.reset();
    StandInServerFixture::TearDown();
}

bool GameFixture::waitForIdleNetwork(double realSeconds) {
    return waitFor([] { return HttpClient::getInstance()->getPendingCount() == 0; }, realSeconds);
}

size_t GameFixture::requestCount(const std::string& path) const {
    return server->requestsTo(path).size();
}

std::string GameFixture::lastBody(const std::string& path) const {
    const auto requests = server->requestsTo(path);
    return requests.empty() ? "<none>" : requests.back().body;
}

std::string GameFixture::timeText(time_t t, bool utc) {
    std::tm parts{};
    if (utc) {
        gmtime_r(&t, &parts);
    } else {
        localtime_r(&t, &parts);
    }
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

void GameFixture::pinNoon(int yyyymmdd) {
    std::tm noon{};
    // For 20260315 this gives 2026 - 1900 = 126, then 202603 % 100 - 1 = 2 for March, and 15 as
    // the day.
    noon.tm_year = yyyymmdd / 10000 - 1900;
    noon.tm_mon = yyyymmdd / 100 % 100 - 1;
    noon.tm_mday = yyyymmdd % 100;
    noon.tm_hour = 12;
    // -1 lets mktime work out whether daylight saving applies on that date; a fixed 0 could move
    // the instant by an hour.
    noon.tm_isdst = -1;
    Clock::pin(std::mktime(&noon));
}

void GameFixture::useSheets(std::initializer_list<const char*> sheets) {
    Director::getInstance()->setContentScaleFactor(2);
    FileUtils::getInstance()->setSearchResolutionsOrder({"HD", "moc", "sound/bgm", "sound/se", "particle"});
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // The cache is shared by the whole process, so frames left by an earlier test are dropped
    // before loading.
    frames->removeSpriteFrames();
    for (const char* sheet : sheets) frames->addSpriteFramesWithFile(sheet);
}

RecordingAudioBackend* GameFixture::recordAudio() {
    auto backend = std::make_unique<RecordingAudioBackend>();
    // The raw pointer is taken before the move, which leaves backend empty.
    RecordingAudioBackend* recording = backend.get();
    Audio::getInstance()->setBackend(std::move(backend));
    return recording;
}

void GameFixture::startRegistered(int uno) {
    Util::initApp();
    Util::transaction([uno] {
        Util::initUserStatus(uno, "test-uuid", "テスト");
        Util::setLevel(LoadingScene::kStartLevel);
        Util::setMoney(LoadingScene::kStartMoney);
        Util::setSyakin(LoadingScene::kStartDebt);
        Util::setGoldWing(LoadingScene::kStartGoldWings);
    });
}

void GameFixture::startRegisteredAndSettle(int uno) {
    startRegistered(uno);
    // On a timeout this returns early and the recorded requests are kept.
    ASSERT_TRUE(waitForIdleNetwork());
    server->clearRequests();
}

void GameFixture::executeOn(const std::string& file, const char* sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((harness->writableDir() + file).c_str(), &db), SQLITE_OK) << file;
    // The game may hold a lock on the same file, so the statement retries for up to 2000 ms before
    // it fails as busy.
    sqlite3_busy_timeout(db, 2000);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}
