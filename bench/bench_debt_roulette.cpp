// The debt roulette spinning, drawn headless at 640 x 1136 in 1/60 s frames (the wheel
// turning 36 degrees every 0.05 s, the figures animating): the mean frame until its pixels
// are done as a share of the 16.7 ms budget, and its ratio to the same frame with the wheel
// at rest. Last line: share=N% ratio=N renderer=NAME
#include <cstdio>
#include <string>

#include "bench/HeadlessFrame.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SDLRenderer.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "repayment/SyakkinRoulletScene.h"
#include "state/Util.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kWarmFrames = 30;
constexpr int kFrames = 600;

double meanFrameMs(Director* director, SDLRenderer& renderer) {
    double total = 0;
    for (int i = 0; i < kFrames; ++i)
        total += HeadlessFrame::timed(renderer, [director] { director->mainLoop(kFrameSeconds); });
    return total / kFrames;
}

}  // namespace

int main() {
    double spinningMs = 0, restingMs = 0;
    std::string drew;
    {
        testing_support::Harness harness;
        auto renderer = HeadlessFrame::startRenderer("bench_debt_roulette");
        if (!renderer) return 1;
        Director* director = Director::getInstance();
        director->setContentScaleFactor(2);
        FileUtils::getInstance()->setSearchResolutionsOrder({"HD"});
        for (const char* sheet : {"parts1.plist", "ending1.plist", "parts5.plist"})
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        Util::init_db();
        Util::initUserStatus(1, "bench-device", "ベンチ");
        SyakkinRoulletScene* roulette = SyakkinRoulletScene::create();
        if (!roulette) {
            std::fprintf(stderr, "bench_debt_roulette: set-up failed (assets built?)\n");
            return 1;
        }
        harness.setRenderer(renderer.get());
        harness.run(Scene::createWithChild(roulette));
        roulette->removeChildByTag(SyakkinRoulletScene::kDimmerTag);  // the start message closed
        for (int i = 0; i < kWarmFrames; ++i) director->mainLoop(kFrameSeconds);
        drew = renderer->getName();
        spinningMs = meanFrameMs(director, *renderer);
        Node* wheel = roulette->getChildByTag(SyakkinRoulletScene::kBackgroundTag)
                          ->getChildByTag(SyakkinRoulletScene::kWheelTag);
        wheel->stopAllActions();
        for (int i = 0; i < kWarmFrames; ++i) director->mainLoop(kFrameSeconds);
        restingMs = meanFrameMs(director, *renderer);
        director->reset();
        harness.setRenderer(nullptr);
        AutoreleasePool::getInstance().drain();
    }
    std::printf("spinning frame: %.3f ms, wheel at rest: %.3f ms\n", spinningMs, restingMs);
    std::printf("share=%.1f%% ratio=%.2f renderer=%s\n", 100.0 * spinningMs / HeadlessFrame::kBudgetMs,
                restingMs > 0 ? spinningMs / restingMs : 0, drew.c_str());
    return 0;
}
