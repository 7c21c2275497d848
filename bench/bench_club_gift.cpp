// One gift at hostess 1's table, headless on a real "app.db" in a temporary directory: the
// yes press up to the upload handed to the HTTP client (money, flags and points saved, the
// goods menu closed, the confirmation sliding away), as a share of a 1/60 s frame; and the gift's
// save writes alone as a ratio to one Util::setMoney in the same run. Last line: share=N% ratio=N.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/MeanTimeReporter.h"
#include "club/GiftRecord.h"
#include "club/KyabaFloorScene.h"
#include "engine/base/Settings.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "tests/support/Harness.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kMinRunSeconds = 0.3;
constexpr int kMiku = 1;
constexpr int kItem = 101;
constexpr int kFlowers = 2;  // goods she does not favour: no cut-in, no quiz
constexpr int kFlowersPrice = 2000;
constexpr int kPlentyOfMoney = 2000000000;
constexpr float kSlideSeconds = 0.6f;

void startPlayer() {
    engine::Director::getInstance()->setContentScaleFactor(2);
    engine::FileUtils::getInstance()->setSearchResolutionsOrder({"HD"});
    for (const char* sheet :
         {"pre_parts.plist", "parts1.plist", "parts2.plist", "parts3.plist", "kyaba_parts1.plist"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    engine::Settings::getInstance().set("gameApiServer", "http://127.0.0.1:9/");
    Util::init_db();
    Util::initUserStatus(1, "bench-device", "ベンチ");
    Util::setLevel(5);
    Util::setMoney(kPlentyOfMoney);
    for (const char* seen : {"tutorial11", "tutorial12", "tutorial14", "tutorial26", "tutorial27"})
        Util::setUserDefaultInt(seen, 1);
    engine::KeyValueStore::getInstance()->setIntegerForKey("last_scratch_day",
                                                           Util::getDateInteger(0));
    Util::setCurrentScene(SceneId::kClub);
    Util::initKyabaData(kMiku);
}

// The yes button of an open confirmation, or null.
engine::MenuItem* yesButton(engine::Node* bg) {
    engine::Node* confirm = bg->getChildByTag(FloorNodeTag::kConfirm);
    engine::Node* panel = confirm ? confirm->getChildByTag(FloorNodeTag::kPanel) : nullptr;
    if (!panel) return nullptr;
    for (engine::Node* child : panel->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(child))
            if (menu->getChildrenCount() == 2)
                return dynamic_cast<engine::MenuItem*>(menu->getChildren().front());
    return nullptr;
}

void BM_Gift(benchmark::State& state) {
    testing_support::Harness harness;
    startPlayer();
    engine::KeyValueStore::getInstance()->setIntegerForKey(KyabaFloorScene::kHostessKey, kMiku);
    engine::Scene* scene = KyabaFloorScene::createScene();
    harness.run(scene);
    auto* table = static_cast<KyabaFloorScene*>(scene->getChildren().front());
    harness.advance(3.1f);
    engine::Node* bg = table->getChildByTag(FloorNodeTag::kBackground);
    for (auto _ : state) {
        state.PauseTiming();
        table->removeChildByTag(FloorNodeTag::kPopup);
        bg->removeChildByTag(FloorNodeTag::kPopup);
        bg->removeChildByTag(FloorNodeTag::kConfirm);
        table->stopAllActions();
        table->showGoodsMenu(1);
        table->confirmGoodsPresent(kFlowers);
        harness.advance(kSlideSeconds);
        engine::MenuItem* yes = yesButton(bg);
        if (!yes) {
            state.SkipWithError("no yes button");
            return;
        }
        const int money = Util::getMoney();
        state.ResumeTiming();
        yes->activate();  // the press's own work, up to the upload handed to the client
        state.PauseTiming();
        if (Util::getMoney() != money - kFlowersPrice) {
            state.SkipWithError("the gift was not given");
            return;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Gift)->Unit(benchmark::kMicrosecond)->MinTime(kMinRunSeconds);

void BM_GiftSave(benchmark::State& state) {
    testing_support::Harness harness;
    startPlayer();
    GiftRecord::Counted counted;
    for (auto _ : state) GiftRecord::give({kMiku, kItem, kFlowersPrice, 5}, counted);
}
BENCHMARK(BM_GiftSave)->Unit(benchmark::kMicrosecond)->MinTime(kMinRunSeconds);

void BM_SetMoney(benchmark::State& state) {
    testing_support::Harness harness;
    startPlayer();
    int money = 0;
    for (auto _ : state) Util::setMoney(++money);
}
BENCHMARK(BM_SetMoney)->Unit(benchmark::kMicrosecond)->MinTime(kMinRunSeconds);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MeanTimeReporter gift;
    benchmark::RunSpecifiedBenchmarks(&gift, "BM_Gift/");
    MeanTimeReporter save;
    benchmark::RunSpecifiedBenchmarks(&save, "BM_GiftSave");
    MeanTimeReporter write;
    benchmark::RunSpecifiedBenchmarks(&write, "BM_SetMoney");
    benchmark::Shutdown();
    std::fflush(stdout);
    std::printf("share=%.2f%% ratio=%.2f\n", 100.0 * gift.meanSeconds() / kFrameSeconds,
                write.meanSeconds() > 0 ? save.meanSeconds() / write.meanSeconds() : 0.0);
    return 0;
}
