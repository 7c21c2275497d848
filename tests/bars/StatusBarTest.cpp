// The status bar: its figures, the week-over switch and the ids that run neither it nor the
// daily events, the music, the days' pop, the shop and status buttons, the exit
// confirmation and the money badge.
#include <gtest/gtest.h>

#include <climits>

#include "economy/ShopScene.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "room/RoomScene.h"
#include "state/GameIds.h"
#include "story/SettingLayer.h"
#include "tests/bars/BarFixture.h"
#include "ui/BarRules.h"
#include "ui/FooterMenuLayer.h"
#include "ui/HeaderMenuLayer.h"
#include "ui/MainBars.h"
#include "ui/ModalLayer.h"

using namespace engine;

namespace {

// Plates are direct children of the bar and labels are children of a plate, so the lookup takes
// two tags. A missing plate, a missing label or a child that is no Label all give nullptr.
Label* plateLabel(HeaderMenuLayer* bar, int plate, int label) {
    Node* p = bar->getChildByTag(plate);
    return p ? dynamic_cast<Label*>(p->getChildByTag(label)) : nullptr;
}

std::string plateText(HeaderMenuLayer* bar, int plate, int label) {
    Label* l = plateLabel(bar, plate, label);
    return l ? l->getString() : "<none>";
}

// Looks only at direct children and gives back the first menu. A null result is meaningful: the
// repayment room's bar is expected to have no buttons.
Menu* buttonMenu(HeaderMenuLayer* bar) {
    for (Node* child : bar->getChildren())
        if (auto* menu = dynamic_cast<Menu*>(child)) return menu;
    return nullptr;
}

}  // namespace

class StatusBarTest : public BarFixture {};

// One row sets level and debt before the bar is built, then names the amount and the unit that the
// repayment label must show.
struct RepaymentCase {
    const char* label;
    int level;
    int debt;
    int shown;      // the amount in the label
    bool inManYen;  // text 3 (ten thousands) rather than text 4 (yen)
};

class RepaymentFormTest : public BarFixture, public ::testing::WithParamInterface<RepaymentCase> {};

// Level and debt are set first because the label is read right after the build, with no timer tick
// in between.
TEST_P(RepaymentFormTest, ShowsTheMonthsAmountInItsForm) {
    const RepaymentCase& c = GetParam();
    Util::setLevel(c.level);
    Util::setSyakin(c.debt);
    HeaderMenuLayer* bar = buildBar(SceneId::kCasino);
    // Formatting runs twice: the first pass only joins the two text patterns around a slash,
    // leaving their placeholders in place, and the second fills in the amount and the 7.
    const std::string format = Util::formatText("%s/%s", text(c.inManYen ? 3 : 4), text(2));
    EXPECT_EQ(plateText(bar, HeaderMenuLayer::kTagMoneyPlate, HeaderMenuLayer::kTagRepayLabel),
              Util::formatText(format, c.shown, 7));
}

// With a debt of 1,000,000 the amount grows by level: 5000, 10000, then 20000 shown as 2 ten
// thousands. A smaller debt caps it: 8000 stays in yen, while 34000 shows as 3 because the
// remainder of 4000 is dropped.
INSTANTIATE_TEST_SUITE_P(Levels, RepaymentFormTest,
                         ::testing::Values(RepaymentCase{"level1", 1, 1000000, 5000, false},
                                           RepaymentCase{"level2", 2, 1000000, 10000, false},
                                           RepaymentCase{"level3", 3, 1000000, 2, true},
                                           RepaymentCase{"smallDebt", 3, 8000, 8000, false},
                                           RepaymentCase{"debtAboveTenThousand", 5, 34000, 3,
                                                         true}),
                         [](const auto& info) { return std::string(info.param.label); });

// The figures are changed through Util alone, without telling the bar, so only its own timer can
// bring the labels up to date. The first checks pin the starting state: 100,000 yen and 7 days.
TEST_F(StatusBarTest, TheTimerKeepsMoneyDebtDaysAndWingsCurrent) {
    HeaderMenuLayer* bar = buildBar(SceneId::kCasino);
    EXPECT_EQ(plateText(bar, HeaderMenuLayer::kTagMoneyPlate, HeaderMenuLayer::kTagMoneyLabel),
              "¥100,000");
    EXPECT_EQ(plateText(bar, HeaderMenuLayer::kTagDaysPlate, HeaderMenuLayer::kTagDaysLabel),
              text(2, 7));
    Util::setMoney(123456);
    Util::setSyakin(999);
    Util::setGoldWing(42);
    Util::doAction();
    harness->advance(HeaderMenuLayer::kTimerSeconds);
    EXPECT_EQ(plateText(bar, HeaderMenuLayer::kTagMoneyPlate, HeaderMenuLayer::kTagMoneyLabel),
              "¥123,456");
    EXPECT_EQ(plateText(bar, HeaderMenuLayer::kTagMoneyPlate, HeaderMenuLayer::kTagDebtLabel),
              "¥999");
    EXPECT_EQ(
        dynamic_cast<Label*>(bar->getChildByTag(HeaderMenuLayer::kTagWingsLabel))->getString(),
        "42");
    // The single doAction uses up one day's action, so the figure in text 2 goes from 7 to 6.
    EXPECT_EQ(plateText(bar, HeaderMenuLayer::kTagDaysPlate, HeaderMenuLayer::kTagDaysLabel),
              text(2, 6));
}

// Tells a refresh from a change: a timer tick with the same figure must leave the label alone, and
// only a new figure may start the scaling action.
TEST_F(StatusBarTest, TheDaysPopOnlyWhenTheyChange) {
    HeaderMenuLayer* bar = buildBar(SceneId::kCasino);
    Label* days = plateLabel(bar, HeaderMenuLayer::kTagDaysPlate, HeaderMenuLayer::kTagDaysLabel);
    ASSERT_NE(days, nullptr);
    // The extra 0.1 s makes sure a tick has passed, so zero running actions means the tick saw no
    // change rather than that it never came.
    harness->advance(HeaderMenuLayer::kTimerSeconds + 0.1f);
    EXPECT_EQ(days->getNumberOfRunningActions(), 0u);
    Util::doAction();
    harness->advance(HeaderMenuLayer::kTimerSeconds);
    EXPECT_EQ(days->getNumberOfRunningActions(), 1u);
    // Samples the pop twice: 0.2 s in, the label is above 1.2 times its size, and 0.6 s in, it is
    // back at exactly 1, so repeated pops can't leave it enlarged.
    harness->advance(0.2f);
    EXPECT_GT(days->getScale(), 1.2f);
    harness->advance(0.4f);
    EXPECT_FLOAT_EQ(days->getScale(), 1.0f);
    // Another tick with the figure still at 6 must not start a second pop.
    harness->advance(HeaderMenuLayer::kTimerSeconds);
    EXPECT_EQ(days->getNumberOfRunningActions(), 0u);
}

// Drives the counting by hand instead of through the clock. The method has to unschedule itself
// once the label reaches the money, and that is what ends the loop.
TEST_F(StatusBarTest, TheCountingStepEndsExactlyOnTheMoneyEitherWay) {
    HeaderMenuLayer* bar = buildBar(SceneId::kCasino);
    // The first target counts up from 100,000 to 112,345; the second counts down from there to
    // 99,993. Neither gap is a round number, so the smaller steps are needed to land exactly.
    for (int target : {112345, 99993}) {
        Util::setMoney(target);
        // The key must be the one changeMoney unschedules, or isScheduled stays true. The loop's
        // cap of 2000 then turns an endless count into a failed expectation.
        bar->schedule([bar](float dt) { bar->changeMoney(dt); }, "changeMoney", 0.01f);
        int steps = 0;
        while (bar->isScheduled("changeMoney") && ++steps < 2000) bar->changeMoney(0);
        EXPECT_FALSE(bar->isScheduled("changeMoney"));
        EXPECT_EQ(plateText(bar, HeaderMenuLayer::kTagMoneyPlate, HeaderMenuLayer::kTagMoneyLabel),
                  "¥" + Util::formatNumber(target));
    }
}

// The step depends on the size of the gap and takes its sign from the direction. By these bands a
// gap of 12,345 takes 3 steps of 1000, 84 of 100, 85 of 10, 17 of 5 and 10 of 1, so 199 in all.
TEST(CountingStepTest, ShrinksWithTheGapAndNeverPassesIt) {
    struct Case {
        int shown, target, step;
    };
    // Pairs sit on both sides of each limit, and a gap equal to the limit already takes the
    // smaller step: 10001 gives 1000 but 10000 gives 100. The last row's gap of 4,294,967,295
    // doesn't fit an int, so the difference has to be taken in a wider type.
    for (const Case& c :
         {Case{0, 10001, 1000}, Case{0, 10000, 100}, Case{0, 1001, 100}, Case{0, 1000, 10},
          Case{0, 101, 10}, Case{0, 100, 5}, Case{0, 11, 5}, Case{0, 10, 1}, Case{5, 0, -1},
          Case{20000, 0, -1000}, Case{0, 0, 0}, Case{INT_MIN, INT_MAX, 1000}})
        EXPECT_EQ(BarRules::countingStep(c.shown, c.target), c.step)
            << c.shown << " -> " << c.target;
}

// The badge is display only: it hangs on the money plate as an extra child, leaves the stored
// money at 100,000 and removes itself within 1.6 s.
TEST_F(StatusBarTest, TheMoneyBadgeComesAndGoesWithoutTouchingTheMoney) {
    HeaderMenuLayer* bar = buildBar(SceneId::kCasino);
    Node* plate = bar->getChildByTag(HeaderMenuLayer::kTagMoneyPlate);
    const size_t before = plate->getChildrenCount();
    bar->setMoneyEffect(2500);
    ASSERT_EQ(plate->getChildrenCount(), before + 1);
    // A newly added badge is the plate's last child, which is why back() finds it; the text
    // carries a plus sign and thousands separators.
    EXPECT_EQ(labelTexts(plate->getChildren().back()), std::vector<std::string>{"+2,500"});
    EXPECT_EQ(Util::getMoney(), 100000);
    harness->advance(1.6f);
    EXPECT_EQ(plate->getChildrenCount(), before);
}

// Each row pairs a scene id and an action count with the two outcomes, which exclude each other
// but may both be absent.
struct WeekCase {
    const char* label;
    int sceneId;
    int actions;
    bool weekOver;  // the week-over dimmer comes
    bool events;    // the daily events run (a pending pre-registration reward is shown)
};

class WeekOverOrEventsTest : public BarFixture, public ::testing::WithParamInterface<WeekCase> {};

// Actions and reward are stored before the build because the choice between week over and daily
// events has already been made when buildBar returns.
TEST_P(WeekOverOrEventsTest, RunsWhatTheIdAndActionsCallFor) {
    const WeekCase& c = GetParam();
    Util::setActionCount(c.actions);
    store()->setIntegerForKey("isYoyakuReward", 3);
    HeaderMenuLayer* bar = buildBar(c.sceneId);
    const auto popups = childrenWithTag(bar, HeaderMenuLayer::kTagPopup);
    // The size check comes first so that popups[0] is never read from an empty list. Opacity 200
    // marks the dimmer; the tap blocker put up by the buttons has the same tag but opacity 0.
    const bool dimmed = popups.size() == 1 &&
                        static_cast<ModalLayer*>(popups[0])->getBackground()->getOpacity() == 200;
    EXPECT_EQ(dimmed, c.weekOver);
    // A pending reward of 3 is the probe for the daily events: when they run, the key reads 0 and
    // the wings go from 5 to 5 + 3 = 8. Otherwise both stay as they were.
    EXPECT_EQ(store()->getIntegerForKey("isYoyakuReward", 0) == 0, c.events);
    EXPECT_EQ(Util::getGoldWing(), c.events ? 8 : 5);
}

// Room rows with 6 and 7 actions fix the limit: the week is over at 7. The shop, repayment, status
// and buy ids run neither at 7 actions, and the last row shows the shop also skips the daily
// events at 3.
INSTANTIATE_TEST_SUITE_P(
    Ids, WeekOverOrEventsTest,
    ::testing::Values(WeekCase{"roomSix", SceneId::kRoom, 6, false, true},
                      WeekCase{"roomSeven", SceneId::kRoom, 7, true, false},
                      WeekCase{"casinoSeven", SceneId::kCasino, 7, true, false},
                      WeekCase{"shop", SceneId::kShop, 7, false, false},
                      WeekCase{"repayment", SceneId::kRoomRepayment, 7, false, false},
                      WeekCase{"status", SceneId::kSetting, 7, false, false},
                      WeekCase{"buy", SceneId::kBuy, 7, false, false},
                      WeekCase{"shopSix", SceneId::kShop, 3, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

// Follows the whole chain: dimmer, its two texts, the fade, then the room that replaces the casino
// with its own bar and music.
TEST_F(StatusBarTest, TheWeekOverFadesAfterFourAndAHalfSecondsToTheRoomInRepaymentMode) {
    Util::setActionCount(7);
    HeaderMenuLayer* bar = buildBar(SceneId::kCasino);
    EXPECT_EQ(commandCount("hide_native_adview"), 1u);
    ModalLayer* dimmer = static_cast<ModalLayer*>(bar->getChildByTag(HeaderMenuLayer::kTagPopup));
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->getLocalZOrder(), ModalLayer::kZOrder);
    harness->advance(1.0f);
    EXPECT_EQ(labelTexts(dimmer), (std::vector<std::string>{text(5), text(6)}));
    // Brackets the delay: 1.0 + 3.4 = 4.4 s is still too early, and 0.2 s more, at 4.6 s, the
    // transition has begun.
    harness->advance(3.4f);
    EXPECT_FALSE(Director::getInstance()->isInTransition());
    EXPECT_FALSE(store()->getBoolForKey("isHensai", false));
    harness->advance(0.2f);
    EXPECT_TRUE(Director::getInstance()->isInTransition());

    // Long enough for the transition to finish, so that runningLayer gives the new room and not
    // the casino.
    harness->advance(2.6f);
    Node* layer = runningLayer();
    auto* room = dynamic_cast<RoomScene*>(layer);
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->isHensaiMode());
    // The default of true makes a missing key fail: the flag must have been stored as false again,
    // so a later visit to the room doesn't start in repayment mode.
    EXPECT_FALSE(store()->getBoolForKey("isHensai", true));
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kRoomRepayment);
    EXPECT_EQ(Util::getCurrentBGM(), "hensai.mp3");
    auto* roomBar = dynamic_cast<HeaderMenuLayer*>(layer->getChildByTag(MainBars::kStatusBarTag));
    ASSERT_NE(roomBar, nullptr);
    EXPECT_EQ(roomBar->getLocalZOrder(), MainBars::kStatusBarZ);
    EXPECT_EQ(buttonMenu(roomBar), nullptr);
    // No dimmer here means the week-over switch doesn't start again from the room it has just led
    // to.
    EXPECT_EQ(roomBar->getChildByTag(HeaderMenuLayer::kTagPopup), nullptr);
    Node* navigation = layer->getChildByTag(MainBars::kNavigationBarTag);
    ASSERT_NE(navigation, nullptr);
    EXPECT_FALSE(navigation->isVisible());
}

// The switch depends on its dimmer: with that node removed, 5.0 s go by, past the 4.5 s mark,
// without a transition or a stored repayment flag.
TEST_F(StatusBarTest, TheWeekOverStopsWhenItsDimmerIsGone) {
    Util::setActionCount(7);
    HeaderMenuLayer* bar = buildBar(SceneId::kCasino);
    bar->getChildByTag(HeaderMenuLayer::kTagPopup)->removeFromParent();
    harness->advance(5.0f);
    EXPECT_FALSE(Director::getInstance()->isInTransition());
    EXPECT_FALSE(store()->getBoolForKey("isHensai", false));
}

struct MusicCase {
    const char* label;
    int sceneId;
    const char* music;  // after the build
};

class MusicTest : public BarFixture, public ::testing::WithParamInterface<MusicCase> {};

// Starting from casino.mp3 separates a bar that picks its music from one that leaves it alone: for
// the shop and buy ids the earlier track must still be current.
TEST_P(MusicTest, FollowsTheSceneId) {
    Util::setBackgroundMusic("casino.mp3");
    buildBar(GetParam().sceneId);
    EXPECT_EQ(Util::getCurrentBGM(), GetParam().music);
}

INSTANTIATE_TEST_SUITE_P(Ids, MusicTest,
                         ::testing::Values(MusicCase{"room", SceneId::kRoom, "home.mp3"},
                                           MusicCase{"casino", SceneId::kCasino, "home.mp3"},
                                           MusicCase{"status", SceneId::kSetting, "home.mp3"},
                                           MusicCase{"repayment", SceneId::kRoomRepayment,
                                                     "hensai.mp3"},
                                           MusicCase{"shop", SceneId::kShop, "casino.mp3"},
                                           MusicCase{"buy", SceneId::kBuy, "casino.mp3"}),
                         [](const auto& info) { return std::string(info.param.label); });

// The button helpers rely on the menu's order, shop first and status second. They need a bar that
// has a menu.
class BarButtonsTest : public BarFixture {
protected:
    Node* shopButton(HeaderMenuLayer* bar) { return menuItem(buttonMenu(bar), 0); }
    Node* statusButton(HeaderMenuLayer* bar) { return menuItem(buttonMenu(bar), 1); }
    // Overlays are looked for among the running layer's direct children, not under the bar that
    // opened them; nullptr means that none is open.
    template <typename T>
    T* overlay() {
        for (Node* child : runningLayer()->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
};

// Between the tap and the opening, an invisible blocker holds the popup tag. It must be gone once
// the shop is up, and closing the shop has to restore the casino's scene id.
TEST_F(BarButtonsTest, TheShopOpensAfterTheBounceOverTheScene) {
    HeaderMenuLayer* bar = buildBar(SceneId::kCasino);
    ASSERT_NE(shopButton(bar), nullptr);
    harness->tap(shopButton(bar));
    EXPECT_EQ(effects("infl.mp3"), 1u);
    Node* blocker = bar->getChildByTag(HeaderMenuLayer::kTagPopup);
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(static_cast<ModalLayer*>(blocker)->getBackground()->getOpacity(), 0);
    EXPECT_EQ(overlay<ShopScene>(), nullptr);
    harness->advance(0.65f);
    auto* shop = overlay<ShopScene>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), 999);
    EXPECT_EQ(bar->getChildByTag(HeaderMenuLayer::kTagPopup), nullptr);
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kShop);
    EXPECT_EQ(commandCount("hide_native_adview"), 1u);
    auto* shopBar = dynamic_cast<HeaderMenuLayer*>(shop->getChildByTag(ShopScene::kStatusBarTag));
    ASSERT_NE(shopBar, nullptr);
    EXPECT_EQ(shopBar->getLocalZOrder(), ShopScene::kStatusBarZ);

    // The shop's own shop button does nothing and plays nothing.
    harness->tap(shopButton(shopBar));
    // Waits longer than the 0.65 s in which the first tap opened the shop, so a delayed second
    // opening would show.
    harness->advance(0.7f);
    EXPECT_EQ(effects("infl.mp3"), 1u);
    EXPECT_EQ(shopBar->getChildByTag(HeaderMenuLayer::kTagPopup), nullptr);

    harness->tap(Vec2{160, 200});  // the shop claims taps beside its buttons
    EXPECT_NE(overlay<ShopScene>(), nullptr);
    harness->tap(harness->findByName(ShopScene::kCloseButtonName));
    EXPECT_EQ(overlay<ShopScene>(), nullptr);
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kCasino);
}

TEST_F(BarButtonsTest, TheStatusButtonOpensTheStatusPopup) {
    HeaderMenuLayer* bar = buildBar(SceneId::kRoom);
    harness->tap(statusButton(bar));
    harness->advance(0.65f);
    ASSERT_NE(overlay<SettingLayer>(), nullptr);
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kSetting);
    harness->tap(Vec2{160, 200});  // swallowed
    EXPECT_NE(overlay<SettingLayer>(), nullptr);
    harness->tap(harness->findByName(SettingLayer::kCloseButtonName));
    harness->advance(0.6f);
    EXPECT_EQ(overlay<SettingLayer>(), nullptr);
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kRoom);
}

// While a single button is allowed, taps on the others give no sound, blocker or overlay. Allowing
// the status button then lets it work, even straight after an ignored tap on the shop.
TEST_F(BarButtonsTest, ARestrictedButtonIsSilent) {
    HeaderMenuLayer* bar = buildBar(SceneId::kRoom);
    Util::setOnlyButton(ButtonId::kCasino);
    harness->tap(shopButton(bar));
    harness->tap(statusButton(bar));
    harness->advance(0.7f);
    EXPECT_EQ(effects("infl.mp3"), 0u);
    EXPECT_EQ(bar->getChildByTag(HeaderMenuLayer::kTagPopup), nullptr);
    EXPECT_EQ(overlay<ShopScene>(), nullptr);
    EXPECT_EQ(overlay<SettingLayer>(), nullptr);

    Util::setOnlyButton(ButtonId::kStatus);
    harness->tap(shopButton(bar));
    harness->tap(statusButton(bar));
    harness->advance(0.7f);
    EXPECT_EQ(overlay<ShopScene>(), nullptr);
    EXPECT_NE(overlay<SettingLayer>(), nullptr);
}

// The bar is built anew after each change, so each check reads the badge as decided at build time.
// It is a child of both button images, which keeps it visible while the button is pressed.
TEST_F(BarButtonsTest, TheStatusBadgeShowsAfterAClearUntilItsTutorial) {
    HeaderMenuLayer* bar = buildBar(SceneId::kRoom);
    auto* status = static_cast<MenuItemSprite*>(statusButton(bar));
    EXPECT_EQ(status->getNormalImage()->getChildrenCount(), 0u);
    Util::setClearLevel(3);
    bar = buildBar(SceneId::kRoom);
    status = static_cast<MenuItemSprite*>(statusButton(bar));
    EXPECT_EQ(status->getNormalImage()->getChildrenCount(), 1u);
    EXPECT_EQ(status->getSelectedImage()->getChildrenCount(), 1u);
    Util::setUserDefaultInt("tutorial25", 1);
    bar = buildBar(SceneId::kRoom);
    EXPECT_EQ(static_cast<MenuItemSprite*>(statusButton(bar))->getNormalImage()->getChildrenCount(),
              0u);
}

class ExitConfirmTest : public BarFixture {
protected:
    // Exit confirmations anywhere in the running scene.
    size_t openConfirmations() const {
        size_t n = 0;
        // The lambda calls itself, so it needs a named std::function captured by reference; auto
        // couldn't refer to itself here.
        std::function<void(Node*)> walk = [&](Node* node) {
            for (Node* child : node->getChildren()) {
                // Tag, type and text must all match, because a tag is just a number that other
                // nodes in the tree may also carry.
                if (child->getTag() == HeaderMenuLayer::kTagConfirm &&
                    dynamic_cast<ModalLayer*>(child) && panelText(child) == text(12))
                    ++n;
                walk(child);
            }
        };
        walk(harness->runningScene());
        return n;
    }
};

// The second press of back must neither stack another confirmation nor close the first. Once "no"
// has closed it, back has to work again.
TEST_F(ExitConfirmTest, BackOpensOneConfirmationWhoseNoClosesIt) {
    HeaderMenuLayer* bar = buildBar(SceneId::kCasino);
    // Clears the commands recorded during the build, so the single hide command counted below
    // belongs to the confirmation.
    java->clearRecords();
    harness->back();
    harness->back();
    EXPECT_EQ(openConfirmations(), 1u);
    EXPECT_EQ(commandCount("hide_native_adview"), 1u);
    Node* confirm = bar->getChildByTag(HeaderMenuLayer::kTagConfirm);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getLocalZOrder(), HeaderMenuLayer::kPopupZ);
    harness->advance(0.6f);
    harness->tap(menuItem(confirm, 1));  // no
    EXPECT_EQ(effects("infl.mp3"), 1u);
    harness->advance(0.6f);
    EXPECT_EQ(openConfirmations(), 0u);
    EXPECT_FALSE(Director::getInstance()->isEnded());
    harness->back();
    EXPECT_EQ(openConfirmations(), 1u);
}

// Item 0 is yes, and the director has ended right after the tap, with no further wait.
TEST_F(ExitConfirmTest, YesEndsTheApplication) {
    HeaderMenuLayer* bar = buildBar(SceneId::kRoom);
    harness->back();
    harness->advance(0.6f);
    harness->tap(menuItem(bar->getChildByTag(HeaderMenuLayer::kTagConfirm), 0));
    EXPECT_TRUE(Director::getInstance()->isEnded());
}

// Two bars are in the scene at once, the room's and the shop's, and both could answer the same
// key. Counting from the scene's root catches a confirmation under either.
TEST_F(ExitConfirmTest, OverTheShopsOwnBarOnlyOneOpens) {
    HeaderMenuLayer* bar = buildBar(SceneId::kRoom);
    ShopScene* shop = ShopScene::create();
    ASSERT_NE(shop, nullptr);
    bar->getParent()->addChild(shop, 999);
    harness->frames(1);
    harness->back();
    EXPECT_EQ(openConfirmations(), 1u);
}
