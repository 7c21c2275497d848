/*
 * Prepares a known player, clock, sound recorder and random seed for the room tests, then gives
 * them ways to build a room and look inside it. The lookups start from the scene running at that
 * moment, so a pointer from an earlier build should not be kept past the next one. They go from
 * scene to room to background to tagged child and pass null along when a step is missing. Visitors
 * are replaced directly in the data file, so that has to happen while the game's own connection is
 * closed.
 */
#include "tests/room/RoomFixture.h"

#include <sqlite3.h>

#include <functional>

#include "economy/ItemSelectLayer.h"
#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "state/SaveDatabase.h"
#include "state/Util.h"

using namespace engine;

namespace {

// Two consecutive days: the clock is pinned to noon of the first, and the record stored in SetUp
// is dated the second.
constexpr int kToday = 20260315;
constexpr int kYesterday = 20260314;

// Tests the node itself, then its children in order, and stops at the first match; popupButton
// counts on this fixed order.
const Node* findFirst(const Node* node, const std::function<bool(const Node*)>& match) {
    if (match(node)) return node;
    for (const Node* child : node->getChildren())
        if (const Node* found = findFirst(child, match)) return found;
    return nullptr;
}

}  // namespace

void RoomFixture::SetUp() {
    GameFixture::SetUp();
    pinNoon(kToday);
    useSheets({"pre_parts.plist", "parts1.plist", "parts2.plist", "items1.plist",
               "kyaba_parts1.plist", "blackjack1.plist", "ending1.plist", "parts3.plist",
               "parts4.plist", "parts5.plist", "visitor1.plist"});
    audio = recordAudio();
    startRegistered();
    // A failed assertion leaves SetUp at once, so none of the player values below would be set.
    ASSERT_TRUE(waitForIdleNetwork());
    Util::setLevel(3);
    Util::setMoney(100000);
    Util::setSyakin(1000000);
    Util::setActionCount(0);
    for (const char* seen : {"tutorial1", "tutorial15", "tutorial16"})
        Util::setUserDefaultInt(seen, 1);
    Util::setKyabaYesterdayNo1(1, 3, 1000, kYesterday, 1);
    // A fixed seed repeats the same random draws in every run.
    Util::seedRand(7);
    // Comes last, so that a test finds only the records of its own actions.
    java->clearRecords();
}

// Backend and clock outlive a single test, so both are put back before the base fixture goes down.
void RoomFixture::TearDown() {
    Audio::getInstance()->setBackend(nullptr);
    Clock::reset();
    GameFixture::TearDown();
}

RoomScene* RoomFixture::buildRoom() {
    harness->run(RoomScene::createScene());
    return room();
}

RecordingRoom* RoomFixture::buildRecordingRoom() {
    harness->run(Scene::createWithChild(RecordingRoom::create()));
    return dynamic_cast<RecordingRoom*>(room());
}

// The room is expected as the first child of the scene; any other scene gives null.
RoomScene* RoomFixture::room() const {
    Scene* scene = harness->runningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<RoomScene*>(scene->getChildren().front());
}

bool RoomFixture::fading() const {
    return Director::getInstance()->getTransition() != nullptr;
}

Node* RoomFixture::background() const {
    return room() ? room()->getBackground() : nullptr;
}

Node* RoomFixture::onBackground(int tag) const {
    Node* bg = background();
    return bg ? bg->getChildByTag(tag) : nullptr;
}

ItemSelectLayer* RoomFixture::column() const {
    return room() ? dynamic_cast<ItemSelectLayer*>(room()->getChildByTag(RoomTag::kItemColumn))
                  : nullptr;
}

void RoomFixture::tapRoom() {
    harness->tap(Vec2(200, 200));
}

void RoomFixture::setVisitors(const std::vector<Visitor>& visitors) {
    // Closed first, so the game holds no open connection while the table is rewritten underneath
    // it.
    SaveDatabase::closeData();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((harness->writableDir() + "data.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DELETE FROM visitor_data", nullptr, nullptr, nullptr), SQLITE_OK);
    for (const Visitor& v : visitors) {
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO visitor_data VALUES (?, 0, ?, 10, 1, ?, ?)",
                                     -1, &stmt, nullptr),
                  SQLITE_OK);
        sqlite3_bind_int(stmt, 1, v.no);
        sqlite3_bind_int(stmt, 2, v.rate);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
        sqlite3_bind_text(stmt, 3, v.ask.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 4, v.answer.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}

void RoomFixture::openDoor() {
    // Calls the timer directly instead of waiting for it; the tap goes to the door's first child.
    room()->visitorTimer(0);
    Node* door = onBackground(RoomTag::kDoor);
    ASSERT_NE(door, nullptr);
    harness->tap(door->getChildren().front());
}

std::string RoomFixture::firstText(const Node* node) {
    if (!node) return "";
    const Node* found =
        findFirst(node, [](const Node* n) { return dynamic_cast<const Label*>(n) != nullptr; });
    return found ? static_cast<const Label*>(found)->getString() : "";
}

Node* RoomFixture::popupButton(int index) const {
    Node* dimmer = onBackground(RoomTag::kPopup);
    if (!dimmer) return nullptr;
    int seen = 0;
    // The counter rises only for menu items, as && skips it for other nodes: with index 1 the
    // first item compares 0 and fails, the second compares 1 and is returned.
    const Node* found = findFirst(dimmer, [&](const Node* n) {
        return dynamic_cast<const MenuItem*>(n) != nullptr && seen++ == index;
    });
    return const_cast<Node*>(found);
}

size_t RoomFixture::effects(const std::string& name) const {
    size_t count = 0;
    // Matches any part of the path, so a bare file name is enough.
    for (const auto& entry : audio->entriesOf(RecordingAudioBackend::Call::PlayEffect))
        if (entry.path.find(name) != std::string::npos) ++count;
    return count;
}
