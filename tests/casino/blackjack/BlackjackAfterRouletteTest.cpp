// The result banners the blackjack's sheet shares by name with the roulette's: once the
// roulette has come and gone, the table's win and loss popups still show the blackjack's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casino/roulette/RouletteDummyScene.h"
#include "casino/roulette/RouletteScene.h"
#include "engine/base/MissingAsset.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "tests/casino/blackjack/BlackjackPlayFixture.h"

using namespace engine;

namespace {

constexpr const char* kWinBanner = "gamble_result1.png";
constexpr const char* kLossBanner = "gamble_result2.png";

class BlackjackAfterRouletteTest : public BlackjackPlayFixture {
protected:
    void SetUp() override {
        BlackjackPlayFixture::SetUp();
        setMissingAssetObserver(
            [this](AssetKind, const std::string& name) { missing.push_back(name); });
    }
    void TearDown() override {
        setMissingAssetObserver(nullptr);
        BlackjackPlayFixture::TearDown();
    }
    static SpriteFrame* cached(const char* name) {
        return SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    // The result popup of a round the script decides, once it shows.
    Node* playRound(std::vector<int> cards, bool hit) {
        script(std::move(cards));
        if (!dealToChoice()) return nullptr;
        chooseHand(1);
        if (hit) {
            if (!waitFor([&] { return table->isPlayerTurn(); })) return nullptr;
            harness->tap(playButton(0));
        }
        return waitFor([&] { return panel() != nullptr; }) ? panel() : nullptr;
    }
    // A natural, its win collected from the double-up offer.
    Node* win() {
        Node* offer = playRound({5, 1, /*hand 1*/ 1, 1, 9, 2, 13, 3}, false);
        MenuItem* collect = button(offer, text(blackjack::kTextCollectButton));
        if (!collect) return nullptr;
        harness->tap(collect);
        return waitFor([&] { return button(panel(), text(blackjack::kTextSameBetButton)); })
                   ? panel()
                   : nullptr;
    }
    Node* loss() { return playRound({5, 1, 10, 1, 10, 2, 6, 1, /*HIT*/ 13, 1, 6, 2, 13, 2}, true); }
    static bool shows(Node* panel, SpriteFrame* banner) {
        for (Node* child : panel->getChildren())
            if (auto* sprite = dynamic_cast<Sprite*>(child); sprite && sprite->isFrameDisplayed(banner))
                return true;
        return false;
    }

    std::vector<std::string> missing;  // names the game asked for and did not find
};

TEST_F(BlackjackAfterRouletteTest, TheWinAndLossPopupsKeepTheTablesOwnBanners) {
    SpriteFrame* winBanner = cached(kWinBanner);
    SpriteFrame* lossBanner = cached(kLossBanner);
    ASSERT_NE(winBanner, nullptr);
    ASSERT_NE(lossBanner, nullptr);
    Node* popup = loss();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(shows(popup, lossBanner));

    harness->run(RouletteDummyScene::createScene());  // as the casino opens it
    harness->frames(2);
    ASSERT_NE(running<RouletteScene>(), nullptr);
    EXPECT_NE(cached(kWinBanner), winBanner) << "the roulette draws its own while it runs";

    popup = win();  // the table replaces the roulette, which takes its sheets away
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(cached(kWinBanner), winBanner);
    EXPECT_TRUE(shows(popup, winBanner));
    popup = loss();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(shows(popup, lossBanner));
    EXPECT_TRUE(missing.empty()) << missing.front();
}

}  // namespace
