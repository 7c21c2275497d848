// The slot machine's cost, headless at 640 x 1136 with a temporary save: a frame (update and
// drawing, until its pixels are done) with the three reels running over an idle frame, and
// the main-thread CPU time of the press that starts a visit's first paid spin (stake and
// action written, strips rebuilt; no drawing) as a share of the 16.7 ms frame budget.
// Last line: ratio=N tap=N% renderer=NAME
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/HeadlessFrame.h"
#include "casino/slot/SlotPlayScene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/SDLRenderer.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "state/Util.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

constexpr float kScale = 2;  // pixels per design unit
constexpr int kVisits = 20;        // presses timed, one visit each
constexpr int kFrames = 90;        // frames timed per visit, idle and running
constexpr int kSettleFrames = 30;  // after entry, before idle frames are timed

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

double timedFrames(testing_support::Harness& harness, SDLRenderer& renderer, int count) {
    double total = 0;
    for (int i = 0; i < count; ++i)
        total += HeadlessFrame::timed(renderer, [&harness] { harness.frames(1); });
    return total / count;
}

}  // namespace

int main() {
    testing_support::Harness::Options options;
    options.frameSize = {float(HeadlessFrame::kWidth), float(HeadlessFrame::kHeight)};
    testing_support::Harness harness(options);
    auto renderer = HeadlessFrame::startRenderer("bench_slot_spin");
    if (!renderer) return 1;
    Director::getInstance()->setContentScaleFactor(kScale);
    FileUtils::getInstance()->setSearchResolutionsOrder(
        {"HD", "sound/se", "sound/bgm", "particle"});
    harness.setRenderer(renderer.get());
    Audio::getInstance()->setBackend(std::make_unique<RecordingAudioBackend>());
    for (const char* sheet :
         {"parts1.plist", "parts2.plist", "parts3.plist", "items1.plist", "ending1.plist"})
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    Util::init_db();
    Util::initUserStatus(7, "bench-uuid", "ベンチ");
    for (const char* seen : {"tutorial8", "tutorial9", "tutorial34"})
        Util::setUserDefaultInt(seen, 1);

    double idleMs = 0, runningMs = 0, tapMs = 0;
    for (int visit = 0; visit < kVisits; ++visit) {
        Util::setMoney(1000000);
        Util::setActionCount(0);
        KeyValueStore::getInstance()->setIntegerForKey("slot_no", 100);
        harness.run(SlotPlayScene::createScene());
        auto* machine = dynamic_cast<SlotPlayScene*>(harness.runningScene()->getChildren().front());
        if (!machine) {
            std::fprintf(stderr, "bench_slot_spin: no machine (assets built?)\n");
            return 1;
        }
        harness.frames(kSettleFrames);
        idleMs += timedFrames(harness, *renderer, kFrames);
        const double start = threadCpuMs();
        machine->pressStart();
        tapMs += threadCpuMs() - start;
        if (!machine->isSpinning()) {
            std::fprintf(stderr, "bench_slot_spin: the press started no spin\n");
            return 1;
        }
        runningMs += timedFrames(harness, *renderer, kFrames);
    }
    idleMs /= kVisits;
    runningMs /= kVisits;
    tapMs /= kVisits;
    std::printf("idle frame: %.3f ms, frame with three reels running: %.3f ms\n", idleMs,
                runningMs);
    std::printf("first paid press: %.3f ms\n", tapMs);
    Audio::getInstance()->setBackend(nullptr);
    std::printf("ratio=%.2f tap=%.1f%% renderer=%s\n", runningMs / idleMs,
                100.0 * tapMs / HeadlessFrame::kBudgetMs, renderer->getName());
    return 0;
}
