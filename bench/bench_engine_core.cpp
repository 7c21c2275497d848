// One frame of the engine core: 1,000 sprites each running a looping move-scale-fade chain,
// plus 200 interval timers, and the tree visited and transformed into a renderer that draws
// nothing (so the figure is the engine's own work, not the pixels). Prints the mean frame
// time as a share of the 60 Hz frame budget on its last line (share=N.NN%).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "bench/MeanTimeReporter.h"

using namespace engine;

namespace {

constexpr int kNodes = 1000;                // sprites with a looping chain
constexpr int kTimers = 200;                // interval timers
constexpr float kFrameSeconds = 1.0f / 60;  // virtual time per frame
constexpr double kFrameBudgetNs = 16.7e6;   // one frame at 60 Hz
constexpr double kMinRunSeconds = 0.5;      // per benchmark, keeps the program short

long timerCalls = 0;     // keeps the timer bodies observable

void buildScene() {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        Sprite* node = Sprite::create();
        node->setTextureRect({0, 0, 6, 6});
        node->setPosition(float(i % 40) * 8, float(i / 40) * 8);
        scene->addChild(node);
        node->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, {4, 0}), ScaleTo::create(0.25f, 1.2f),
                             FadeOut::create(0.25f), FadeIn::create(0.25f))));
        if (i < kTimers) {
            const float interval = 0.05f * float(1 + i % 4);
            node->schedule([](float) { ++timerCalls; }, "tick" + std::to_string(i), interval);
        }
    }
}

void BM_EngineCoreFrame(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    NullRenderer renderer;
    director->setRenderer(&renderer);
    buildScene();
    for (auto _ : state) director->mainLoop(kFrameSeconds);
    benchmark::DoNotOptimize(timerCalls);
    benchmark::DoNotOptimize(renderer.framesBegun());
    director->reset();
    director->setRenderer(nullptr);
}
BENCHMARK(BM_EngineCoreFrame)->Unit(benchmark::kMicrosecond)->MinTime(kMinRunSeconds);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    std::printf("share=%.2f%%\n", 100.0 * reporter.meanSeconds() * 1e9 / kFrameBudgetNs);
    return 0;
}
