// The credits' frame that shows the next picture while two lines scroll, the picture loaded
// ahead as the credits do, headless at 640x1136, against an ordinary credits frame, each
// until its pixels are done. Prints the change frame as a share of a 1/60 s frame and its
// ratio to the ordinary one (share=N% ratio=N renderer=NAME).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "bench/HeadlessFrame.h"
#include "bench/MeanTimeReporter.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SDLRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "state/Util.h"
#include "story/StaffRollScene.h"
#include "tests/support/Harness.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kMinRunSeconds = 0.5;  // per benchmark, keeps the program short
constexpr float kTwoLinesAt = 12;  // seconds into the credits: lines 1 and 2 on screen

std::string rendererName;  // of the last set-up, for the last line

struct Setup {
    std::unique_ptr<testing_support::Harness> harness;
    std::unique_ptr<engine::SDLRenderer> renderer;
    engine::Sprite* picture = nullptr;  // the credits' picture, owned by the scene
};

Setup start() {
    Setup setup;
    setup.harness = std::make_unique<testing_support::Harness>();
    engine::Director::getInstance()->setContentScaleFactor(2);
    engine::FileUtils::getInstance()->setSearchResolutionsOrder({"HD", "sound/bgm", "sound/se"});
    Util::init_db();
    Util::initUserStatus(1, "bench-device", "ベンチ");
    setup.renderer = engine::SDLRenderer::createOffscreen(HeadlessFrame::kWidth, HeadlessFrame::kHeight);
    setup.harness->setRenderer(setup.renderer.get());
    if (setup.renderer) rendererName = setup.renderer->getName();
    setup.harness->run(StaffRollScene::createScene());
    auto* credits = dynamic_cast<StaffRollScene*>(setup.harness->runningScene()->getChildren().front());
    setup.picture = dynamic_cast<engine::Sprite*>(credits->getChildByTag(StaffRollScene::kPictureTag));
    setup.picture->stopAllActions();  // the bench changes the picture itself
    setup.harness->advance(kTwoLinesAt);
    return setup;
}

// Decodes the picture ahead, as the credits do, and waits until it is a texture.
void loadAhead(const std::string& name) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->removeTextureForKey(name);
    cache->preloadImage(name);
    while (cache->isPreloading(name)) {
        SDL_Delay(1);
        cache->finishPreloads();
    }
}

void BM_PictureChangeFrame(benchmark::State& state) {
    Setup setup = start();
    std::string shown = "omake5_1.jpg", next = "omake5_2.jpg";
    for (auto _ : state) {
        state.PauseTiming();
        loadAhead(next);
        state.ResumeTiming();
        Util::replaceSpriteImage(setup.picture, next);
        setup.harness->frames(1);
        setup.renderer->finish();
        std::swap(shown, next);
    }
    setup.harness->setRenderer(nullptr);
}
BENCHMARK(BM_PictureChangeFrame)->Unit(benchmark::kMicrosecond)->MinTime(kMinRunSeconds);

void BM_CreditsFrame(benchmark::State& state) {
    Setup setup = start();
    for (auto _ : state) {
        setup.harness->frames(1);
        setup.renderer->finish();
    }
    setup.harness->setRenderer(nullptr);
}
BENCHMARK(BM_CreditsFrame)->Unit(benchmark::kMicrosecond)->MinTime(kMinRunSeconds);

}  // namespace

int main(int argc, char** argv) {
    HeadlessFrame::startVideo();
    benchmark::Initialize(&argc, argv);
    MeanTimeReporter change;
    benchmark::RunSpecifiedBenchmarks(&change, "BM_PictureChangeFrame");
    MeanTimeReporter ordinary;
    benchmark::RunSpecifiedBenchmarks(&ordinary, "BM_CreditsFrame");
    benchmark::Shutdown();
    std::fflush(stdout);
    const double ratio = ordinary.meanSeconds() > 0 ? change.meanSeconds() / ordinary.meanSeconds() : 0;
    std::printf("share=%.2f%% ratio=%.2f renderer=%s\n", 100.0 * change.meanSeconds() / kFrameSeconds, ratio,
                rendererName.c_str());
    return 0;
}
