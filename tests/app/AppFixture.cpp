/*
 * Prepares the launch environment for scene tests and drives the loading scene through its nodes.
 * find walks child tags from the scene's layer, and labelText and submitNickname build on it, so
 * they need a running scene. SetUp must finish before a scene is run.
 */
#include "tests/app/AppFixture.h"

#include "app/LoadingScene.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/EditBox.h"
#include "state/Util.h"

using namespace engine;

void AppFixture::SetUp() {
    GameFixture::SetUp();
    java->setResult("getUUID", std::string("device-0001"));
    java->setResult("getAppVer", std::string("1.0.0"));
    // The cache is a singleton, so frames loaded by an earlier test would otherwise still be
    // there.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    // The device of the harness (640 x 1136) as the launch sets it up.
    Director::getInstance()->setContentScaleFactor(2);
    FileUtils::getInstance()->setSearchResolutionsOrder({"HD", "moc", "sound/bgm", "sound/se", "particle"});
}

// "4/9" takes the layer's child with tag 4, then that node's child with tag 9. Empty parts are
// skipped, so "" gives the layer itself; a missing child ends the walk with null.
Node* AppFixture::find(const std::string& path) const {
    Node* node = layer<Node>();
    size_t start = 0;
    while (node && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) node = node->getChildByTag(std::stoi(part));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

std::string AppFixture::labelText(const std::string& path) const {
    Node* node = find(path);
    auto* label = dynamic_cast<Label*>(node);
    return label ? label->getString() : "<no label " + path + ">";
}

std::string AppFixture::text(const std::string& table, int key) { return Util::getText(table).get(key); }

void AppFixture::runLoading() { harness->run(LoadingScene::createScene()); }

void AppFixture::openNicknamePopup() {
    Util::initApp();
    Util::setSendData(true);
    runLoading();
}

// A failed ASSERT leaves only this function, and the calling test goes on.
void AppFixture::submitNickname(const std::string& name) {
    auto* box = dynamic_cast<EditBox*>(find("4/9"));
    ASSERT_NE(box, nullptr);
    box->setText(name);
    Node* menu = find("4/13");
    ASSERT_NE(menu, nullptr);
    harness->tap(menu->getChildren().front());
}

