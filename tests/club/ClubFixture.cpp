/*
 * Puts a prepared player into the club's scenes and finds things on the screen for the tests.
 * SetUp fixes the player's state and loads the sprite sheets, and then a run method starts the
 * entrance or a table and returns its layer. The searches walk the node tree through collect, and
 * tapFrame builds on them to press a button known only by its picture.
 */
#include "tests/club/ClubFixture.h"

#include "club/KyabaFloorScene.h"
#include "club/KyabaScene.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"

using namespace engine;

void ClubFixture::SetUp() {
    SceneFixture::SetUp();
    loadSheets({"pre_parts.plist", "parts1.plist", "parts2.plist", "parts3.plist",
                "kyaba_parts1.plist", "ending1.plist"});
    // Drops what the server has logged so far, so a test counts only its own requests.
    server->clearRequests();
    Util::setLevel(5);
    Util::setMoney(30000);
    Util::setActionCount(0);
    for (const char* seen : {"tutorial11", "tutorial12", "tutorial14", "tutorial26", "tutorial32"})
        Util::setUserDefaultInt(seen, 1);
    Util::setCurrentScene(3);
}

KyabaScene* ClubFixture::runEntrance() {
    harness->run(KyabaScene::createScene());
    return layer<KyabaScene>();
}

KyabaScene* ClubFixture::runList(int club) {
    KyabaScene* entrance = runEntrance();
    // A failed start is passed on as null, so callers must check the result.
    if (entrance) entrance->showList(club);
    harness->frames(1);
    return entrance;
}

KyabaFloorScene* ClubFixture::runTable(int kyabaNo) {
    // The scene takes its hostess from this key, so it must be stored before createScene.
    store()->setIntegerForKey("kyaba_no", kyabaNo);
    harness->run(KyabaFloorScene::createScene());
    return layer<KyabaFloorScene>();
}

Node* ClubFixture::background() const {
    Scene* scene = harness->runningScene();
    Node* own = scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    return own ? own->getChildByTag(1) : nullptr;
}

void ClubFixture::collect(Node* root, const std::function<void(Node*)>& visit) {
    if (!root) return;
    visit(root);
    // Sorting first makes the results follow the children's sorted order and not the order of
    // adding. The visitor must not add or remove siblings of the node it gets, as their parent's
    // list is being walked.
    root->sortChildren();
    for (Node* child : root->getChildren()) collect(child, visit);
}

bool ClubFixture::hasText(Node* root, const std::string& text) {
    // The whole label must match; a part of its text does not count.
    for (const std::string& shown : labelTexts(root))
        if (shown == text) return true;
    return false;
}

MenuItem* ClubFixture::itemOfFrame(Node* root, const std::string& frame) {
    SpriteFrame* wanted = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    if (!wanted) return nullptr;
    for (MenuItemSprite* item : all<MenuItemSprite>(root)) {
        auto* normal = dynamic_cast<Sprite*>(item->getNormalImage());
        // Compares the frame on display, since a sprite does not give its frame's name here. The
        // first match in depth-first order wins when several buttons share a picture.
        if (normal && normal->isFrameDisplayed(wanted)) return item;
    }
    return nullptr;
}

void ClubFixture::tapFrame(const std::string& frame) {
    MenuItem* item = itemOfFrame(harness->runningScene(), frame);
    // A failure here ends only this helper; the calling test continues.
    ASSERT_NE(item, nullptr) << frame;
    harness->tap(item);
}

std::string ClubFixture::text(const std::string& table, int key) {
    return Util::getText(table).get(key);
}
