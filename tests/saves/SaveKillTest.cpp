// Every event that writes more than one save value, played in a child process that is
// killed before each of its save statements in turn: after each kill a fresh start (both
// files opened afresh, a group cut short finished) finds the event wholly done or wholly
// not done, so nothing is lost or paid twice. Each event is arranged on the real scenes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "club/KyabaFloorScene.h"
#include "economy/ItemNo.h"
#include "economy/ItemSelectLayer.h"
#include "economy/ShopScene.h"
#include "economy/WorkKeys.h"
#include "economy/WorkScene.h"
#include "engine/base/Clock.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "repayment/HensaiResultType.h"
#include "repayment/SyakkinRoulletScene.h"
#include "room/HensaiRules.h"
#include "room/RoomScene.h"
#include "room/ScratchCardLayer.h"
#include "state/GameIds.h"
#include "state/KyabaData.h"
#include "state/KyabaQuestion.h"
#include "state/SaveDatabase.h"
#include "state/Util.h"
#include "tests/support/KilledWriter.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/SeededDraw.h"
#include "ui/HeaderMenuLayer.h"

using namespace engine;

namespace {

constexpr int kMiku = 1;            // the hostess of the gift
constexpr int kFirstFavourite = 3;  // her first favourite goods: 30 points
constexpr const char* kMusicKey = "current_bgm";
// The -wal and -shm files belong to their database. Commits may still stand only in the -wal file,
// so a copy of the main file alone could miss the latest ones.
constexpr const char* kSaveFiles[] = {
    "app.db",          "app.db-wal",          "app.db-shm",
    "keyvalue.sqlite", "keyvalue.sqlite-wal", "keyvalue.sqlite-shm"};

// The event runs many times, once whole and once for each write, and each time in a child that
// starts from the memory arrange left behind. What it changes in memory is lost with the child;
// only the save files carry its work back to the parent.
struct KillCase {
    const char* name;
    std::function<void()> arrange;  // in the test's process: the state and the scene up to it
    std::function<void()> event;    // in the child: the event itself
};

// Every row of both save files as text, table by table. Left out: the journal (a start
// empties it) and the name of the music playing (each scene sets its own).
std::vector<std::string> saveContents(const std::string& dir) {
    // A row becomes one string of its table's name and its column texts, so two saves can be
    // compared as plain vectors. The order must then depend on the contents alone: tables come by
    // name and their rows are sorted.
    std::vector<std::string> rows;
    const auto readAll = [&rows](const std::string& path, const std::string& skip) {
        sqlite3* db = nullptr;
        // SQLite usually hands out a handle even when opening fails, so it is closed on this path
        // too. The error is added as a row, which keeps a file that cannot be opened from passing
        // for an empty one.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            rows.push_back("cannot open " + path);
            return;
        }
        std::vector<std::string> tables;
        sqlite3_stmt* stmt = nullptr;
        // The names come from the schema, so a table added later is compared without a change
        // here.
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
                           -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            tables.push_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        for (const std::string& table : tables) {
            if (table == skip) continue;
            std::vector<std::string> tableRows;
            // SQL takes no bound parameter in place of a table name, so the name is joined into
            // the statement.
            sqlite3_prepare_v2(db, ("SELECT * FROM " + table).c_str(), -1, &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                // The text pointer is null for an SQL NULL and must be tested before a string is
                // made from it. The key is looked for in the first column of any table.
                const unsigned char* first = sqlite3_column_text(stmt, 0);
                if (first && std::string(reinterpret_cast<const char*>(first)) == kMusicKey)
                    continue;
                std::string row = table;
                for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                    // The pointer is good only until the next step of the statement, so the text
                    // is copied into the row at once.
                    const unsigned char* text = sqlite3_column_text(stmt, i);
                    row += "|" + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
                }
                tableRows.push_back(row);
            }
            sqlite3_finalize(stmt);
            // A SELECT without ORDER BY promises no order, and the same contents could otherwise
            // compare as different.
            std::sort(tableRows.begin(), tableRows.end());
            rows.insert(rows.end(), tableRows.begin(), tableRows.end());
        }
        sqlite3_close(db);
    };
    readAll(dir + "app.db", "keyvalue_journal");
    readAll(dir + KeyValueStore::kFileName, "");
    return rows;
}

// This only words the failure message; the verdict comes from comparing the whole vectors. A
// half-done event may consist of old and new rows alone, for example money taken without the item
// added. Such a state has no row that is foreign to both, and shows only by the rows of after that
// it lacks.
std::string differences(const std::vector<std::string>& state,
                        const std::vector<std::string>& before,
                        const std::vector<std::string>& after) {
    std::string text;
    for (const std::string& row : state)
        if (std::find(before.begin(), before.end(), row) == before.end() &&
            std::find(after.begin(), after.end(), row) == after.end())
            text += "\n  neither before nor after: " + row;
    for (const std::string& row : after)
        if (std::find(state.begin(), state.end(), row) == state.end())
            text += "\n  missing from after: " + row;
    return text;
}

}  // namespace

// The fixture holds the way to each scene and the kill loop. Helpers that arrange run in the
// parent and stop just before the action; helpers that tap are the action and mostly run in the
// child. playKilled joins the two: it keeps a copy of the arranged save, plays the event whole to
// learn its result and its number of writes, then restores the copy and plays it again for each
// write.
class SaveKillTest : public SceneFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, as the server, java and harness used from here on belong
        // to it.
        SceneFixture::SetUp();
        loadSheets({"pre_parts.plist", "parts1.plist", "parts2.plist", "items1.plist",
                    "kyaba_parts1.plist", "blackjack1.plist", "ending1.plist", "parts3.plist",
                    "parts4.plist", "parts5.plist", "visitor1.plist"});
        standin::ScriptedReply clock;
        // The scripted answer carries the test clock's own time, so the server and the game agree
        // on the hour.
        clock.body = timeText(Clock::now(), true);
        server->setScript("api/gettime.php", clock);
        java->setResult("createSha256", std::string("digest"));
        for (int n = 1; n <= 40; ++n) Util::setUserDefaultInt("tutorial" + std::to_string(n), 1);
        Util::setUserDefaultInt("show_opening", 1);
        Util::setOnlyButton(ButtonId::kAll);
        // This is the player all cases share; a case overrides only the values its event depends
        // on.
        Util::transaction([] {
            Util::setLevel(5);
            Util::setMoney(100000);
            Util::setGoldWing(10);
            Util::setSyakin(500000);
            Util::setActionCount(0);
        });
        // Only the scratch card case sets this back to kYesterday.
        store()->setIntegerForKey("last_scratch_day", kToday);
    }
    static KeyValueStore* store() { return KeyValueStore::getInstance(); }
    // Gives the first child of the running scene, or nullptr when there is no scene or it is
    // empty. onLayer uses the result without a test, so it needs a scene that is already running.
    Node* runningLayer() const {
        Scene* scene = harness->runningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    }
    Node* onLayer(int tag) const { return runningLayer()->getChildByTag(tag); }
    // Gives nullptr when no menu item lies under the node, for example because a popup has not
    // opened yet.
    static MenuItem* firstItem(Node* node) {
        const std::vector<MenuItem*> items = menuItems(node);
        return items.empty() ? nullptr : items.front();
    }
    Node* workChild(int tag) const { return onLayer(WorkNodeTag::kBackground)->getChildByTag(tag); }
    void runWork() {
        Util::setCurrentScene(SceneId::kWork);
        harness->run(WorkScene::createScene());
        // The scene has to have finished its time check before a case goes on to tap it. A failed
        // ASSERT leaves only this helper, not the case that called it.
        ASSERT_TRUE(waitFor([this] {
            auto* work = dynamic_cast<WorkScene*>(runningLayer());
            return work && !work->isTimeCheckPending();
        }));
    }
    // The work scene of a shift of the player's level that is over, with that many bentos.
    void runFinishedShift(int bentos) {
        // The shift is stored before runWork creates the scene, so the scene finds it already
        // over: an end time of 0 lies in the past.
        Util::setUserItem(ItemNo::kWorkBento, bentos);
        Util::setCurrentWorkNo(Util::getLevel());
        Util::setWorkEndTime(0);
        runWork();
    }
    void tapShiftEnd() { harness->tap(firstItem(workChild(WorkNodeTag::kEndMenu))); }
    // Her table with the goods confirmation of her first favourite open, the quiz drawn.
    KyabaFloorScene* confirmGift() {
        Util::initKyabaData(kMiku);
        Util::setKyabaManzokuLevel(kMiku, 0);
        Util::setKyabaManzokuRate(kMiku, 80);
        store()->setIntegerForKey(KyabaFloorScene::kHostessKey, kMiku);
        harness->run(KyabaFloorScene::createScene());
        auto* table = dynamic_cast<KyabaFloorScene*>(runningLayer());
        harness->advance(KyabaFloorScene::kFloorDelaySeconds + KyabaFloorScene::kWalkInSeconds +
                         0.1f);
        table->showGoodsMenu(table->getKyabaData()->getLevel());
        harness->advance(0.6f);
        table->confirmGoodsPresent(kFirstFavourite);
        harness->advance(0.6f);
        // The seed comes last, so that no draw made while the table is set up falls between it and
        // her question. Each child starts from this same state, so each replay asks the same
        // question and the results can be compared.
        EXPECT_TRUE(testing_support::seedForQuiz());  // the yes press asks her question
        return table;
    }
    Node* giftBackground() const { return onLayer(FloorNodeTag::kBackground); }
    void pressGiftYes() {
        harness->tap(firstItem(giftBackground()->getChildByTag(FloorNodeTag::kConfirm)));
    }
    // After the quiz gift: banner, rules and the start button, up to her answers.
    Node* quizAnswers() {
        // The yes press is part of this helper, so confirmGift has to come before it. In the two
        // answer cases this runs in the arrangement, and the gift's own writes already belong to
        // the state before the event.
        pressGiftYes();
        harness->advance(1.8f);
        Node* popup = giftBackground()->getChildByTag(FloorNodeTag::kPopup);
        harness->tap(firstItem(popup->getChildByTag(FloorNodeTag::kQuizPanel)));
        harness->advance(KyabaFloorScene::kAnswersDelaySeconds + 0.05f);
        return popup->getChildByTag(FloorNodeTag::kQuizAnswers);
    }
    void tapAnswer(bool right) {
        auto* table = dynamic_cast<KyabaFloorScene*>(runningLayer());
        const int answerNo = table->getKyabaQuestion()->getAnswerNo();
        Node* answers = giftBackground()
                            ->getChildByTag(FloorNodeTag::kPopup)
                            ->getChildByTag(FloorNodeTag::kQuizAnswers);
        // Answers count from 1 and the children from 0, so the right one is at answerNo - 1. For a
        // wrong one answerNo % 3 gives index 1, 2 or 0 for the answers 1, 2 or 3, which is another
        // answer each time.
        harness->tap(answers->getChildren().at(size_t(right ? answerNo - 1 : answerNo % 3)));
    }
    // The room with the popup of one of its items open.
    void openRoomItem(int itemNo) {
        // The item, the day and the repayment flag are stored before the scene is created, so that
        // it opens with them in place.
        Util::setUserItem(itemNo, 2);
        Util::setActionCount(itemNo == 1 ? 7 : 0);  // item 1 serves on the repayment day
        store()->setBoolForKey("isHensai", itemNo == 1);
        Util::setCurrentScene(SceneId::kRoom);
        harness->run(RoomScene::createScene());
        auto* column = dynamic_cast<ItemSelectLayer*>(onLayer(RoomTag::kItemColumn));
        harness->tap(column->getChildByTag(ItemSelectLayer::kBarTag)->getChildren().at(0));
        // The popup needs this time to open; tapRoomItemUse looks for its button and would not
        // find it earlier.
        harness->advance(0.55f);
    }
    void tapRoomItemUse() {
        Node* column = onLayer(RoomTag::kItemColumn);
        Node* dimmer = column->getChildByTag(ItemSelectLayer::kPopupTag);
        harness->tap(firstItem(dimmer->getChildByTag(ItemSelectLayer::kPanelTag)));
    }
    Node* scratchArea() const {
        return runningLayer()
            ->getChildByTag(ScratchCardLayer::kCardTag)
            ->getChildByTag(ScratchCardLayer::areaTag(1, 1));
    }

    // A start of the game after the process ended: the files opened afresh, and what it
    // finds in them.
    std::vector<std::string> startAndRead() {
        // Both stores are closed first, so that what is read comes from the files and not from
        // values an open object still holds. init_db must run before the read, because the start
        // is what finishes a group that was cut short.
        SaveDatabase::closeAll();
        KeyValueStore::destroyInstance();
        Util::init_db();
        HttpClient::getInstance()->cancelAll();  // the start's requests: none crosses a fork
        return saveContents(harness->writableDir());
    }
    // Copies the closed save files from the names with one suffix to the other.
    void copyFiles(const std::string& from, const std::string& to) {
        // The files must be closed before they are replaced: an open connection would go on with
        // the old file and its log. This also keeps a connection from crossing into the child, as
        // SQLite connections must not be used across a fork.
        SaveDatabase::closeAll();
        KeyValueStore::destroyInstance();
        namespace fs = std::filesystem;
        for (const char* name : kSaveFiles) {
            const std::string file = harness->writableDir() + name;
            // The target goes even when there is no source for it. A -wal file left by the last
            // run would otherwise stand beside a restored database it does not belong to.
            fs::remove(file + to);
            // SQLite normally removes the -wal and -shm files when the last connection closes, so
            // a missing source is no error.
            if (fs::exists(file + from)) fs::copy_file(file + from, file + to);
        }
    }

    // Proves one event. The parent keeps the arranged scene in memory throughout and swaps only
    // the files between runs, so each child meets the same screen and the same save.
    void playKilled(const KillCase& c) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // An answer still on its way could change the save after it has been read.
        ASSERT_TRUE(waitForIdleNetwork());
        const std::vector<std::string> before = startAndRead();
        copyFiles("", ".kept");
        // A kill position of 0 lets the event run to its end. This run gives the number of save
        // statements and leaves the finished save for the read below.
        const testing_support::KilledEvent whole = testing_support::runKilledAtWrite(c.event, 0);
        ASSERT_TRUE(whole.ended && !whole.killed);
        ASSERT_GT(whole.writes, 0);
        const std::vector<std::string> after = startAndRead();
        // If the two were equal, the check in the loop would pass without showing anything.
        EXPECT_NE(after, before) << "the event changed nothing";
        // A kill at n falls before the nth statement, so n - 1 statements have run. With three
        // writes the kills leave none, one and two of them carried out.
        for (int killAt = 1; killAt <= whole.writes; ++killAt) {
            // The last round may have left a finished save, so each round has to begin from the
            // arranged one again.
            copyFiles(".kept", "");
            const testing_support::KilledEvent run =
                testing_support::runKilledAtWrite(c.event, killAt);
            // A child that was not killed made fewer writes than the whole run, so the replay did
            // not repeat the event and proves nothing.
            ASSERT_TRUE(run.killed) << "at write " << killAt;
            const std::vector<std::string> state = startAndRead();
            // The whole save must match one side. A mixture of the two is the half-done event this
            // test looks for, even if each of its rows is known.
            EXPECT_TRUE(state == before || state == after)
                << c.name << ", killed at write " << killAt << " of " << whole.writes << ":"
                << differences(state, before, after);
        }
        // Puts the arranged save back and opens it, so the parent does not go on with files a
        // killed child has left.
        copyFiles(".kept", "");
        startAndRead();
    }
};

TEST_F(SaveKillTest, EachEventIsWhollyDoneOrWhollyNotDoneAfterAKillAtAnyOfItsWrites) {
    // Where the line between the two functions is drawn decides what is tested: writes made in
    // arrange are part of the state before, and only those made in the event are cut by a kill.
    const KillCase cases[] = {
        {"a shop purchase",
         [this] {
             Util::setCurrentScene(SceneId::kRoom);
             Layer* layer = Layer::create();
             harness->run(Scene::createWithChild(layer));
             ShopScene* shop = ShopScene::create();
             const Size visible = Director::getInstance()->getVisibleSize();
             shop->setPosition(visible.width / 2, visible.height / 2);
             layer->addChild(shop, 999);
             harness->frames(1);
             Node* counter = shop->getChildByTag(ShopScene::kBackgroundTag)
                                 ->getChildByTag(ShopScene::kCounterTag);
             harness->tap(firstItem(counter));
             harness->advance(0.6f);
         },
         [this] {
             // The event looks the shop up again, because the two functions share no variables.
             // The shop is the only child that arrange added to the layer.
             auto* shop = dynamic_cast<ShopScene*>(runningLayer()->getChildren().front());
             harness->tap(firstItem(shop->getChildByTag(ShopScene::kConfirmTag)));
         }},
        {"starting a shift",
         [this] {
             Util::setCurrentWorkNo(0);
             runWork();
         },
         [this] { harness->tap(firstItem(onLayer(WorkNodeTag::kBackground))); }},
        {"a shift's pay", [this] { runFinishedShift(0); }, [this] { tapShiftEnd(); }},
        {"the bento's doubled pay",
         [this] {
             runFinishedShift(1);
             // The tap on the shift's end belongs to the arrangement here. What it writes is
             // already in the state before, and only the popup's button is put to the test.
             tapShiftEnd();
             harness->advance(0.6f);
         },
         [this] {
             harness->tap(firstItem(onLayer(WorkNodeTag::kPopupDimmer)));
             // The wait is part of the event, so writes made while the popup's action plays out
             // are counted and cut as well.
             harness->advance(0.6f);
         }},
        {"a payment",
         [] {
             // No scene is needed, since the event calls the rule directly. Day 7 is the repayment
             // day, and a debt of 500000 is larger than the payment of 50000, so the payment does
             // not clear it.
             Util::setActionCount(7);
             Util::setSyakin(500000);
         },
         [] { HensaiRules::pay(HensaiResultType::kPaidWithMoney, 50000); }},
        {"the debt roulette's stop",
         [this] {
             Util::setSyakin(0);
             Util::setClearLevel(5);
             Util::setActionCount(7);
             Util::setCurrentWorkNo(2);
             harness->run(SyakkinRoulletScene::createScene());
             harness->advance(0.55f);
             // The ok button has to be pressed before the roulette can be stopped; the press is
             // left out of the event.
             harness->tap(harness->findByName("ok"));
             harness->advance(0.55f);
         },
         [this] { harness->tap(harness->findByName("stop")); }},
        {"the streak bonus",
         [] {
             // With a streak of 10 and a bonus count of 1, creating the header menu is enough to
             // cause the writes, so the event has no tap.
             Util::setActionCount(0);
             Util::setRenzokuHensai(10);
             Util::setRenzokuHensaiBonusCount(1);
             Util::setCurrentScene(SceneId::kRoom);
             Util::setBackgroundMusic("home.mp3");
         },
         [] { HeaderMenuLayer::create(); }},
        {"item 1 in the room", [this] { openRoomItem(1); }, [this] { tapRoomItemUse(); }},
        {"item 2 in the room", [this] { openRoomItem(2); }, [this] { tapRoomItemUse(); }},
        {"the scratch card's first scratch",
         [this] {
             store()->setIntegerForKey("last_scratch_day", kYesterday);
             // The fixed seed comes before the card is created, so that the draws for the card are
             // the same on each run of the test.
             Util::seedRand(11);
             ScratchCardLayer* card = ScratchCardLayer::create();
             const Size win = Director::getInstance()->getWinSize();
             card->setPosition(win.width / 2, win.height / 2);
             harness->run(Scene::createWithChild(card));
         },
         [this] {
             // A scratch is a press and a move together; a move of one unit is enough for the
             // first scratch to be saved.
             const Vec2 centre = testing_support::Harness::worldCenter(scratchArea());
             harness->touchDown(centre);
             harness->touchMove(centre + Vec2(1, 0));
         }},
        {"a gift that brings her question", [this] { confirmGift(); }, [this] { pressGiftYes(); }},
        {"her question answered right",
         [this] {
             // The gift and the way to the answers are played in the parent, so the kills fall
             // only on the writes of the answer.
             confirmGift();
             quizAnswers();
         },
         [this] { tapAnswer(true); }},
        {"her question answered wrong",
         [this] {
             confirmGift();
             quizAnswers();
         },
         [this] { tapAnswer(false); }},
    };
    // A start comes before the copy, so the baseline is a save that a start has already opened and
    // completed, shared by all cases.
    startAndRead();
    copyFiles("", ".baseline");
    for (const KillCase& c : cases) {
        copyFiles(".baseline", "");  // every event starts from the same player
        playKilled(c);
    }
}
