/*
 * Brings up the game, its sheets and a registered player, and runs the one-layer scene once the
 * network is idle, so start-up requests cannot overlap a test.
 */
#include "tests/ui/KitFixture.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "state/Util.h"

using namespace engine;

void KitFixture::SetUp() {
    GameFixture::SetUp();
    useSheets({"parts1.plist", "ending1.plist"});
    startRegistered();
    ASSERT_TRUE(waitForIdleNetwork());
    layer = Layer::create();
    scene = Scene::createWithChild(layer);
    harness->run(scene);
}

int KitFixture::storedButtonId() {
    // The result is -1 when no restriction is stored.
    return KeyValueStore::getInstance()->getIntegerForKey("only_button_id", -1);
}

std::string KitFixture::text(const std::string& table, int key) {
    return Util::getText(table).get(key);
}
