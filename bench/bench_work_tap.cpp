// One counted tap on the wife during a running shift, headless: the two frames that take the
// touch in and out, the end time written and flushed, the timer's update of gauge and label,
// and the speech bubble. Prints its main-thread time as a share of a 1/60 s frame (share=N%).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/MeanTimeReporter.h"
#include "economy/WorkKeys.h"
#include "economy/WorkScene.h"
#include "engine/base/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "tests/support/Harness.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kMinRunSeconds = 0.3;
constexpr int kShiftSeconds = 3600;
constexpr int kRefillBelow = 60;  // seconds left at which the shift is lengthened again
constexpr float kRequestWaitSeconds = 5;

void BM_WifeTap(benchmark::State& state) {
    testing_support::Harness harness;
    engine::Director* director = engine::Director::getInstance();
    director->setContentScaleFactor(2);
    engine::FileUtils::getInstance()->setSearchResolutionsOrder({"HD"});
    for (const char* sheet :
         {"pre_parts.plist", "parts1.plist", "parts2.plist", "parts3.plist", "items1.plist"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    engine::Settings::getInstance().set("gameApiServer", "http://127.0.0.1:9/");
    Util::init_db();
    Util::initUserStatus(1, "bench-device", "ベンチ");
    Util::setLevel(5);
    Util::setUserDefaultInt("tutorial20", 1);
    Util::setUserDefaultInt("tutorial30", 1);
    // Today's scratch card is taken: no daily event covers the screen.
    engine::KeyValueStore::getInstance()->setIntegerForKey("last_scratch_day",
                                                           Util::getDateInteger(0));
    Util::setCurrentScene(SceneId::kWork);
    Util::setCurrentWorkNo(Util::getLevel());
    Util::setWorkEndTime(kShiftSeconds);
    engine::Scene* scene = WorkScene::createScene();
    harness.run(scene);
    auto* work = static_cast<WorkScene*>(scene->getChildren().front());
    // No server answers here: the clock check fails, and its popup is taken away so that the
    // shift shows as a passed check shows it.
    harness.advanceUntil([] { return engine::HttpClient::getInstance()->getPendingCount() == 0; },
                         kRequestWaitSeconds);
    work->getChildByTag(WorkNodeTag::kBackground)->removeChildByTag(WorkNodeTag::kPopupDimmer);
    work->showWork();
    harness.frames(1);
    engine::Node* bg = work->getChildByTag(WorkNodeTag::kBackground);
    const engine::Vec2 wife =
        testing_support::Harness::worldCenter(bg->getChildByTag(WorkNodeTag::kWife));
    const int before = Util::getCurrentWorkRemainSec();
    harness.tap(wife);
    if (Util::getCurrentWorkRemainSec() != before - 1) {
        state.SkipWithError("the tap was not counted");
        return;
    }
    for (auto _ : state) {
        harness.tap(wife);
        state.PauseTiming();
        bg->removeChildByTag(WorkNodeTag::kTapBubble);
        if (Util::getCurrentWorkRemainSec() < kRefillBelow) Util::setWorkEndTime(kShiftSeconds);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WifeTap)->Unit(benchmark::kMicrosecond)->MinTime(kMinRunSeconds);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MeanTimeReporter tap;
    benchmark::RunSpecifiedBenchmarks(&tap);
    benchmark::Shutdown();
    std::fflush(stdout);
    std::printf("share=%.2f%%\n", 100.0 * tap.meanSeconds() / kFrameSeconds);
    return 0;
}
