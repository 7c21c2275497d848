// One frame of the level-1 room (rain, the family, both bars, the item column, a door at
// the entrance and a bubble of the wife), stepped and drawn headless at 640 x 1136 with the
// headless renderer until its pixels are done, as a share of the 1/60 s frame, and its ratio
// to a frame that draws the room's background alone, in the same run
// (share=N% ratio=N renderer=NAME).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/HeadlessFrame.h"
#include "bench/MeanTimeReporter.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SDLRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "room/RoomScene.h"
#include "state/Util.h"
#include "tests/support/Harness.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kMinRunSeconds = 0.5;  // per benchmark, keeps the program short
constexpr int kWarmUpFrames = 120;  // the rain in full flow

std::string rendererName;  // of the last set-up, for the last line

struct Setup {
    std::unique_ptr<testing_support::Harness> harness;
    std::unique_ptr<engine::SDLRenderer> renderer;
};

Setup start() {
    Setup setup;
    setup.harness = std::make_unique<testing_support::Harness>();
    engine::Director::getInstance()->setContentScaleFactor(2);
    engine::FileUtils::getInstance()->setSearchResolutionsOrder(
        {"HD", "moc", "sound/bgm", "sound/se", "particle"});
    for (const char* sheet :
         {"parts1.plist", "parts2.plist", "items1.plist", "parts3.plist", "visitor1.plist"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    Util::init_db();
    Util::initUserStatus(1, "bench-device", "ベンチ");
    Util::setLevel(1);
    for (const char* seen : {"tutorial1", "tutorial15", "tutorial16"})
        Util::setUserDefaultInt(seen, 1);
    Util::setUserItem(2, 1);
    setup.renderer = engine::SDLRenderer::createOffscreen(HeadlessFrame::kWidth, HeadlessFrame::kHeight);
    setup.harness->setRenderer(setup.renderer.get());
    if (setup.renderer) rendererName = setup.renderer->getName();
    return setup;
}

void BM_RoomFrame(benchmark::State& state) {
    Setup setup = start();
    setup.harness->run(RoomScene::createScene());
    auto* room = dynamic_cast<RoomScene*>(setup.harness->runningScene()->getChildren().front());
    room->unschedule(RoomScene::kWifeTalkTimerKey);  // the one bubble stays
    room->visitorTimer(0);
    if (engine::Node* door = room->getBackground()->getChildByTag(RoomTag::kDoor))
        door->stopAllActions();
    room->showFukidashi("今日のごはんは/公園の水よ。", RoomTag::kWife);
    setup.harness->frames(kWarmUpFrames);
    for (auto _ : state) {
        setup.harness->frames(1);
        setup.renderer->finish();
    }
    setup.harness->setRenderer(nullptr);
}
BENCHMARK(BM_RoomFrame)->Unit(benchmark::kMicrosecond)->MinTime(kMinRunSeconds);

void BM_BackgroundFrame(benchmark::State& state) {
    Setup setup = start();
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* background = engine::Sprite::create("level1_bg.png");
    background->setPosition(160, 284);
    scene->addChild(background);
    setup.harness->run(scene);
    for (auto _ : state) {
        setup.harness->frames(1);
        setup.renderer->finish();
    }
    setup.harness->setRenderer(nullptr);
}
BENCHMARK(BM_BackgroundFrame)->Unit(benchmark::kMicrosecond)->MinTime(kMinRunSeconds);

}  // namespace

int main(int argc, char** argv) {
    HeadlessFrame::startVideo();
    benchmark::Initialize(&argc, argv);
    MeanTimeReporter room;
    benchmark::RunSpecifiedBenchmarks(&room, "BM_RoomFrame");
    MeanTimeReporter background;
    benchmark::RunSpecifiedBenchmarks(&background, "BM_BackgroundFrame");
    benchmark::Shutdown();
    std::fflush(stdout);
    const double ratio =
        background.meanSeconds() > 0 ? room.meanSeconds() / background.meanSeconds() : 0;
    std::printf("share=%.2f%% ratio=%.2f renderer=%s\n", 100.0 * room.meanSeconds() / kFrameSeconds, ratio,
                rendererName.c_str());
    return 0;
}
