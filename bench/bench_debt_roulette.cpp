// The debt roulette spinning, drawn headless at 640 x 1136 in 1/60 s frames (the wheel
// turning 36 degrees every 0.05 s, the figures animating): main-thread CPU per frame as a
// share of the 16.7 ms budget, and its ratio to the same frame with the wheel at rest.
// Last line: share=N% ratio=N
#include <SDL.h>
#include <SDL_image.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "engine/platform/FileUtils.h"
#include "engine/render/SDLRenderer.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "repayment/SyakkinRoulletScene.h"
#include "state/Util.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

constexpr int kWidth = 640, kHeight = 1136;  // pixels
constexpr float kFrameSeconds = 1.0f / 60;
constexpr double kBudgetMs = 1000.0 / 60;
constexpr int kWarmFrames = 30;
constexpr int kFrames = 600;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

double meanFrameMs(Director* director) {
    const double start = threadCpuMs();
    for (int i = 0; i < kFrames; ++i) director->mainLoop(kFrameSeconds);
    return (threadCpuMs() - start) / kFrames;
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);
    IMG_Init(IMG_INIT_PNG);
    double spinningMs = 0, restingMs = 0;
    {
        testing_support::Harness harness;
        Director* director = Director::getInstance();
        director->setContentScaleFactor(2);
        FileUtils::getInstance()->setSearchResolutionsOrder({"HD"});
        for (const char* sheet : {"parts1.plist", "ending1.plist", "parts5.plist"})
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        Util::init_db();
        Util::initUserStatus(1, "bench-device", "ベンチ");
        auto renderer = SDLRenderer::createOffscreen(kWidth, kHeight);
        SyakkinRoulletScene* roulette = SyakkinRoulletScene::create();
        if (!renderer || !roulette) {
            std::fprintf(stderr, "bench_debt_roulette: set-up failed (assets built?)\n");
            return 1;
        }
        harness.setRenderer(renderer.get());
        harness.run(Scene::createWithChild(roulette));
        roulette->removeChildByTag(SyakkinRoulletScene::kDimmerTag);  // the start message closed
        for (int i = 0; i < kWarmFrames; ++i) director->mainLoop(kFrameSeconds);
        spinningMs = meanFrameMs(director);
        Node* wheel = roulette->getChildByTag(SyakkinRoulletScene::kBackgroundTag)
                          ->getChildByTag(SyakkinRoulletScene::kWheelTag);
        wheel->stopAllActions();
        for (int i = 0; i < kWarmFrames; ++i) director->mainLoop(kFrameSeconds);
        restingMs = meanFrameMs(director);
        director->reset();
        harness.setRenderer(nullptr);
        AutoreleasePool::getInstance().drain();
    }
    std::printf("spinning frame: %.3f ms, wheel at rest: %.3f ms\n", spinningMs, restingMs);
    std::printf("share=%.1f%% ratio=%.2f\n", 100.0 * spinningMs / kBudgetMs,
                restingMs > 0 ? spinningMs / restingMs : 0);
    return 0;
}
