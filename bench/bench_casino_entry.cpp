// The heaviest frames of a way into a blackjack round, headless at 640 x 1136 with the
// headless renderer and every picture already cached: the frame that builds the casino hub,
// the frame that sets up a round with its bet popup, and the frame of a coin press (the bet
// and the visit's action written as one group). Each is timed until its pixels are done over
// several visits (median) against an ordinary frame of the table at rest. Last line: share=N%
// (the worst as a share of the 16.7 ms frame) ratio=R (over the table frame) renderer=NAME.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/TableBench.h"
#include "casino/blackjack/BlackjackScene.h"
#include "casino/CasinoScene.h"
#include "state/Util.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

constexpr int kVisits = 9;
constexpr int kRestFrames = 60;        // ordinary table frames timed per visit
constexpr float kEnterSeconds = 1.9f;  // floor press, fade, bet popup slide

MenuItem* firstItem(Node* node, int index) {
    const std::vector<MenuItem*> items = TableBench::menuItems(node);
    return index < int(items.size()) ? items[index] : nullptr;
}

}  // namespace

int main() {
    testing_support::Harness harness;
    auto renderer = TableBench::start(harness, "bench_casino_entry");
    if (!renderer) return 1;
    auto timed = [&renderer](const std::function<void()>& frame) {
        return HeadlessFrame::timed(*renderer, frame);
    };
    Director* director = Director::getInstance();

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
        restMs.push_back(TableBench::median(rest));
    }
    const double hub = TableBench::median(hubMs), setUp = TableBench::median(setUpMs),
                 coin = TableBench::median(coinMs), rest = TableBench::median(restMs);
    std::printf("hub build frame: %.3f ms\n", hub);
    std::printf("round set-up with the bet popup: %.3f ms\n", setUp);
    std::printf("coin press (bet and action saved): %.3f ms\n", coin);
    std::printf("table frame at rest: %.3f ms\n", rest);
    director->setRenderer(nullptr);
    const double worst = std::max({hub, setUp, coin});
    std::printf("share=%.1f%% ratio=%.2f renderer=%s\n", 100.0 * worst / HeadlessFrame::kBudgetMs,
                rest > 0 ? worst / rest : 0.0, renderer->getName());
    return 0;
}
