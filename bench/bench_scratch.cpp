// The daily scratch card over the room, drawn headless at 640 x 1136 by the headless
// renderer: one whole frame (input, timers, actions, drawing) until its pixels are done, with
// three areas erasing at once under three moving fingers, as a share of the 16.7 ms budget,
// and its ratio to the same frame with the card up and no area erasing. Last line:
// share=N% ratio=N renderer=NAME
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include "bench/HeadlessFrame.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/SDLRenderer.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "room/RoomScene.h"
#include "room/ScratchCardLayer.h"
#include "room/ScratchLayer.h"
#include "state/Util.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kFrames = 240;  // measured per side
constexpr float kCardArrivalSeconds = 1.5f;
constexpr float kStrokeReach = 14;  // points a finger wanders from its area's centre
constexpr int kStrokePeriod = 40;   // frames of one back-and-forth

ScratchCardLayer* findCard(Node* node) {
    if (!node) return nullptr;
    if (auto* card = dynamic_cast<ScratchCardLayer*>(node)) return card;
    for (Node* child : node->getChildren())
        if (ScratchCardLayer* card = findCard(child)) return card;
    return nullptr;
}

// The mean frame over kFrames, with the step run before each.
double meanFrameMs(SDLRenderer& renderer, const std::function<void(int)>& step) {
    Director* director = Director::getInstance();
    double total = 0;
    for (int f = 0; f < kFrames; ++f) {
        step(f);
        total += HeadlessFrame::timed(renderer, [director] { director->mainLoop(kFrameSeconds); });
    }
    return total / kFrames;
}

}  // namespace

int main() {
    testing_support::Harness harness;
    auto renderer = HeadlessFrame::startRenderer("bench_scratch");
    if (!renderer) return 1;
    Director* director = Director::getInstance();
    director->setContentScaleFactor(2);
    FileUtils::getInstance()->setSearchResolutionsOrder({"HD", "sound/bgm", "sound/se"});
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    bool sheets = true;
    for (const char* sheet : {"parts1.plist", "parts2.plist", "ending1.plist", "parts3.plist"})
        sheets = frames->addSpriteFramesWithFile(sheet) && sheets;
    if (!sheets) {
        std::fprintf(stderr, "bench_scratch: set-up failed (assets built?)\n");
        return 1;
    }
    harness.setRenderer(renderer.get());
    Util::init_db();
    Util::initUserStatus(1, "bench-device", "ベンチ");
    for (const char* seen : {"tutorial1", "tutorial20", "tutorial28"})
        Util::setUserDefaultInt(seen, 1);
    KeyValueStore::getInstance()->setIntegerForKey("last_scratch_day", Util::getDateInteger(-1));
    harness.run(RoomScene::createScene());
    harness.advance(kCardArrivalSeconds);
    ScratchCardLayer* card = findCard(harness.runningScene());
    if (!card) {
        std::fprintf(stderr, "bench_scratch: no card came into the room\n");
        return 1;
    }
    Node* image = card->getChildByTag(ScratchCardLayer::kCardTag);
    std::vector<Vec2> centres;
    for (int tag : {1000, 1004, 1002})
        centres.push_back(testing_support::Harness::worldCenter(image->getChildByTag(tag)));

    const double idleMs = meanFrameMs(*renderer, [](int) {});

    for (size_t i = 0; i < centres.size(); ++i)
        director->queueTouch(Director::TouchPhase::Began, int(i), centres[i]);
    const double erasingMs = meanFrameMs(*renderer, [&](int f) {
        const float phase = 2 * 3.14159265f * float(f % kStrokePeriod) / kStrokePeriod;
        for (size_t i = 0; i < centres.size(); ++i)
            director->queueTouch(Director::TouchPhase::Moved, int(i),
                                 centres[i] + Vec2(kStrokeReach * std::sin(phase),
                                                   kStrokeReach * std::cos(phase + float(i))));
    });
    int erasing = 0;
    for (int tag : card->getScratchedTags())
        erasing += static_cast<ScratchLayer*>(image->getChildByTag(tag))->getScratched() ? 1 : 0;
    if (erasing != 3) {
        std::fprintf(stderr, "bench_scratch: %d areas erasing, not 3\n", erasing);
        return 1;
    }
    harness.setRenderer(nullptr);
    std::printf("idle frame %.3f ms, erasing frame %.3f ms\n", idleMs, erasingMs);
    std::printf("share=%.2f%% ratio=%.2f renderer=%s\n", 100.0 * erasingMs / HeadlessFrame::kBudgetMs,
                idleMs > 0 ? erasingMs / idleMs : 0, renderer->getName());
    return 0;
}
