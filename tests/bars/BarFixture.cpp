/*
 * Prepares the shared ground for the bar tests and gives them ways to build a bar and read it
 * back. SetUp loads the sprite sheets and fixes the player's figures; buildBar and buildFooter
 * record the scene id, create the bar and hand it to runOnNewScene. The lookup helpers then walk
 * the node tree for layers, popups, labels and menu items. The scene id is global state in Util,
 * so it is set before a bar is created.
 */
#include "tests/bars/BarFixture.h"

#include "engine/ui/Menu.h"
#include "ui/FooterMenuLayer.h"
#include "ui/HeaderMenuLayer.h"

using namespace engine;

void BarFixture::SetUp() {
    SceneFixture::SetUp();
    loadSheets({"pre_parts.plist", "parts1.plist", "parts2.plist", "kyaba_parts1.plist"});
    Util::setLevel(3);
    Util::setMoney(100000);
    Util::setSyakin(1000000);
    Util::setGoldWing(5);
    Util::setActionCount(0);
}

HeaderMenuLayer* BarFixture::buildBar(int sceneId, bool withMenu) {
    Util::setCurrentScene(sceneId);
    HeaderMenuLayer* bar = HeaderMenuLayer::create();
    EXPECT_NE(bar, nullptr);
    // EXPECT_NE records the failure but does not leave the function, so null is returned by hand.
    if (!bar) return nullptr;
    if (withMenu) bar->setMenu(true);
    runOnNewScene(bar, 13, 23);
    return bar;
}

FooterMenuLayer* BarFixture::buildFooter(int sceneId) {
    Util::setCurrentScene(sceneId);
    FooterMenuLayer* bar = FooterMenuLayer::create();
    EXPECT_NE(bar, nullptr);
    if (!bar) return nullptr;
    bar->setMenu(sceneId);
    runOnNewScene(bar, 12, 13);
    return bar;
}

void BarFixture::runOnNewScene(Node* bar, int z, int tag) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    layer->addChild(bar, z, tag);
    harness->run(scene);
}

Node* BarFixture::runningLayer() const {
    Scene* scene = harness->runningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

std::vector<Node*> BarFixture::childrenWithTag(Node* parent, int tag) {
    std::vector<Node*> found;
    if (!parent) return found;
    // Sorted first so that the last match is the topmost one.
    parent->sortChildren();
    for (Node* child : parent->getChildren())
        if (child->getTag() == tag) found.push_back(child);
    return found;
}

std::string BarFixture::panelText(Node* dimmer) {
    if (!dimmer) return "";
    const std::vector<std::string> texts =
        labelTexts(dimmer->getChildByTag(HeaderMenuLayer::kTagPanel));
    return texts.empty() ? "" : texts.front();
}

Node* BarFixture::menuItem(Node* node, int index) {
    const std::vector<MenuItem*> items = menuItems(node);
    // The index must be zero or more; one past the last item gives null.
    return index < int(items.size()) ? items[index] : nullptr;
}

std::string BarFixture::text(int key) {
    return Util::getText("headermenutext").get(key);
}
