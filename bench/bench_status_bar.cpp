// One 0.5 s step of the status bar built in the room of a registered player, on a real
// "app.db" in a temporary directory, against one Util::getMoney in the same run. Prints the
// step as a share of a 1/60 s frame and its ratio to the read (share=N% ratio=N).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/MeanTimeReporter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "tests/support/Harness.h"
#include "ui/HeaderMenuLayer.h"
#include "ui/MainBars.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kMinRunSeconds = 0.3;  // per benchmark, keeps the program short

struct Room {
    std::unique_ptr<testing_support::Harness> harness;
    HeaderMenuLayer* bar = nullptr;  // owned by the running scene
};

Room roomWithBar() {
    Room room;
    room.harness = std::make_unique<testing_support::Harness>();
    engine::Director::getInstance()->setContentScaleFactor(2);
    engine::FileUtils::getInstance()->setSearchResolutionsOrder({"HD"});
    for (const char* sheet : {"parts1.plist", "parts2.plist"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    Util::init_db();
    Util::initUserStatus(1, "bench-device", "ベンチ");
    Util::setCurrentScene(SceneId::kRoom);
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    room.bar = MainBars::addStatusBar(layer, true);
    room.harness->run(scene);
    return room;
}

void BM_StatusStep(benchmark::State& state) {
    Room room = roomWithBar();
    for (auto _ : state) room.bar->updateStatus(HeaderMenuLayer::kTimerSeconds);
}
BENCHMARK(BM_StatusStep)->Unit(benchmark::kMicrosecond)->MinTime(kMinRunSeconds);

void BM_GetMoney(benchmark::State& state) {
    Room room = roomWithBar();
    for (auto _ : state) benchmark::DoNotOptimize(Util::getMoney());
}
BENCHMARK(BM_GetMoney)->Unit(benchmark::kMicrosecond)->MinTime(kMinRunSeconds);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MeanTimeReporter step;
    benchmark::RunSpecifiedBenchmarks(&step, "BM_StatusStep");
    MeanTimeReporter read;
    benchmark::RunSpecifiedBenchmarks(&read, "BM_GetMoney");
    benchmark::Shutdown();
    std::fflush(stdout);
    const double ratio = read.meanSeconds() > 0 ? step.meanSeconds() / read.meanSeconds() : 0;
    std::printf("share=%.2f%% ratio=%.2f\n", 100.0 * step.meanSeconds() / kFrameSeconds, ratio);
    return 0;
}
