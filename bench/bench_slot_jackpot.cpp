// The jackpot celebration's cost, headless at 640 x 1136 with a temporary save: the mean
// frame (update and drawing, until its pixels are done) from the payout to the share offer
// over an idle frame, and the worst frame while "capture.png" is taken and written over a
// plain SDL_image save of a 640 x 1136 picture on this machine.
// Last line: ratio=N capture=N renderer=NAME
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/HeadlessFrame.h"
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

constexpr int kWidth = HeadlessFrame::kWidth, kHeight = HeadlessFrame::kHeight;  // pixels
constexpr float kScale = 2;  // pixels per design unit
constexpr int kVisits = 5;
constexpr int kIdleFrames = 90;
constexpr int kSettleFrames = 30;
constexpr int kCelebrationFrames = 8 * 60;  // the payout to the share offer
constexpr int kCaptureFromFrame = 2 * 60;   // the screenshot is taken at 2.25 s
constexpr int kPlainSaves = 5;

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
        const double start = HeadlessFrame::wallMs();
        IMG_SavePNG(picture, path.c_str());
        total += HeadlessFrame::wallMs() - start;
    }
    SDL_FreeSurface(picture);
    std::remove(path.c_str());
    return total / kPlainSaves;
}

}  // namespace

int main() {
    testing_support::Harness::Options options;
    options.frameSize = {float(kWidth), float(kHeight)};
    testing_support::Harness harness(options);
    auto renderer = HeadlessFrame::startRenderer("bench_slot_jackpot");
    if (!renderer) return 1;
    Director::getInstance()->setContentScaleFactor(kScale);
    FileUtils::getInstance()->setSearchResolutionsOrder(
        {"HD", "sound/se", "sound/bgm", "particle"});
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
        for (int frame = 0; frame < kIdleFrames; ++frame)
            idleMs += HeadlessFrame::timed(*renderer, [&harness] { harness.frames(1); }) / kIdleFrames;

        machine->setJackpotPool(987654);
        machine->checkJackpot();
        double spent = 0;
        for (int frame = 0; frame < kCelebrationFrames; ++frame) {
            const double frameMs = HeadlessFrame::timed(*renderer, [&harness] { harness.frames(1); });
            spent += frameMs;
            const bool capturing =
                frame >= kCaptureFromFrame && (frame <= kCaptureFromFrame + 30 ||
                                               ScreenCapture::getInstance()->getPendingCount() > 0);
            if (capturing) worstCaptureMs = std::max(worstCaptureMs, frameMs);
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
    std::printf("ratio=%.2f capture=%.2f renderer=%s\n", celebrationMs / idleMs,
                plainMs > 0 ? worstCaptureMs / plainMs : 0.0, renderer->getName());
    return 0;
}
