// Start-up of a registered player, headless: the main thread's CPU time from the start hook
// to the title scene running, with 1/60 s frames stepped as fast as the machine goes,
// against an in-process stand-in server. Prints that time as a share of the 1.45 s the
// loading scene's own delays take on its last line (share=N%).
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "app/LoadingScene.h"
#include "app/StartHook.h"
#include "app/TitleScene.h"
#include "engine/base/Application.h"
#include "engine/base/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "server/StandInServer.h"
#include "state/Util.h"
#include "tests/support/FakeJavaPart.h"
#include "tests/support/Harness.h"
#include "bench/MeanTimeReporter.h"

using namespace engine;

namespace {

constexpr float kFrameSeconds = 1.0f / 60;  // virtual time per frame
constexpr double kLoadingDelaySeconds = 1.45;  // 0.25 s + 6 x 0.2 s of the loading steps
constexpr int kMaxFrames = 600;             // ten virtual seconds: the title is late
constexpr double kMinRunSeconds = 0.5;      // per benchmark, keeps the program short

bool reachedTitle = true;       // every run ended on the title

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

bool titleRunning() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || Director::getInstance()->isInTransition() || scene->getChildren().empty()) return false;
    return dynamic_cast<TitleScene*>(scene->getChildren().front()) != nullptr;
}

void BM_StartupToTitle(benchmark::State& state) {
    standin::StandInServer server({});
    if (!server.start()) {
        state.SkipWithError("stand-in server did not start");
        return;
    }
    Settings& settings = Settings::getInstance();
    settings.set("gameApiServer", server.baseUrl());
    settings.set("promoServer", server.promoUrl());
    settings.set("statsServer", server.baseUrl() + "stats/");
    FakeJavaPart java;
    java.setResult("getUUID", std::string("bench-device"));
    java.setResult("getAppVer", std::string("1.0.0"));

    for (auto _ : state) {
        // A registered player in a fresh writable directory (not timed).
        auto harness = std::make_unique<testing_support::Harness>();
        Util::initApp();
        Util::initUserStatus(1, "bench-device", "ベンチ");
        Util::setLevel(LoadingScene::kStartLevel);
        Util::setSendData(true);
        Director* director = Director::getInstance();
        director->reset();

        const double start = threadCpuSeconds();
        zelvorin_main(nullptr);
        Application::getInstance()->applicationDidFinishLaunching();
        int frames = 0;
        while (!titleRunning() && frames < kMaxFrames) {
            director->mainLoop(kFrameSeconds);
            ++frames;
        }
        state.SetIterationTime(threadCpuSeconds() - start);
        reachedTitle = reachedTitle && titleRunning();

        HttpClient::getInstance()->cancelAll();
        harness.reset();
    }
    server.stop();
}
BENCHMARK(BM_StartupToTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(kMinRunSeconds);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    if (!reachedTitle) std::printf("the title was not reached within %d frames\n", kMaxFrames);
    std::printf("share=%.1f%%\n", 100.0 * reporter.meanSeconds() / kLoadingDelaySeconds);
    return reachedTitle ? 0 : 1;
}
