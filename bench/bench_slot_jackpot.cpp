// The jackpot celebration's cost, headless at 640 x 1136 with a temporary save: the mean
// main-thread CPU time of a frame (update and drawing) from the payout to the share offer
// over an idle frame, and the worst wall-clock frame while "capture.png" is taken and
// written over a plain SDL_image save of a 640 x 1136 picture on this machine.
// Last line: ratio=N capture=N
#include <SDL.h>
#include <SDL_image.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "casino/slot/SlotPlayScene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Settings.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/SDLRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "state/Util.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

constexpr int kWidth = 640, kHeight = 1136;  // pixels
constexpr float kScale = 2;                  // pixels per design unit
constexpr int kVisits = 5;
constexpr int kIdleFrames = 90;
constexpr int kSettleFrames = 30;
constexpr int kCelebrationFrames = 8 * 60;  // the payout to the share offer
constexpr int kCaptureFromFrame = 2 * 60;   // the screenshot is taken at 2.25 s
constexpr int kPlainSaves = 5;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

double wallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The mean wall time of saving a 640 x 1136 RGBA picture with SDL_image.
double plainSaveMs(const std::string& dir) {
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!picture) return 0;
    auto* pixels = static_cast<Uint8*>(picture->pixels);
    for (int i = 0; i < picture->pitch * kHeight; ++i) pixels[i] = Uint8(i * 7 + i / 977);
    const std::string path = dir + "plain.png";
    double total = 0;
    for (int i = 0; i < kPlainSaves; ++i) {
        const double start = wallMs();
        IMG_SavePNG(picture, path.c_str());
        total += wallMs() - start;
    }
    SDL_FreeSurface(picture);
    std::remove(path.c_str());
    return total / kPlainSaves;
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);
    IMG_Init(IMG_INIT_PNG);
    testing_support::Harness::Options options;
    options.frameSize = {float(kWidth), float(kHeight)};
    testing_support::Harness harness(options);
    Director::getInstance()->setContentScaleFactor(kScale);
    FileUtils::getInstance()->setSearchResolutionsOrder(
        {"HD", "sound/se", "sound/bgm", "particle"});
    auto renderer = SDLRenderer::createOffscreen(kWidth, kHeight);
    if (!renderer) {
        std::fprintf(stderr, "bench_slot_jackpot: no renderer\n");
        return 1;
    }
    harness.setRenderer(renderer.get());
    Audio::getInstance()->setBackend(std::make_unique<RecordingAudioBackend>());
    // No server: every request fails at once on the closed port.
    Settings::getInstance().set("gameApiServer", "http://127.0.0.1:9/");
    for (const char* sheet : {"parts1.plist", "parts2.plist", "parts3.plist", "items1.plist",
                              "ending1.plist", "blackjack1.plist"})
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    Util::init_db();
    Util::initUserStatus(7, "bench-uuid", "ベンチ");
    for (const char* seen : {"tutorial8", "tutorial9", "tutorial34"})
        Util::setUserDefaultInt(seen, 1);

    double idleMs = 0, celebrationMs = 0, worstCaptureMs = 0;
    for (int visit = 0; visit < kVisits; ++visit) {
        Util::setMoney(1000000);
        KeyValueStore::getInstance()->setIntegerForKey("slot_no", 100);
        harness.run(SlotPlayScene::createScene());
        auto* machine = dynamic_cast<SlotPlayScene*>(harness.runningScene()->getChildren().front());
        if (!machine) {
            std::fprintf(stderr, "bench_slot_jackpot: no machine (assets built?)\n");
            return 1;
        }
        harness.frames(kSettleFrames);
        double start = threadCpuMs();
        harness.frames(kIdleFrames);
        idleMs += (threadCpuMs() - start) / kIdleFrames;

        machine->setJackpotPool(987654);
        machine->checkJackpot();
        double spent = 0;
        for (int frame = 0; frame < kCelebrationFrames; ++frame) {
            const double wallStart = wallMs();
            start = threadCpuMs();
            harness.frames(1);
            spent += threadCpuMs() - start;
            const bool capturing =
                frame >= kCaptureFromFrame && (frame <= kCaptureFromFrame + 30 ||
                                               ScreenCapture::getInstance()->getPendingCount() > 0);
            if (capturing) worstCaptureMs = std::max(worstCaptureMs, wallMs() - wallStart);
        }
        celebrationMs += spent / kCelebrationFrames;
        if (!machine->getChildByTag(SlotPlayScene::kTagPopup)) {
            std::fprintf(stderr, "bench_slot_jackpot: no share offer at 8 s\n");
            return 1;
        }
    }
    idleMs /= kVisits;
    celebrationMs /= kVisits;
    const std::string capture = ScreenCapture::pathInWritableDirectory("capture.png");
    if (!FileUtils::getInstance()->isFileExist(capture)) {
        std::fprintf(stderr, "bench_slot_jackpot: capture.png was not written\n");
        return 1;
    }
    const double plainMs = plainSaveMs(FileUtils::getInstance()->getWritablePath());
    std::printf("idle frame: %.3f ms, celebration frame: %.3f ms\n", idleMs, celebrationMs);
    std::printf("worst frame while capturing: %.3f ms, plain 640x1136 save: %.3f ms\n",
                worstCaptureMs, plainMs);
    Audio::getInstance()->setBackend(nullptr);
    std::printf("ratio=%.2f capture=%.2f\n", celebrationMs / idleMs,
                plainMs > 0 ? worstCaptureMs / plainMs : 0.0);
    return 0;
}
