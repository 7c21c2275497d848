// The heaviest frames of a way into a blackjack round, headless at 640 x 1136 with the
// software renderer and every picture already cached: the frame that builds the casino hub,
// the frame that sets up a round with its bet popup, and the frame of a coin press (the bet
// and the visit's action written as one group). Each is timed over several visits (median
// of the main thread's CPU time) against an ordinary frame of the table at rest.
// Last line: share=N% (the worst as a share of the 16.7 ms frame) ratio=R (over the table frame).
#include <SDL.h>
#include <SDL_image.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "casino/BlackjackScene.h"
#include "casino/CasinoScene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SDLRenderer.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

constexpr int kWidth = 640, kHeight = 1136;  // pixels
constexpr double kBudgetMs = 1000.0 / 60;
constexpr int kVisits = 9;
constexpr int kRestFrames = 60;        // ordinary table frames timed per visit
constexpr float kEnterSeconds = 1.9f;  // floor press, fade, bet popup slide

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

double timed(const std::function<void()>& frame) {
    const double start = threadCpuMs();
    frame();
    return threadCpuMs() - start;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

MenuItem* firstItem(Node* node, int index) {
    std::vector<MenuItem*> items;
    std::function<void(Node*)> walk = [&](Node* n) {
        n->sortChildren();
        if (auto* item = dynamic_cast<MenuItem*>(n)) items.push_back(item);
        for (Node* child : n->getChildren()) walk(child);
    };
    walk(node);
    return index < int(items.size()) ? items[index] : nullptr;
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);
    IMG_Init(IMG_INIT_PNG);
    testing_support::Harness harness;
    Director* director = Director::getInstance();
    director->setContentScaleFactor(2);
    FileUtils::getInstance()->setSearchResolutionsOrder(
        {"HD", "moc", "sound/bgm", "sound/se", "particle"});
    for (const char* sheet : {"pre_parts.plist", "parts1.plist", "parts2.plist", "parts3.plist",
                              "blackjack1.plist", "ending1.plist", "kyaba_parts1.plist"})
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    auto renderer = SDLRenderer::createOffscreen(kWidth, kHeight);
    if (!renderer) {
        std::fprintf(stderr, "bench_casino_entry: no renderer\n");
        return 1;
    }
    harness.setRenderer(renderer.get());
    Util::init_db();
    Util::initUserStatus(1, "bench-device", "ベンチ");
    Util::setLevel(3);
    Util::setKyabaYesterdayNo1(1, 3, 1000, Util::getDateInteger(-1), 1);
    for (const char* tutorial : {"tutorial2", "tutorial10", "tutorial18", "tutorial37"})
        Util::setUserDefaultInt(tutorial, 1);

    std::vector<double> hubMs, setUpMs, coinMs, restMs;
    for (int visit = 0; visit <= kVisits; ++visit) {  // visit 0 warms the caches
        Util::setMoney(1000000);
        Util::setActionCount(0);
        const double hub = timed([&] { harness.run(CasinoScene::createScene()); });
        harness.advance(0.5f);
        harness.run(BlackjackScene::createScene());
        auto* table = dynamic_cast<BlackjackScene*>(harness.runningScene()->getChildren().front());
        harness.tap(firstItem(table->getTable(), 0));
        harness.advance(kEnterSeconds);
        const double setUp = timed([&] {
            table->showFloor(1, true);
            harness.frames(1);
        });
        harness.advance(0.6f);
        std::vector<double> rest;
        for (int i = 0; i < kRestFrames; ++i) rest.push_back(timed([&] { harness.frames(1); }));
        const Vec2 coin = testing_support::Harness::worldCenter(
            firstItem(table->getTable()->getChildByTag(kTagPopup), 0));
        harness.touchDown(coin);
        const double press = timed([&] { harness.touchUp(coin); });
        harness.advance(0.6f);
        if (visit == 0) continue;
        hubMs.push_back(hub);
        setUpMs.push_back(setUp);
        coinMs.push_back(press);
        restMs.push_back(median(rest));
    }
    const double hub = median(hubMs), setUp = median(setUpMs), coin = median(coinMs),
                 rest = median(restMs);
    std::printf("hub build frame: %.3f ms\n", hub);
    std::printf("round set-up with the bet popup: %.3f ms\n", setUp);
    std::printf("coin press (bet and action saved): %.3f ms\n", coin);
    std::printf("table frame at rest: %.3f ms\n", rest);
    director->setRenderer(nullptr);
    const double worst = std::max({hub, setUp, coin});
    std::printf("share=%.1f%% ratio=%.2f\n", 100.0 * worst / kBudgetMs,
                rest > 0 ? worst / rest : 0.0);
    return 0;
}
