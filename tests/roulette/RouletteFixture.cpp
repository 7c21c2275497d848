/*
 * Drives the roulette scene for the tests the way a player would, by tapping nodes found through
 * their tags and moving the harness clock on. The helpers build on each other: a board is opened,
 * a bet entered and confirmed, the spin skipped, the marker placed and the gauge stopped. They
 * keep no state of their own and look the scene up afresh, so each one works only at its own stage
 * of the game. The waits follow the scene's animation times and have to change with them.
 */
#include "tests/roulette/RouletteFixture.h"

#include <functional>

#include "casino/roulette/RouletteDummyScene.h"
#include "engine/label/Label.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "ui/MessageLayer.h"

using namespace engine;

void RouletteFixture::SetUp() {
    // The base comes first because it prepares the harness that the rest relies on. Tests that
    // need other amounts set them after this call.
    SceneFixture::SetUp();
    loadSheets({"pre_parts.plist", "parts1.plist", "parts2.plist", "parts5.plist", "items1.plist",
                "ending1.plist", "kyaba_parts1.plist"});
    Util::setMoney(kStartMoney);
    Util::setActionCount(0);
}

RouletteScene* RouletteFixture::open() {
    harness->run(RouletteDummyScene::createScene());  // as the casino opens it
    harness->frames(1);
    return running();
}

// The roulette is the first child of the wrapping scene. The result is null when another screen is
// running, which callers use as a sign that the game was left.
RouletteScene* RouletteFixture::running() const {
    Scene* scene = harness->runningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<RouletteScene*>(scene->getChildren().front());
}

// Walks down by tag from the board's view, with numbers separated by slashes: "7/12" is the child
// tagged 12 of the child tagged 7. An empty path gives the view itself, and a missing step ends
// the walk with null. Parts must be decimal numbers, since std::stoi throws on others.
Node* RouletteFixture::view(const std::string& path) const {
    RouletteScene* scene = running();
    Node* node = scene ? scene->getChildByTag(RouletteScene::kTagView) : nullptr;
    size_t start = 0;
    while (node && start < path.size()) {
        const size_t slash = path.find('/', start);
        const std::string tag =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        node = node->getChildByTag(std::stoi(tag));
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    return node;
}

void RouletteFixture::chooseTable(int table) {
    // Tables count from 1 while the menu tags run from the first one, so table 3 has the first tag
    // plus 2.
    Node* menu = view(std::to_string(RouletteScene::kTagTableMenuFirst + table - 1));
    ASSERT_NE(menu, nullptr);
    harness->tap(menu->getChildByTag(RouletteScene::kTagTableButton));
    harness->advance(0.5f);
}

RouletteScene* RouletteFixture::openBoard(int table, bool firstGame) {
    const int done = firstGame ? 0 : 1;
    // Written before the scene is created so that it starts with the wanted state. In a first game
    // the windows then appear and are tapped away before a table can be chosen.
    for (const char* flag : {"tutorial3", "tutorial4", "tutorial5"})
        Util::setUserDefaultInt(flag, done);
    RouletteScene* scene = open();
    if (firstGame) finishTutorial();
    chooseTable(table);
    return scene;
}

void RouletteFixture::tapArea(Node* area) {
    harness->tap(area);
    harness->advance(0.2f);
}

Node* RouletteFixture::entryPanel() const {
    return view(std::to_string(RouletteScene::kTagPopup) + "/" +
                std::to_string(RouletteScene::kTagPanel));
}

void RouletteFixture::enterChips(const std::string& text, int button) {
    Node* panel = entryPanel();
    ASSERT_NE(panel, nullptr);
    auto* box = dynamic_cast<EditBox*>(panel->getChildByTag(RouletteScene::kTagEntryBox));
    ASSERT_NE(box, nullptr);
    box->setText(text);
    // The panel has exactly two buttons, and the caller picks one by its index.
    const std::vector<MenuItem*> items = menuItems(panel);
    ASSERT_EQ(items.size(), 2u);
    harness->tap(items[button]);
}

std::string RouletteFixture::entryError() const {
    Node* panel = entryPanel();
    auto* error =
        panel ? dynamic_cast<Label*>(panel->getChildByTag(RouletteScene::kTagEntryError)) : nullptr;
    // The placeholder separates a missing label from one that is there but empty.
    return error ? error->getString() : "<none>";
}

std::string RouletteFixture::text(int key) {
    return Util::getText("roulettetext").get(key);
}

bool RouletteFixture::hasFrame(const std::string& name) {
    return SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
}

void RouletteFixture::finishTutorial() {
    // Searches the whole running scene depth first, because a window may hang at any level.
    std::function<MessageLayer*(Node*)> find = [&](Node* n) -> MessageLayer* {
        if (!n) return nullptr;
        if (auto* m = dynamic_cast<MessageLayer*>(n)) return m;
        for (Node* child : n->getChildren())
            if (MessageLayer* m = find(child)) return m;
        return nullptr;
    };
    for (int i = 0; i < 30; ++i) {
        MessageLayer* message = find(harness->runningScene());
        if (!message) return;
        // A window already closing is left alone and only given time; another tap could reach
        // whatever follows it. The limit of 30 rounds, 24 s of game time, turns an endless chain
        // of windows into a failure.
        if (!message->isClosing()) harness->tap(message->getChildByTag(MessageLayer::kWindowTag));
        harness->advance(0.8f);
    }
    ADD_FAILURE() << "the tutorial window stayed";
}

// --- A game ----------------------------------------------------------------------------------

RouletteScene* RouletteFixture::openConfirm(int table, int area, int chips) {
    // Set before the board opens, so that neither tutorial interrupts the bet and the first stop
    // is graded by the marker. Tests of the forced stop reset tutorial31 afterwards.
    for (const char* flag : {"tutorial6", "tutorial31"}) Util::setUserDefaultInt(flag, 1);
    RouletteScene* scene = openBoard(table);
    if (!scene) return nullptr;
    tapArea(areaOf(area));
    enterChips(std::to_string(chips));
    harness->advance(1.2f);  // the entry fades, the confirmation slides in
    return scene;
}

Node* RouletteFixture::areaOf(int code) const {
    Node* table = view(std::to_string(RouletteScene::kTagTable));
    return table ? table->getChildByTag(code) : nullptr;
}

Node* RouletteFixture::confirmPanel() const {
    RouletteScene* scene = running();
    // This popup sits on the scene itself, whereas the entry and the retry offer use the same tags
    // below the board's view.
    Node* dimmer = scene ? scene->getChildByTag(RouletteScene::kTagPopup) : nullptr;
    return dimmer ? dimmer->getChildByTag(RouletteScene::kTagPanel) : nullptr;
}

void RouletteFixture::answer(bool yes) {
    const std::vector<MenuItem*> items = menuItems(confirmPanel());
    ASSERT_GE(items.size(), 2u);
    // Counted from the end, as item buttons may come first: with three entries, yes is index 1 and
    // no is index 2.
    harness->tap(items[items.size() - (yes ? 2 : 1)]);
}

void RouletteFixture::skipToGauge() {
    harness->advance(7.5f);  // chips at 0.4 s, wheel at 3.4 s, skip shown 3.8 s later
    RouletteScene* scene = running();
    Node* skip = scene ? scene->getChildByTag(RouletteScene::kTagSkip) : nullptr;
    ASSERT_NE(skip, nullptr);
    harness->tap(menuItems(skip).front());
    harness->advance(1.1f);  // the black cover fades in, the gauge comes, the cover fades out
}

MenuItem* RouletteFixture::stopButton() const {
    // The board holds other menus too, so the stop button is told apart by its menu's z-order of
    // 17. Once pressed it is no longer visible, and the result is null.
    for (MenuItem* item : menuItems(view()))
        if (item->isVisible() && item->isEnabled() && item->getParent()->getLocalZOrder() == 17)
            return item;
    return nullptr;
}

void RouletteFixture::stopOn(int grade) {
    Node* marker = view(std::to_string(RouletteScene::kTagGaugeMarker));
    Node* bar = view(std::to_string(RouletteScene::kTagGaugeBar));
    ASSERT_NE(marker, nullptr);
    // Without this the marker would go on moving and the grade would depend on timing.
    marker->stopAllActions();
    if (grade == 0)
        marker->setPositionX(bar->getPositionX() - bar->getContentSize().width / 2);
    else
        marker->setPositionX(view(std::to_string(grade))->getPositionX());
    MenuItem* stop = stopButton();
    ASSERT_NE(stop, nullptr);
    harness->tap(stop);
}

Node* RouletteFixture::offerPanel() const {
    // The same path as the entry panel; which of the two it finds depends on the stage of the
    // game.
    return view(std::to_string(RouletteScene::kTagPopup) + "/" +
                std::to_string(RouletteScene::kTagPanel));
}

Node* RouletteFixture::resultPanel() const {
    Node* panel = confirmPanel();
    // The confirmation lives under the same tags, but it has at least yes and no. A single button
    // therefore marks the result, and a panel without buttons yet does not count as open.
    return panel && !menuItems(panel).empty() && menuItems(panel).size() == 1 ? panel : nullptr;
}

RouletteScene* RouletteFixture::playTo(int table, int area, int chips, int grade) {
    RouletteScene* scene = openConfirm(table, area, chips);
    if (!scene) return nullptr;
    answer(true);
    skipToGauge();
    stopOn(grade);
    // Ends 0.1 s after the hand-over, so a settled game shows its result on the board while the
    // popup is still to come.
    harness->advance(3.6f);
    return scene;
}
