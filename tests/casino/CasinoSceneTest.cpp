// The casino hub against the fake Java part: the native-ad gate, the day's first visit,
// the tutorials, the gated game buttons and the ad hidden on leaving.
#include <gtest/gtest.h>

#include "casino/blackjack/BlackjackScene.h"
#include "casino/CasinoScene.h"
#include "casino/roulette/RouletteScene.h"
#include "casino/slot/SlotScene.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "tests/casino/CasinoFixture.h"
#include "ui/FooterMenuLayer.h"
#include "ui/HeaderMenuLayer.h"
#include "ui/MessageLayer.h"

using namespace engine;

namespace {

// The values are positions in the hub's building order and index the list in gameButton, so they
// must change together with that order.
enum GameButton { kRoulette, kSlot, kBlackjack };

}  // namespace

class CasinoSceneTest : public CasinoFixture {
protected:
    Node* background(CasinoScene* hub) { return hub->getChildByTag(CasinoScene::kBackgroundTag); }
    // The three game buttons, in building order.
    MenuItem* gameButton(CasinoScene* hub, GameButton which) {
        // Each button sits in a Menu of its own among the background's children, so the first item
        // of each menu is taken. If fewer menus are found than expected, the result is null
        // instead of a read past the end.
        std::vector<MenuItem*> items;
        for (Node* child : background(hub)->getChildren())
            if (dynamic_cast<Menu*>(child)) items.push_back(menuItems(child).front());
        return which < int(items.size()) ? items[which] : nullptr;
    }
    // Tutorial windows are found by type among the background's children. An empty list means that
    // none is up.
    std::vector<MessageLayer*> tutorials(CasinoScene* hub) {
        std::vector<MessageLayer*> found;
        for (Node* child : background(hub)->getChildren())
            if (auto* message = dynamic_cast<MessageLayer*>(child)) found.push_back(message);
        return found;
    }
};

// One row of the native-ad gate. The label also becomes part of the test's name, so it must be
// unique and use only letters, digits and underscores.
struct AdCase {
    const char* label;
    bool adAvailable;
    int actionCount;
    int lastScratchDay;
    bool shown;
};

class NativeAdGateTest : public CasinoSceneTest, public ::testing::WithParamInterface<AdCase> {};

// Starting from all_met, three rows each spoil one condition: no ad, a seventh action used, or
// yesterday's scratch card. The last two rows both have an action count of 0 and differ in the
// scratch day, which shows that 0 alone does not close the gate.
TEST_P(NativeAdGateTest, DropsInOnlyWithAnAdTheWeekOpenAndTodaysCardScratched) {
    const AdCase& c = GetParam();
    java->setResult("ischeckAdNative", c.adAvailable);
    Util::setActionCount(c.actionCount);
    store()->setIntegerForKey("last_scratch_day", c.lastScratchDay);
    CasinoScene* hub = runHub();
    ASSERT_NE(hub, nullptr);
    // Gives the ad time to drop in before the commands are counted. The rows without an ad wait as
    // long, so a late command would be caught there too.
    harness->advance(1.5f);
    EXPECT_EQ(commandCount("show_native_adview"), c.shown ? 1u : 0u);
    // The slot button sits 20 points lower whenever an ad is available, shown or not.
    const float slotY = gameButton(hub, kSlot)->getParent()->getPositionY();
    const float middle = Director::getInstance()->getVisibleSize().height / 2;
    EXPECT_FLOAT_EQ(slotY, c.adAvailable ? middle - 20 : middle);
}

INSTANTIATE_TEST_SUITE_P(
    Casino, NativeAdGateTest,
    ::testing::Values(AdCase{"all_met", true, 6, CasinoFixture::kToday, true},
                      AdCase{"no_ad", false, 6, CasinoFixture::kToday, false},
                      AdCase{"seventh_action_used", true, 7, CasinoFixture::kToday, false},
                      AdCase{"card_not_scratched", true, 6, CasinoFixture::kYesterday, false},
                      AdCase{"new_player", true, 0, 0, false},
                      AdCase{"start_of_week", true, 0, CasinoFixture::kToday, true}),
    [](const auto& info) { return std::string(info.param.label); });

// The stored date decides whether a visit is the day's first. Yesterday's date raises the count
// from 4 to 5, stores today and sends one tag and one event. The second hub finds today's date and
// does none of it.
TEST_F(CasinoSceneTest, TheDaysFirstVisitCountsOnceWithOneTagAndOneEvent) {
    store()->setIntegerForKey("lastdate_message_check", kYesterday);
    store()->setIntegerForKey("logincnt", 4);
    runHub();
    EXPECT_EQ(store()->getIntegerForKey("logincnt", 0), 5);
    EXPECT_EQ(store()->getIntegerForKey("lastdate_message_check", 0), kToday);
    const auto tags = java->callsOf("GBMsendTag");
    // Stops here if the tag is missing, because the lines below read the first record.
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].args.at(0).asString(), "logincnt");
    EXPECT_EQ(tags[0].args.at(1).asString(), "5");
    const auto events = java->callsOf("GBMsendEventId");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].args.at(0).asString(), "casinoPage");

    // Without this the counts below would still include the calls of the first visit.
    java->clearRecords();
    runHub();
    EXPECT_EQ(store()->getIntegerForKey("logincnt", 0), 5);
    EXPECT_EQ(callCount("GBMsendTag"), 0u);
    EXPECT_EQ(callCount("GBMsendEventId"), 0u);
}

// With no count stored yet, the visit counts from 0 to 1 and still sends its tag.
TEST_F(CasinoSceneTest, ANewPlayersFirstVisitCountsOne) {
    runHub();
    EXPECT_EQ(store()->getIntegerForKey("logincnt", 0), 1);
    EXPECT_EQ(callCount("GBMsendTag"), 1u);
}

// The lock is set to another button's id after the hub is built. Slot and blackjack then neither
// leave the hub nor play the sound, while the roulette does both. It is pressed last because it
// takes the hub away.
TEST_F(CasinoSceneTest, UnderAnotherButtonsLockOnlyTheRouletteReacts) {
    CasinoScene* hub = runHub();
    Util::setOnlyButton(ButtonId::kNone);
    press(gameButton(hub, kSlot));
    press(gameButton(hub, kBlackjack));
    EXPECT_EQ(running<CasinoScene>(), hub);
    EXPECT_EQ(effects("infl.mp3"), 0u);
    press(gameButton(hub, kRoulette));
    EXPECT_NE(running<RouletteScene>(), nullptr);  // the hand-over has given way
    EXPECT_EQ(effects("infl.mp3"), 1u);
}

// One row per game button. isGame is a plain function pointer that checks the class of the running
// layer, since a row cannot carry the class itself; lambdas without captures convert to it.
struct PressCase {
    const char* label;
    GameButton button;
    bool (*isGame)(Node* layer);
};

class GameButtonTest : public CasinoSceneTest, public ::testing::WithParamInterface<PressCase> {};

// The second tap goes to the roulette because that button ignores the lock, as the test above
// shows, so only the blocker can stop it. The hub is still running right after the taps and the
// game opens within 0.4 seconds. A single sound confirms that the second tap had no effect.
TEST_P(GameButtonTest, OpensItsGameAfterTheBounceAndTakesNoSecondPress) {
    const PressCase& c = GetParam();
    CasinoScene* hub = runHub();
    harness->tap(gameButton(hub, c.button));
    harness->tap(gameButton(hub, kRoulette));  // swallowed by the blocker
    EXPECT_EQ(running<CasinoScene>(), hub);
    harness->advance(0.4f);
    EXPECT_TRUE(c.isGame(running<Node>()));
    EXPECT_EQ(effects("infl.mp3"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Casino, GameButtonTest,
    ::testing::Values(
        PressCase{"roulette", kRoulette,
                  [](Node* l) { return dynamic_cast<RouletteScene*>(l) != nullptr; }},
        PressCase{"slot", kSlot, [](Node* l) { return dynamic_cast<SlotScene*>(l) != nullptr; }},
        PressCase{"blackjack", kBlackjack,
                  [](Node* l) { return dynamic_cast<BlackjackScene*>(l) != nullptr; }}),
    [](const auto& info) { return std::string(info.param.label); });

// Walks through the tutorials in order with a new hub for each step. With both unread only the
// first window comes up, with text 3. Once tutorial2 is set the club tutorial follows with text
// 26, and once tutorial10 is set as well none is left.
TEST_F(CasinoSceneTest, TheFirstTutorialComesAloneThenTheClubTutorialWithItsArrows) {
    Util::setUserDefaultInt("tutorial2", 0);
    Util::setUserDefaultInt("tutorial10", 0);
    CasinoScene* hub = runHub();
    auto shown = tutorials(hub);
    ASSERT_EQ(shown.size(), 1u);
    // The text is read only after the window has had time to show it.
    harness->advance(0.6f);
    EXPECT_EQ(shown[0]->shownText(), Util::getText("messagetext").get(3));
    EXPECT_EQ(Util::getUserDefaultInt("tutorial2"), 0);  // the roulette's result sets it

    Util::setUserDefaultInt("tutorial2", 1);
    hub = runHub();
    shown = tutorials(hub);
    ASSERT_EQ(shown.size(), 1u);
    harness->advance(0.6f);
    EXPECT_EQ(shown[0]->shownText(), Util::getText("messagetext").get(26));
    // The tap arrow on the status bar, turned down.
    Node* statusBar = hub->getChildByTag(CasinoScene::kStatusBarTag);
    bool arrowOnBar = false;
    // The arrow is recognised by its half turn alone, so another child of the bar turned by 180
    // degrees would satisfy this check too.
    for (Node* child : statusBar->getChildren()) arrowOnBar |= child->getRotation() == 180;
    EXPECT_TRUE(arrowOnBar);

    Util::setUserDefaultInt("tutorial10", 1);
    EXPECT_TRUE(tutorials(runHub()).empty());
}

// Checks the class and the drawing order of both bars, then the title and the music, and last what
// happens on leaving. The roulette press comes at the end because the hub is gone after it.
TEST_F(CasinoSceneTest, BarsTitleAndLeavingHidesTheNativeAd) {
    CasinoScene* hub = runHub();
    Node* statusBar = hub->getChildByTag(CasinoScene::kStatusBarTag);
    ASSERT_NE(dynamic_cast<HeaderMenuLayer*>(statusBar), nullptr);
    EXPECT_EQ(statusBar->getLocalZOrder(), CasinoScene::kStatusBarZ);
    EXPECT_FALSE(menuItems(statusBar).empty());  // the shop and status buttons
    Node* navigationBar = hub->getChildByTag(CasinoScene::kNavigationBarTag);
    ASSERT_NE(dynamic_cast<FooterMenuLayer*>(navigationBar), nullptr);
    EXPECT_EQ(navigationBar->getLocalZOrder(), CasinoScene::kNavigationBarZ);
    EXPECT_TRUE(hasText(hub, Util::getText("casinotext").get(1)));
    EXPECT_EQ(Util::getCurrentBGM(), "home.mp3");
    // From here on only the calls made by leaving the hub are counted.
    java->clearRecords();
    press(gameButton(hub, kRoulette));
    EXPECT_EQ(commandCount("hide_native_adview"), 1u);
}

// With tutorial9 read and a video loaded, 3 actions bring the fever picture and 4 do not. The
// picture sits on the normal image alone, so it is absent while the button is held down.
TEST_F(CasinoSceneTest, AFeverDayAnimatesTheSlotButtonsNormalImageOnly) {
    Util::setUserDefaultInt("tutorial9", 1);
    java->setResult("isLoadVideo_Java", true);
    Util::setActionCount(3);
    // The cast is unchecked and relies on the hub building its game buttons as sprite items.
    auto* slot = static_cast<MenuItemSprite*>(gameButton(runHub(), kSlot));
    // Must stop the test on failure, because back() below needs at least one child.
    ASSERT_EQ(slot->getNormalImage()->getChildrenCount(), 1u);  // the fever picture
    EXPECT_EQ(slot->getSelectedImage()->getChildrenCount(), 0u);
    EXPECT_EQ(slot->getNormalImage()->getChildren().back()->getNumberOfRunningActions(), 1u);

    // Only the action count changes and a new hub is run, so the missing picture can be put down
    // to that count.
    Util::setActionCount(4);
    slot = static_cast<MenuItemSprite*>(gameButton(runHub(), kSlot));
    EXPECT_EQ(slot->getNormalImage()->getChildrenCount(), 0u);
}

// Unlike the fever picture, the badge is on both the normal and the selected image, so it stays
// visible while the button is pressed. One remaining card is enough to bring it up.
TEST_F(CasinoSceneTest, TheBlackjackBadgeShowsOnlyWithScratchCardsLeft) {
    auto* blackjack = static_cast<MenuItemSprite*>(gameButton(runHub(), kBlackjack));
    EXPECT_EQ(blackjack->getNormalImage()->getChildrenCount(), 0u);
    Util::setScratchRemainNum(1);
    blackjack = static_cast<MenuItemSprite*>(gameButton(runHub(), kBlackjack));
    EXPECT_EQ(blackjack->getNormalImage()->getChildrenCount(), 1u);
    EXPECT_EQ(blackjack->getSelectedImage()->getChildrenCount(), 1u);
}
