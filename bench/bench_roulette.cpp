// The heaviest frames of a roulette game, headless at 640 x 1136 with the headless renderer
// and every picture already cached: the worst frame of a whole spin (the wheel's slide-in to
// the gauge, with the talk ticks and their master-data read), and the worst frame of the
// payout of a 50-chip number win beside three winning computer players (the frame that
// builds the piles included), each frame until its pixels are done. A seed whose three
// computer bets all cover the player's number is searched once, undrawn; each game is then
// timed over several visits (median). Last line: spin=N% payout=N% renderer=NAME (each worst
// frame as a share of the 16.7 ms frame).
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/HeadlessFrame.h"
#include "casino/roulette/RouletteDummyScene.h"
#include "casino/roulette/RouletteScene.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

constexpr int kVisits = 5;
constexpr int kNumber = 5;  // the player's bet: 50 chips on number 5
constexpr int kChips = 50;
constexpr unsigned kMaxSeeds = 4000;
constexpr float kFrame = 1.0f / 60;

double worstOver(testing_support::Harness& harness, SDLRenderer& renderer, float seconds) {
    double worst = 0;
    for (float t = 0; t < seconds; t += kFrame)
        worst = std::max(worst, HeadlessFrame::timed(renderer, [&harness] { harness.frames(1); }));
    return worst;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::vector<MenuItem*> items(Node* node) {
    std::vector<MenuItem*> found;
    std::function<void(Node*)> walk = [&](Node* n) {
        if (!n) return;
        if (auto* item = dynamic_cast<MenuItem*>(n)) found.push_back(item);
        for (Node* child : n->getChildren()) walk(child);
    };
    walk(node);
    return found;
}

RouletteScene* running(testing_support::Harness& harness) {
    Scene* scene = harness.runningScene();
    return scene && !scene->getChildren().empty()
               ? dynamic_cast<RouletteScene*>(scene->getChildren().front())
               : nullptr;
}

// A new visit up to yes on 50 chips on the number; the scene, or null.
RouletteScene* betAndConfirm(testing_support::Harness& harness) {
    Util::setMoney(10000000);
    Util::setActionCount(0);
    Util::setHensaiDays(0);        // every visit on the same day of the week
    harness.run(Scene::create());  // the last visit leaves first, releasing its sheets
    harness.frames(2);
    harness.run(RouletteDummyScene::createScene());
    harness.frames(1);
    RouletteScene* scene = running(harness);
    if (!scene) return nullptr;
    Node* view = scene->getChildByTag(RouletteScene::kTagView);
    harness.tap(view->getChildByTag(RouletteScene::kTagTableMenuFirst)
                    ->getChildByTag(RouletteScene::kTagTableButton));
    harness.advance(0.5f);
    harness.tap(scene->getNumberArray()[kNumber - 1]);
    harness.advance(0.2f);
    Node* panel = scene->getChildByTag(RouletteScene::kTagView)
                      ->getChildByTag(RouletteScene::kTagPopup)
                      ->getChildByTag(RouletteScene::kTagPanel);
    dynamic_cast<EditBox*>(panel->getChildByTag(RouletteScene::kTagEntryBox))
        ->setText(std::to_string(kChips));
    harness.tap(items(panel).front());
    harness.advance(1.2f);
    std::vector<MenuItem*> answers = items(scene->getChildByTag(RouletteScene::kTagPopup));
    harness.tap(answers[answers.size() - 2]);
    return scene;
}

bool allCover(RouletteScene* scene) {
    if (scene->getWipeBetArray().size() != 3) return false;
    RouletteRules::WheelTable wheel;  // the scene builds its own with the wheel
    RouletteRules::setWheelData(wheel);
    for (const WipeBet& bet : scene->getWipeBetArray()) {
        const std::vector<int> covered = RouletteRules::hitNoCheck(wheel, bet.area);
        if (std::find(covered.begin(), covered.end(), kNumber) == covered.end()) return false;
    }
    return true;
}

// Stops the gauge on red (the candidate), so that the number wins.
void stopOnRed(testing_support::Harness& harness, RouletteScene* scene) {
    Node* board = scene->getChildByTag(RouletteScene::kTagView);
    harness.advanceUntil([&] { return board->getChildByTag(RouletteScene::kTagGaugeMarker); }, 5);
    Node* marker = board->getChildByTag(RouletteScene::kTagGaugeMarker);
    if (!marker) return;
    marker->stopAllActions();
    marker->setPositionX(board->getChildByTag(35)->getPositionX());
    for (MenuItem* item : items(board))
        if (item->isVisible() && item->isEnabled() && item->getParent()->getLocalZOrder() == 17)
            harness.tap(item);
}

}  // namespace

int main() {
    testing_support::Harness harness;
    auto renderer = HeadlessFrame::startRenderer("bench_roulette");
    if (!renderer) return 1;
    Director::getInstance()->setContentScaleFactor(2);
    FileUtils::getInstance()->setSearchResolutionsOrder(
        {"HD", "moc", "sound/bgm", "sound/se", "particle"});
    for (const char* sheet : {"pre_parts.plist", "parts1.plist", "parts2.plist", "parts5.plist",
                              "items1.plist", "ending1.plist", "kyaba_parts1.plist"})
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    Util::init_db();
    Util::initUserStatus(1, "bench-device", "ベンチ");
    for (const char* tutorial : {"tutorial3", "tutorial4", "tutorial5", "tutorial6", "tutorial7",
                                 "tutorial22", "tutorial31"})
        Util::setUserDefaultInt(tutorial, 1);
    Util::setKeibaPlayCount(1);

    unsigned seed = 1;
    for (; seed <= kMaxSeeds; ++seed) {
        Util::seedRand(seed);
        RouletteScene* scene = betAndConfirm(harness);
        harness.advance(2.0f);
        if (scene && allCover(scene)) break;
    }
    if (seed > kMaxSeeds) {
        std::fprintf(stderr, "bench_roulette: no seed with three winning computer players\n");
        return 1;
    }

    harness.setRenderer(renderer.get());
    std::vector<double> spinMs, payoutMs;
    for (int visit = 0; visit <= kVisits; ++visit) {  // visit 0 warms the caches
        Util::seedRand(seed);
        RouletteScene* scene = betAndConfirm(harness);
        harness.advance(3.4f);                          // the chips, the computer bets
        const double spin = worstOver(harness, *renderer, 20.4f);  // slide-in to the gauge
        stopOnRed(harness, scene);
        harness.advance(3.45f);                          // the cut-in and the pause
        const double payout = worstOver(harness, *renderer, 3.5f);  // the result, the piles, the popup
        if (visit == 0) continue;
        spinMs.push_back(spin);
        payoutMs.push_back(payout);
    }
    const double spin = median(spinMs), payout = median(payoutMs);
    std::printf("seed with three winning computer players: %u\n", seed);
    std::printf("worst spin frame: %.3f ms\n", spin);
    std::printf("worst payout frame: %.3f ms\n", payout);
    harness.setRenderer(nullptr);
    std::printf("spin=%.1f%% payout=%.1f%% renderer=%s\n", 100.0 * spin / HeadlessFrame::kBudgetMs,
                100.0 * payout / HeadlessFrame::kBudgetMs, renderer->getName());
    return 0;
}
