// Every frame of a blackjack round, headless at 640 x 1136 with the headless renderer and
// every picture already cached: the bet, the opening deal, the hand choice, a natural, the
// win popup, two high/low rounds with their reveals (each saves its screenshot) and the
// collected result with its fireworks. Draws are scripted so every run plays the same round.
// Each frame is timed until its pixels are done; the worst frame of each run is kept (the
// median over the runs) against the median frame of all runs. Last line: share=N% (the worst
// as a share of the 16.7 ms frame) ratio=R (over the median) renderer=NAME.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/TableBench.h"
#include "casino/blackjack/BlackjackRules.h"
#include "casino/blackjack/BlackjackScene.h"
#include "casino/blackjack/BlackjackTexts.h"
#include "engine/label/Label.h"
#include "engine/render/ScreenCapture.h"
#include "state/Util.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

constexpr int kRuns = 5;  // after one that warms the caches

std::vector<MenuItem*> items(Node* node) {
    return TableBench::menuItems(node);
}

bool hasText(Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(node); label && label->getString() == text) return true;
    for (Node* child : node->getChildren())
        if (hasText(child, text)) return true;
    return false;
}

// The scripted draws (rank, then suit): a natural on hand 1, then in each high/low round a
// 7 face up and a 2 face down.
struct Draws {
    std::vector<int> values{5, 1, 1, 1, 9, 2, 13, 3, 7, 1, 2, 2, 7, 3, 2, 4};
    size_t used = 0;
    int next(int min, int max) {
        const int value = used < values.size() ? values[used++] : min;
        return std::clamp(value, min, max);
    }
};

MenuItem* first(Node* node) {
    const std::vector<MenuItem*> found = items(node);
    return found.empty() ? nullptr : found.front();
}

class Round {
public:
    Round(testing_support::Harness& harness, SDLRenderer& renderer, std::vector<double>& frames)
        : harness_(harness), renderer_(renderer), frames_(frames) {}

    void frame() {
        frames_.push_back(HeadlessFrame::timed(renderer_, [this] { harness_.frames(1); }));
    }
    void wait(float seconds) {
        for (float t = 0; t < seconds; t += testing_support::Harness::kFrameSeconds) frame();
    }
    void tap(const Node* node) {
        if (!node) {
            std::fprintf(stderr, "bench_blackjack_round: a button of the round is missing\n");
            std::exit(1);
        }
        const Vec2 at = testing_support::Harness::worldCenter(node);
        harness_.touchDown(at);
        harness_.touchUp(at);
    }

private:
    testing_support::Harness& harness_;
    SDLRenderer& renderer_;
    std::vector<double>& frames_;
};

}  // namespace

int main() {
    testing_support::Harness harness;
    auto renderer = TableBench::start(harness, "bench_blackjack_round");
    if (!renderer) return 1;
    Director* director = Director::getInstance();
    Util::setUserDefaultInt("tutorial39", 1);

    std::vector<double> worsts, all;
    for (int run = 0; run <= kRuns; ++run) {  // run 0 warms the caches
        Draws draws;
        blackjack::setTableRandom([&draws](int min, int max) { return draws.next(min, max); });
        Util::setMoney(1000000);
        Util::setActionCount(0);
        harness.run(BlackjackScene::createScene());
        auto* table = dynamic_cast<BlackjackScene*>(harness.runningScene()->getChildren().front());
        harness.tap(first(table->getTable()));
        harness.advance(1.9f);
        const TextTable& texts = table->getTexts();
        auto popupButton = [&](int key) -> MenuItem* {
            Node* popup = table->getTable()->getChildByTag(kTagPopup);
            for (MenuItem* item : items(popup))
                if (hasText(item, texts.get(key))) return item;
            return nullptr;
        };

        std::vector<double> frames;
        Round round(harness, *renderer, frames);
        round.tap(first(table->getTable()->getChildByTag(kTagPopup)));  // 100 yen
        round.wait(3.0f);
        round.tap(table->getTable()->getChildByTag(kTagHand1Frame));
        round.wait(4.0f);  // the natural, the cut-in, the win popup
        round.tap(popupButton(blackjack::kTextDoubleUpButton));
        for (int highLow = 0; highLow < 2; ++highLow) {
            round.wait(1.2f);
            round.tap(first(table->getTable()->getChildByTag(kTagLowButton)));
            round.wait(2.2f);  // the reveal and its screenshot, the continue popup
            if (highLow == 0) round.tap(popupButton(blackjack::kTextDoubleUpButton));
        }
        round.tap(popupButton(blackjack::kTextCollectButton));
        round.wait(2.5f);  // the result slides in, the fireworks
        ScreenCapture::getInstance()->shutdown();
        if (run == 0) continue;
        worsts.push_back(*std::max_element(frames.begin(), frames.end()));
        all.insert(all.end(), frames.begin(), frames.end());
    }
    blackjack::setTableRandom(nullptr);
    const double worst = TableBench::median(worsts), typical = TableBench::median(all);
    std::printf("worst frame of a round: %.3f ms\n", worst);
    std::printf("median frame: %.3f ms\n", typical);
    director->setRenderer(nullptr);
    std::printf("share=%.1f%% ratio=%.2f renderer=%s\n", 100.0 * worst / HeadlessFrame::kBudgetMs,
                typical > 0 ? worst / typical : 0.0, renderer->getName());
    return 0;
}
