/*
 * Drives the director by hand, so that a test decides when each frame happens. Construction resets
 * the shared engine state and points file access at a new temporary directory; destruction undoes
 * this and deletes the directory. Input is queued on the director and then a frame is stepped to
 * deliver it, so every gesture also moves game time on. Lookups start from the running scene and
 * give null when there is none.
 */
#include "tests/support/Harness.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "state/SaveDatabase.h"

using namespace engine;

namespace testing_support {
namespace {

std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelvorin-test-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so it needs the writable buffer. The added
    // slash lets callers append a file name directly; an empty result means that no directory was
    // made.
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) + "/" : std::string();
}

Node* findByNameIn(Node* node, const std::string& name) {
    if (!node) return nullptr;
    // The node is tested before its children, so a parent wins over a descendant of the same name.
    if (node->getName() == name) return node;
    for (Node* c : node->getChildren())
        if (Node* found = findByNameIn(c, name)) return found;
    return nullptr;
}

}  // namespace

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(const Options& options) : writableDir_(makeTempDir()) {
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(options.frameSize.width, options.frameSize.height);
    director->setDesignResolutionSize(options.designSize.width, options.designSize.height);
    director->driveClockMicroseconds();
    // Dropping the store here keeps an instance from an earlier test from being carried into this
    // one.
    KeyValueStore::destroyInstance();
    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath(writableDir_);
    files->setAssetRoot(options.assetRoot.empty() ? ZEL_ASSET_ROOT : options.assetRoot);
    files->setSearchResolutionsOrder({});
}

Harness::~Harness() {
    ScreenCapture::getInstance()->shutdown();  // no save outlives its test
    Director* director = Director::getInstance();
    director->reset();
    director->setRenderer(nullptr);
    KeyValueStore::destroyInstance();
    // The databases are closed before the directory that holds their files is removed.
    SaveDatabase::closeAll();
    Clock::reset();
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ignored;
    if (!writableDir_.empty()) std::filesystem::remove_all(writableDir_, ignored);
}

void Harness::setRenderer(Renderer* renderer) { Director::getInstance()->setRenderer(renderer); }

void Harness::run(Scene* scene) {
    Director* director = Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    frames(1);
}

Scene* Harness::runningScene() const { return Director::getInstance()->getRunningScene(); }

void Harness::frames(int count) {
    Director* director = Director::getInstance();
    for (int i = 0; i < count; ++i) director->mainLoop(kFrameSeconds);
}

void Harness::advance(float seconds) {
    // Rounds to the nearest frame: 0.11 s is 6.6 frames and becomes 7, while 0.001 s rounds to 0
    // and is raised to 1.
    int count = int(seconds / kFrameSeconds + 0.5f);
    frames(count < 1 ? 1 : count);
}

void Harness::touchDown(Vec2 point, int id) {
    Director::getInstance()->queueTouch(Director::TouchPhase::Began, id, point);
    frames(1);
}

void Harness::touchMove(Vec2 point, int id) {
    Director::getInstance()->queueTouch(Director::TouchPhase::Moved, id, point);
    frames(1);
}

void Harness::touchUp(Vec2 point, int id) {
    Director::getInstance()->queueTouch(Director::TouchPhase::Ended, id, point);
    frames(1);
}

void Harness::touchCancel(Vec2 point, int id) {
    Director::getInstance()->queueTouch(Director::TouchPhase::Cancelled, id, point);
    frames(1);
}

void Harness::tap(Vec2 point) {
    // Press and release fall in separate frames, so a tap takes two.
    touchDown(point);
    touchUp(point);
}

Vec2 Harness::worldCenter(const Node* node) {
    // The centre is found in the node's own space, (50, 20) for a 100 by 40 node, then converted
    // to world space. The node must not be null.
    const Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

void Harness::tap(const Node* node) {
    if (node) tap(worldCenter(node));
}

void Harness::drag(Vec2 from, Vec2 to, float seconds) {
    touchDown(from);
    // The fraction is dropped: 0.26 s is 15.6 frames and gives 15 moves, or 17 frames with the
    // press and release. At least one move is made, and the last has t = 1, the end point.
    const int steps = std::max(1, int(seconds / kFrameSeconds));
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / steps;
        touchMove(from + (to - from) * t);
    }
    touchUp(to);
}

void Harness::back() {
    Director::getInstance()->queueKey(KeyCode::Back, true);
    Director::getInstance()->queueKey(KeyCode::Back, false);
    frames(1);
}

Node* Harness::findByTagPath(const std::string& path) const {
    Node* node = runningScene();
    std::stringstream parts(path);
    std::string part;
    while (node && std::getline(parts, part, '/')) {
        // Empty parts are skipped, so "/3//12" equals "3/12" and an empty path gives the scene
        // itself. A tag that isn't found ends the walk with null.
        if (part.empty()) continue;
        node = node->getChildByTag(std::atoi(part.c_str()));
    }
    return node;
}

Node* Harness::findByName(const std::string& name) const { return findByNameIn(runningScene(), name); }

}  // namespace testing_support
