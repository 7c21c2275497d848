// Every tutorial arrow points at what its tutorial names: each case builds its screen with
// the tutorial still to come, lets the arrow show, and checks the arrow's tip against the
// box of that button (or area) on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "casino/CasinoScene.h"
#include "casino/blackjack/BlackjackScene.h"
#include "casino/roulette/RouletteDummyScene.h"
#include "casino/roulette/RouletteScene.h"
#include "casino/slot/SlotPlayLimits.h"
#include "casino/slot/SlotPlayScene.h"
#include "casino/slot/SlotScene.h"
#include "casino/slot/SlotSymbol.h"
#include "club/KyabaFloorScene.h"
#include "club/KyabaScene.h"
#include "economy/ItemSelectLayer.h"
#include "economy/WorkScene.h"
#include "engine/base/Clock.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "room/RoomScene.h"
#include "server/StandInServer.h"
#include "state/GameIds.h"
#include "state/KyabaData.h"
#include "state/Util.h"
#include "tests/support/SceneFixture.h"
#include "ui/FooterMenuLayer.h"
#include "ui/HeaderMenuLayer.h"

using namespace engine;

namespace {

// Runs one parameterised test over a table of screens and checks that the tutorial arrow on each
// one touches the thing it should point at. SetUp marks every tutorial as seen; the test body then
// reopens those its case lists, lets the case open its screen, and asks it first for the arrow and
// then for the target. The fixture's helpers find nodes by type, tag or picture in the running
// scene and play through the steps some screens need. At the end tipOf and worldBox bring arrow
// and target into the same world coordinates for comparison. A failed lookup gives null, which the
// test body reports as a failure.
constexpr int kTutorialCount = 39;
// The 0.1 s on top of that second carries the clock past the moment the arrow appears.
constexpr float kArrowShown = 1.1f;  // every arrow shows 1 s after it is made
// A box from x 100 to 140 thus accepts tips from 99.5 to 140.5.
constexpr float kOnTheEdge = 0.5f;   // design units: a tip on the box's edge lies over it
// Positions in the list that menuItems gives for the footer bar. If the bar's order changes, these
// must change with it, or the cases measure the wrong button.
constexpr int kNavigationCasino = 0, kNavigationClub = 1, kNavigationWork = 2, kNavigationRoom = 3;
constexpr int kClubNo = 1;
constexpr int kSlotStake = 100;

// Declared ahead because the two types need each other: the callbacks in ArrowCase take the
// fixture, and the fixture takes ArrowCase as its parameter type.
class TutorialArrowTest;

// One row of the table. The test calls open, then arrow, then target, so the last two may rely on
// the screen that open left running.
struct ArrowCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores, as GoogleTest demands.
    const char* name;
    std::vector<const char*> unseen;  // tutorials still to come; every other one is seen
    // Must also let enough time pass for the arrow to show; the test body adds no wait of its own.
    std::function<void(TutorialArrowTest&)> open;
    std::function<Sprite*(TutorialArrowTest&)> arrow;
    std::function<Node*(TutorialArrowTest&)> target;
};

// GoogleTest finds this by argument lookup and prints the name in its messages; without it, it
// would fall back to dumping the struct's bytes.
void PrintTo(const ArrowCase& c, std::ostream* out) {
    *out << c.name;
}

class TutorialArrowTest : public SceneFixture, public ::testing::WithParamInterface<ArrowCase> {
public:
    using GameFixture::harness;
    using SceneFixture::menuItems;

    void SetUp() override {
        SceneFixture::SetUp();
        // The helpers look pictures up by frame name and find nothing when the cache has no such
        // frame, so a sheet left out here would surface as a null arrow or target.
        loadSheets({"pre_parts.plist", "parts1.plist", "parts2.plist", "parts3.plist",
                    "parts4.plist", "parts5.plist", "items1.plist", "ending1.plist",
                    "kyaba_parts1.plist", "blackjack1.plist", "visitor1.plist"});
        Util::setLevel(3);
        Util::setMoney(100000);
        Util::setSyakin(1000000);
        Util::setActionCount(0);
        // Names run from "tutorial1" to "tutorial39" without leading zeros. 1 means seen and 0
        // still to come; with all of them seen, only the tutorials a case reopens can bring up an
        // arrow.
        for (int i = 1; i <= kTutorialCount; ++i)
            Util::setUserDefaultInt("tutorial" + std::to_string(i), 1);
        Util::setOnlyButton(0);
        Util::seedRand(7);  // the same spins and visitors every run
        // Today's scratch card is taken, so no daily event covers the screens.
        KeyValueStore::getInstance()->setIntegerForKey("last_scratch_day", Util::getDateInteger(0));
        // Includes kSlotStake, the stake of the machine that slotMachine opens.
        for (int stake : {100, 1000, 5000, 10000, 50000}) server->setJackpotPool(stake, 0);
    }

    Node* root() const { return harness->runningScene(); }
    // Relies on a scene holding its screen's layer as its first child. Null when no scene runs or
    // the scene is still empty.
    Node* ownLayer() const {
        Node* scene = root();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    }
    // The cast turns both a missing layer and a layer of another type into null, so callers need
    // one check to know whether the expected screen is up.
    template <typename T>
    T* own() const {
        return dynamic_cast<T*>(ownLayer());
    }
    // Takes the first match in tree order. A null start means the whole running scene, so passing
    // on a failed lookup widens the search instead of ending it.
    template <typename T>
    T* first(Node* from = nullptr) const {
        std::vector<T*> found = all<T>(from ? from : root());
        return found.empty() ? nullptr : found.front();
    }
    // Walks depth first, the start node included, and lists a parent before its children. A null
    // node gives an empty list.
    template <typename T>
    static std::vector<T*> all(Node* node) {
        std::vector<T*> found;
        // A std::function rather than auto, because the lambda calls itself by name.
        std::function<void(Node*)> walk = [&](Node* n) {
            if (auto* t = dynamic_cast<T*>(n)) found.push_back(t);
            for (Node* child : n->getChildren()) walk(child);
        };
        if (node) walk(node);
        return found;
    }
    // The sprites that show the frame.
    std::vector<Sprite*> showing(const std::string& frame) const {
        SpriteFrame* wanted = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        std::vector<Sprite*> found;
        // Hidden sprites are not filtered out here; the test body checks the arrow's visibility
        // itself.
        for (Sprite* sprite : all<Sprite>(root()))
            if (wanted && sprite->isFrameDisplayed(wanted)) found.push_back(sprite);
        return found;
    }
    // The one tutorial arrow on the screen, or null when there is none or more than one.
    Sprite* onlyArrow() const {
        const std::vector<Sprite*> arrows = showing("arrow_up.png");
        // With two arrows up there is no telling which one belongs to the tutorial, so null makes
        // the case fail rather than measure an arbitrary one.
        return arrows.size() == 1 ? arrows.front() : nullptr;
    }
    // The button whose picture is the frame.
    MenuItem* buttonOf(const std::string& frame) const {
        SpriteFrame* wanted = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        for (MenuItemSprite* item : all<MenuItemSprite>(root())) {
            // Only the normal image is compared. A button whose normal image is not a sprite casts
            // to null and is passed over.
            auto* normal = dynamic_cast<Sprite*>(item->getNormalImage());
            if (wanted && normal && normal->isFrameDisplayed(wanted)) return item;
        }
        return nullptr;
    }
    MenuItem* navigationButton(int index) const {
        const std::vector<MenuItem*> items = menuItems(first<FooterMenuLayer>());
        // The cast makes a negative index huge, so the one comparison catches both ends of the
        // range.
        return size_t(index) < items.size() ? items[size_t(index)] : nullptr;
    }
    void run(Scene* scene, float seconds = kArrowShown) {
        harness->run(scene);
        harness->advance(seconds);
    }

    // --- Screens reached through play ---------------------------------------------------
    // The roulette board of table 1 (its table choice passed).
    RouletteScene* rouletteBoard() {
        harness->run(RouletteDummyScene::createScene());
        // The board is reached through the dummy scene, so own looks only after these frames, at
        // whichever scene is running by then.
        harness->frames(2);
        auto* roulette = own<RouletteScene>();
        // Picks table 1 directly instead of tapping its button. Without a board the step is
        // skipped and the caller receives null.
        if (roulette) roulette->showSelectView(1);
        harness->advance(0.1f);
        return roulette;
    }
    // A chip on RED, so that the confirmation opens.
    void betOnRed(RouletteScene* roulette) {
        harness->tap(roulette->getColorArray().front());
        harness->advance(0.2f);
        // The stake entry sits in a popup below the view node. The confirmation that follows uses
        // the same popup and panel tags but hangs directly on the roulette layer, which is where
        // its case looks.
        Node* view = roulette->getChildByTag(RouletteScene::kTagView);
        Node* dimmer = view ? view->getChildByTag(RouletteScene::kTagPopup) : nullptr;
        Node* panel = dimmer ? dimmer->getChildByTag(RouletteScene::kTagPanel) : nullptr;
        // An ASSERT leaves only this helper. The calling case runs on, but GoogleTest has already
        // recorded the failure.
        ASSERT_NE(panel, nullptr);
        auto* box = dynamic_cast<EditBox*>(panel->getChildByTag(RouletteScene::kTagEntryBox));
        ASSERT_NE(box, nullptr);
        box->setText("1");
        // The first menu item of the panel accepts the stake just typed, so the text has to be set
        // before this tap.
        harness->tap(menuItems(panel).front());
        harness->advance(1.2f);
    }
    // With the default of 0 seconds the machine gets a single frame, which suits cases that play
    // on it before any arrow is due.
    SlotPlayScene* slotMachine(float seconds = 0) {
        // Stored before the scene is created, so that the machine can find its stake while it is
        // being built.
        KeyValueStore::getInstance()->setIntegerForKey("slot_no", kSlotStake);
        harness->run(SlotPlayScene::createScene());
        harness->frames(1);
        if (seconds > 0) harness->advance(seconds);
        return own<SlotPlayScene>();
    }
    Node* slotBody() const {
        auto* machine = own<SlotPlayScene>();
        return machine ? machine->getChildByTag(SlotPlayScene::kTagBody) : nullptr;
    }
    Node* slotButton(int tag) const {
        // Buttons sit two levels down, in a menu inside the machine's body, while the arrows are
        // direct children of the body. A gap at either level gives null.
        Node* menu =
            slotBody() ? slotBody()->getChildByTag(SlotPlayScene::kTagButtonMenu) : nullptr;
        return menu ? menu->getChildByTag(tag) : nullptr;
    }
    // The START and LINE cases open the same screen with the same tutorial, so their arrows are
    // told apart by tag rather than through onlyArrow.
    Sprite* slotArrow(int tag) const {
        return slotBody() ? dynamic_cast<Sprite*>(slotBody()->getChildByTag(tag)) : nullptr;
    }
    void pressSlot(int tag) {
        // Activates the item directly, without a touch at its position. A missing button is passed
        // over and the frame still runs.
        if (auto* item = dynamic_cast<MenuItem*>(slotButton(tag))) item->activate();
        harness->frames(1);
    }
    void spinSlot() {
        pressSlot(SlotPlayScene::kTagStart);
        // Relies on the stop buttons having consecutive tags: reel 0 uses kTagStopFirst, reel 1
        // the next number, and so on.
        for (int reel = 0; reel < kReelCount; ++reel) {
            harness->advance(0.3f);
            pressSlot(SlotPlayScene::kTagStopFirst + reel);
        }
        // Follows the machine's own state rather than a fixed time, since the reels may still be
        // turning after the last stop is pressed.
        harness->advanceUntil([this] { return !own<SlotPlayScene>()->isSpinning(); }, 6);
    }
    // A hostess's table after her walk-in.
    KyabaFloorScene* clubTable(float seconds) {
        // The club's data, its stored number and the current scene id are all set before the table
        // is created. Both uses of kClubNo must name the same club, or the table would open on
        // data that was not set up here.
        Util::initKyabaData(kClubNo);
        KeyValueStore::getInstance()->setIntegerForKey("kyaba_no", kClubNo);
        Util::setCurrentScene(SceneId::kClub);
        harness->run(KyabaFloorScene::createScene());
        harness->advance(seconds);
        return own<KyabaFloorScene>();
    }
    void openWork() {
        standin::ScriptedReply clock;
        // The scripted reply carries the game clock's own time, so server and client agree about
        // what time it is.
        clock.body = timeText(Clock::now(), true);
        server->setScript("api/gettime.php", clock);
        Util::setCurrentScene(SceneId::kWork);
        harness->run(WorkScene::createScene());
        // The arrow's delay is counted only once the network is quiet, so time spent on requests
        // does not eat into it.
        waitForIdleNetwork();
        harness->advance(kArrowShown);
    }

    // Where an arrow points: the middle of the edge that its picture's point is drawn on
    // ("arrow_up.png" up, "tap_arrow_down.png" down), turned and flipped as shown.
    static Vec2 tipOf(const Sprite* arrow) {
        SpriteFrame* up = SpriteFrameCache::getInstance()->getSpriteFrameByName("arrow_up.png");
        const bool drawnUp = up && arrow->isFrameDisplayed(up);
        const Size size = arrow->getContentSize();
        // A flip swaps the end the point is on. "arrow_up.png" unflipped gives true, flipped gives
        // false; the down picture unflipped gives false, flipped gives true.
        const bool pointsUp = drawnUp != arrow->isFlippedY();
        // Y grows upwards, so the full height is the top edge: a 40 x 60 picture pointing up has
        // its tip at (20, 60) in its own space. The conversion then applies the node's transform,
        // while the flip has to be worked in beforehand.
        return arrow->convertToWorldSpace({size.width / 2, pointsUp ? size.height : 0});
    }
    // Gives the upright box around the node as it stands on the screen. All four corners are
    // needed because a turn can make any of them the outermost: a 100 x 40 node turned by 90
    // degrees covers 40 x 100.
    static Rect worldBox(const Node* node) {
        const Size size = node->getContentSize();
        // Starting values beyond any screen position, so the first corner replaces all four.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const Vec2 corner : {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height),
                                  Vec2(size.width, size.height)}) {
            const Vec2 at = node->convertToWorldSpace(corner);
            minX = std::min(minX, at.x), maxX = std::max(maxX, at.x);
            minY = std::min(minY, at.y), maxY = std::max(maxY, at.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

// Lets the second favourite's case use the arrow's parent as its target, because there the arrow
// is attached to the item it marks. Null passes through.
Node* parentOf(Node* node) {
    return node ? node->getParent() : nullptr;
}

// Each row is name, unseen tutorials, open, arrow, target. The lambdas capture nothing and reach
// the screen only through the fixture passed in, so rows do not depend on one another.
const ArrowCase kCases[] = {
    // The room: the navigation bar's casino and work buttons, the item column, the door.
    {"RoomCasinoButton",
     {"tutorial1"},
     [](TutorialArrowTest& t) { t.run(RoomScene::createScene()); },
     [](TutorialArrowTest& t) { return t.onlyArrow(); },
     [](TutorialArrowTest& t) { return t.navigationButton(kNavigationCasino); }},
    {"RoomWorkButton",
     {"tutorial15"},
     [](TutorialArrowTest& t) { t.run(RoomScene::createScene()); },
     [](TutorialArrowTest& t) { return t.onlyArrow(); },
     [](TutorialArrowTest& t) { return t.navigationButton(kNavigationWork); }},
    {"RoomItemColumn",
     {"tutorial33"},
     [](TutorialArrowTest& t) { t.run(RoomScene::createScene()); },
     [](TutorialArrowTest& t) { return t.onlyArrow(); },
     [](TutorialArrowTest& t) -> Node* { return t.first<ItemSelectLayer>(); }},
    {"RoomDoor",
     {"tutorial16"},
     [](TutorialArrowTest& t) { t.run(RoomScene::createScene(), 10 + kArrowShown); },
     [](TutorialArrowTest& t) { return t.onlyArrow(); },
     [](TutorialArrowTest& t) -> Node* { return t.buttonOf("houmon2.png"); }},
    // The casino: the roulette button, then the club button and the days plate.
    {"CasinoRouletteButton",
     {"tutorial2"},
     [](TutorialArrowTest& t) { t.run(CasinoScene::createScene()); },
     [](TutorialArrowTest& t) { return t.onlyArrow(); },
     [](TutorialArrowTest& t) -> Node* { return t.buttonOf("gambling1.png"); }},
    {"CasinoClubButton",
     {"tutorial10"},
     [](TutorialArrowTest& t) { t.run(CasinoScene::createScene()); },
     [](TutorialArrowTest& t) { return t.onlyArrow(); },
     [](TutorialArrowTest& t) { return t.navigationButton(kNavigationClub); }},
    {"CasinoDaysPlate",
     {"tutorial10"},
     [](TutorialArrowTest& t) { t.run(CasinoScene::createScene()); },
     [](TutorialArrowTest& t) {
         // Other tap arrows may use the same picture, so the header's own is picked out by its
         // parent.
         for (Sprite* arrow : t.showing("tap_arrow_down.png"))
             if (dynamic_cast<HeaderMenuLayer*>(arrow->getParent())) return arrow;
         // A bare nullptr would have a different type from the return above, and the lambda's
         // return type could not be deduced.
         return static_cast<Sprite*>(nullptr);
     },
     [](TutorialArrowTest& t) {
         HeaderMenuLayer* bar = t.first<HeaderMenuLayer>();
         return bar ? bar->getChildByTag(HeaderMenuLayer::kTagDaysPlate) : nullptr;
     }},
    // The blackjack floors: floor 1.
    {"BlackjackFirstFloor",
     {"tutorial18"},
     [](TutorialArrowTest& t) { t.run(BlackjackScene::createScene()); },
     [](TutorialArrowTest& t) { return t.onlyArrow(); },
     [](TutorialArrowTest& t) -> Node* { return t.buttonOf("bjsentaku1.png"); }},
    // The roulette: table 1, RED on the board, the confirmation of the first item.
    {"RouletteFirstTable",
     {"tutorial3"},
     [](TutorialArrowTest& t) { t.run(RouletteDummyScene::createScene(), 0.1f + kArrowShown); },
     [](TutorialArrowTest& t) { return t.onlyArrow(); },
     [](TutorialArrowTest& t) -> Node* { return t.buttonOf("roulettesentaku1.png"); }},
    {"RouletteRed",
     {"tutorial4"},
     [](TutorialArrowTest& t) {
         t.rouletteBoard();
         t.harness->advance(kArrowShown);
     },
     [](TutorialArrowTest& t) { return t.onlyArrow(); },
     [](TutorialArrowTest& t) {
         auto* roulette = t.own<RouletteScene>();
         // The same area that betOnRed taps.
         return roulette ? roulette->getColorArray().front() : nullptr;
     }},
    {"RouletteConfirmation",
     {"tutorial22"},
     [](TutorialArrowTest& t) {
         // If the board did not open, the bet is skipped and the null target or arrow fails the
         // case.
         if (RouletteScene* roulette = t.rouletteBoard()) t.betOnRed(roulette);
         t.harness->advance(kArrowShown);
     },
     [](TutorialArrowTest& t) { return t.onlyArrow(); },
     [](TutorialArrowTest& t) {
         auto* roulette = t.own<RouletteScene>();
         Node* dimmer = roulette ? roulette->getChildByTag(RouletteScene::kTagPopup) : nullptr;
         return dimmer ? dimmer->getChildByTag(RouletteScene::kTagPanel) : nullptr;
     }},
    // The slot machines: the 100-yen machine, START and LINE, the item bar.
    {"SlotHundredYenMachine",
     {"tutorial8"},
     [](TutorialArrowTest& t) { t.run(SlotScene::createScene()); },
     [](TutorialArrowTest& t) { return t.onlyArrow(); },
     [](TutorialArrowTest& t) -> Node* { return t.buttonOf("slotdai100.png"); }},
    {"SlotStartButton",
     {"tutorial9"},
     [](TutorialArrowTest& t) { t.slotMachine(kArrowShown); },
     [](TutorialArrowTest& t) { return t.slotArrow(SlotPlayScene::kTagStartArrow); },
     [](TutorialArrowTest& t) { return t.slotButton(SlotPlayScene::kTagStart); }},
    {"SlotLineButton",
     {"tutorial9"},
     [](TutorialArrowTest& t) { t.slotMachine(kArrowShown); },
     [](TutorialArrowTest& t) { return t.slotArrow(SlotPlayScene::kTagLineArrow); },
     [](TutorialArrowTest& t) { return t.slotButton(SlotPlayScene::kTagLine); }},
    {"SlotItemBar",
     {"tutorial34"},
     [](TutorialArrowTest& t) {
         t.slotMachine();
         // The <= plays one full spin more than kItemTutorialAfter; a limit of 5 would mean six
         // spins.
         for (int spin = 0; spin <= kItemTutorialAfter; ++spin) t.spinSlot();
         // Starts one more spin and leaves its reels running, since the arrow is expected during
         // play.
         t.pressSlot(SlotPlayScene::kTagStart);
         t.harness->advance(kArrowShown);
     },
     [](TutorialArrowTest& t) { return t.onlyArrow(); },
     [](TutorialArrowTest& t) {
         auto* machine = t.own<SlotPlayScene>();
         Node* bar = machine ? machine->getChildByTag(SlotPlayScene::kTagItemBar) : nullptr;
         const std::vector<MenuItem*> icons = TutorialArrowTest::menuItems(bar);
         // The tip is held to the first icon, a narrower target than the whole bar.
         return icons.empty() ? nullptr : icons.front();
     }},
    // The club: club 1's sign, the room button, her table's present button, the goods of
    // her second favourite, the return button after her first thanks.
    {"ClubFirstSign",
     {"tutorial11"},
     [](TutorialArrowTest& t) {
         // The screen is started directly rather than through the navigation bar, so the current
         // scene id is set by hand.
         Util::setCurrentScene(SceneId::kClub);
         t.run(KyabaScene::createScene());
     },
     [](TutorialArrowTest& t) { return t.onlyArrow(); },
     [](TutorialArrowTest& t) -> Node* { return t.buttonOf("kyabakanban1.png"); }},
    {"ClubRoomButton",
     {"tutorial32"},
     [](TutorialArrowTest& t) {
         Util::setCurrentScene(SceneId::kClub);
         t.run(KyabaScene::createScene());
     },
     [](TutorialArrowTest& t) { return t.onlyArrow(); },
     [](TutorialArrowTest& t) { return t.navigationButton(kNavigationRoom); }},
    {"ClubPresentButton",
     {"tutorial14"},
     [](TutorialArrowTest& t) { t.clubTable(KyabaFloorScene::kArrowDelaySeconds + kArrowShown); },
     [](TutorialArrowTest& t) { return t.onlyArrow(); },
     [](TutorialArrowTest& t) -> Node* { return t.buttonOf("button6.png"); }},
    {"ClubSecondFavourite",
     {"tutorial26"},
     [](TutorialArrowTest& t) {
         // Waits out the floor's delay and the walk-in, with 0.1 s to spare, before the goods menu
         // is opened.
         if (KyabaFloorScene* table = t.clubTable(KyabaFloorScene::kFloorDelaySeconds +
                                                  KyabaFloorScene::kWalkInSeconds + 0.1f))
             table->showGoodsMenu(table->getKyabaData()->getLevel());
         t.harness->advance(kArrowShown);
     },
     [](TutorialArrowTest& t) { return t.onlyArrow(); },
     [](TutorialArrowTest& t) { return parentOf(t.onlyArrow()); }},
    {"ClubReturnAfterThanks",
     {"tutorial27"},
     [](TutorialArrowTest& t) {
         if (KyabaFloorScene* table = t.clubTable(KyabaFloorScene::kFloorDelaySeconds +
                                                  KyabaFloorScene::kWalkInSeconds + 0.1f))
             table->showThanks(1, 0, "");
         // The tutorial starts only some time after the thanks, so that wait comes on top of the
         // arrow's own delay.
         t.harness->advance(KyabaFloorScene::kThanksTutorialSeconds + kArrowShown);
     },
     [](TutorialArrowTest& t) { return t.onlyArrow(); },
     [](TutorialArrowTest& t) -> Node* { return t.buttonOf("button_return.png"); }},
    // Work: the start panel's button.
    {"WorkStartButton",
     {"tutorial19"},
     [](TutorialArrowTest& t) { t.openWork(); },
     [](TutorialArrowTest& t) {
         const std::vector<Sprite*> arrows = t.showing("arrow_up.png");
         // More than one arrow is normal here, so onlyArrow would give null; the first one stands
         // for the others.
         return arrows.empty() ? nullptr : arrows.front();  // one on each of its images
     },
     [](TutorialArrowTest& t) -> Node* { return t.buttonOf("button3.png"); }},
};

TEST_P(TutorialArrowTest, TheTipLiesOverTheButtonItsTutorialNames) {
    const ArrowCase& c = GetParam();
    // Must come after SetUp, which marked everything as seen, and before open, so that the screen
    // is built with the tutorial pending.
    for (const char* name : c.unseen) Util::setUserDefaultInt(name, 0);
    c.open(*this);
    Sprite* arrow = c.arrow(*this);
    // ASSERT rather than EXPECT, because the lines below dereference both pointers.
    ASSERT_NE(arrow, nullptr);
    Node* target = c.target(*this);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(arrow->isVisible());
    const Vec2 tip = tipOf(arrow);
    const Rect box = worldBox(target);
    // Each side is checked separately, so a failure tells which way the arrow is off and prints
    // both coordinates.
    EXPECT_GE(tip.x, box.getMinX() - kOnTheEdge) << tip.x << " left of " << box.getMinX();
    EXPECT_LE(tip.x, box.getMaxX() + kOnTheEdge) << tip.x << " right of " << box.getMaxX();
    EXPECT_GE(tip.y, box.getMinY() - kOnTheEdge) << tip.y << " below " << box.getMinY();
    EXPECT_LE(tip.y, box.getMaxY() + kOnTheEdge) << tip.y << " above " << box.getMaxY();
}

INSTANTIATE_TEST_SUITE_P(Arrows, TutorialArrowTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ArrowCase>& info) {
                             // Yields names such as
                             // Arrows/TutorialArrowTest.TheTipLiesOverTheButtonItsTutorialNames/RoomDoor,
                             // which a test filter can pick out.
                             return info.param.name;
                         });

}  // namespace
