// The navigation bar: which button is highlighted and inert under each SceneId, where a press
// leads, the tutorial lock, the button style by level, the badges and a second fast press.
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

#include "casino/CasinoScene.h"
#include "club/KyabaScene.h"
#include "economy/WorkScene.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "room/RoomScene.h"
#include "state/GameIds.h"
#include "tests/bars/BarFixture.h"
#include "ui/FooterMenuLayer.h"
#include "ui/ModalLayer.h"

using namespace engine;

namespace {

// The values are the positions of the buttons in the bar's depth-first list of menu items, as item
// passes them on as an index. Changing the order here or in the bar breaks the lookup.
enum Button { kCasinoButton, kClubButton, kWorkButton, kRoomButton };
// The tint that marks the current area, compared with the color of a button's normal image.
constexpr Color3B kHighlight{255, 255, 135};

}  // namespace

class NavigationBarTest : public BarFixture {
protected:
    // The cast is unchecked, so the bar must hold a sprite item at that position.
    MenuItemSprite* item(FooterMenuLayer* bar, Button which) {
        return static_cast<MenuItemSprite*>(menuItem(bar, which));
    }
    bool highlighted(FooterMenuLayer* bar, Button which) {
        return item(bar, which)->getNormalImage()->getColor() == kHighlight;
    }
    // Presses and waits past the bounce.
    void press(FooterMenuLayer* bar, Button which) {
        harness->tap(item(bar, which));
        // Long enough for the bounce and the scene change after it; the old bar must not be used
        // after a press that switches.
        harness->advance(0.7f);
    }
    template <typename T>
    bool running() const {
        return dynamic_cast<T*>(runningLayer()) != nullptr;
    }
};

TEST_F(NavigationBarTest, SitsAboveTheBannerOnTheTallLayout) {
    FooterMenuLayer* bar = buildFooter(SceneId::kRoom);
    EXPECT_EQ(bar->getContentSize().width, 320);
    EXPECT_EQ(bar->getContentSize().height, 50);
    EXPECT_FLOAT_EQ(bar->getPositionY(), 25 + FooterMenuLayer::kRaisedOnTallScreen);
    const float right = item(bar, kRoomButton)->convertToWorldSpace(Vec2(75, 0)).x;
    const float left = item(bar, kCasinoButton)->convertToWorldSpace(Vec2()).x;
    EXPECT_NEAR(left, 2.5f, 0.01f);
    EXPECT_NEAR(right, 317.5f, 0.01f);
}

struct AreaCase {
    const char* label;
    int sceneId;
    int highlightedButton;  // -1: none
};

class NavigationAreaTest : public NavigationBarTest,
                           public ::testing::WithParamInterface<AreaCase> {};

// Pressing the highlighted button must do nothing: no sound, no new scene id and no switch.
TEST_P(NavigationAreaTest, HighlightsTheCurrentAreaAndLeavesItInert) {
    const AreaCase& c = GetParam();
    FooterMenuLayer* bar = buildFooter(c.sceneId);
    // With -1 no button equals the expected one, so all four have to be plain.
    for (Button b : {kCasinoButton, kClubButton, kWorkButton, kRoomButton})
        EXPECT_EQ(highlighted(bar, b), b == c.highlightedButton) << "button " << b;
    if (c.highlightedButton >= 0) {
        press(bar, Button(c.highlightedButton));
        // A switch would have put another layer in place, so finding this bar as the first child
        // proves that the scene stayed.
        EXPECT_EQ(runningLayer()->getChildren().front(), bar);  // still here
        EXPECT_EQ(Util::getCurrentScene(), c.sceneId);
        EXPECT_EQ(effects("infl.mp3"), 0u);
    }
}

// Roulette and slot count as parts of the casino and highlight its button. Blackjack and the
// repayment day highlight none.
INSTANTIATE_TEST_SUITE_P(Ids, NavigationAreaTest,
                         ::testing::Values(AreaCase{"casino", SceneId::kCasino, kCasinoButton},
                                           AreaCase{"roulette", SceneId::kRoulette, kCasinoButton},
                                           AreaCase{"slot", SceneId::kSlot, kCasinoButton},
                                           AreaCase{"blackjack", SceneId::kBlackjack, -1},
                                           AreaCase{"club", SceneId::kClub, kClubButton},
                                           AreaCase{"work", SceneId::kWork, kWorkButton},
                                           AreaCase{"room", SceneId::kRoom, kRoomButton},
                                           AreaCase{"repayment", SceneId::kRoomRepayment, -1}),
                         [](const auto& info) { return std::string(info.param.label); });

struct PressCase {
    const char* label;
    Button button;
    int sceneId;  // recorded by the press
};

class NavigationPressTest : public NavigationBarTest,
                            public ::testing::WithParamInterface<PressCase> {};

// The id is recorded, the item in use is reset and the sound is played at the press itself, while
// the scene changes only later. At 0.5 s the old bar still stands; at 0.7 s the new screen has to
// run.
TEST_P(NavigationPressTest, RecordsTheIdAndSwitchesAfterTheBounce) {
    const PressCase& c = GetParam();
    Util::setCurrentUseItemNo(4);
    // Under this id no button is highlighted, so all four can be pressed.
    FooterMenuLayer* bar = buildFooter(SceneId::kBlackjack);
    harness->tap(item(bar, c.button));
    EXPECT_EQ(Util::getCurrentScene(), c.sceneId);
    EXPECT_EQ(Util::getCurrentUseItemNo(), 0);
    EXPECT_EQ(effects("infl.mp3"), 1u);
    harness->advance(0.5f);
    EXPECT_EQ(runningLayer()->getChildren().front(), bar);
    harness->advance(0.2f);
    // The new scene is already in place alone, so runningLayer below belongs to it.
    EXPECT_FALSE(Director::getInstance()->isInTransition());
    switch (c.button) {
        case kCasinoButton:
            EXPECT_TRUE(running<CasinoScene>());
            break;
        case kClubButton:
            EXPECT_TRUE(running<KyabaScene>());
            break;
        case kWorkButton:
            EXPECT_TRUE(running<WorkScene>());
            break;
        case kRoomButton:
            EXPECT_TRUE(running<RoomScene>());
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, NavigationPressTest,
                         ::testing::Values(PressCase{"casino", kCasinoButton, SceneId::kCasino},
                                           PressCase{"club", kClubButton, SceneId::kClub},
                                           PressCase{"work", kWorkButton, SceneId::kWork},
                                           PressCase{"room", kRoomButton, SceneId::kRoom}),
                         [](const auto& info) { return std::string(info.param.label); });

// On this day the bar reports that it cannot move, and all four buttons stay silent and leave the
// scene id alone.
TEST_F(NavigationBarTest, NothingSwitchesOnTheRepaymentDay) {
    FooterMenuLayer* bar = buildFooter(SceneId::kRoomRepayment);
    EXPECT_FALSE(bar->isMove());
    for (Button b : {kCasinoButton, kClubButton, kWorkButton, kRoomButton}) press(bar, b);
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kRoomRepayment);
    EXPECT_EQ(effects("infl.mp3"), 0u);
}

// With the club as the only allowed button, the casino and work buttons do nothing although
// neither is the current area. Building a new bar after kAll shows that the lock is lifted again.
TEST_F(NavigationBarTest, ATutorialLockLeavesOnlyItsButton) {
    Util::setOnlyButton(ButtonId::kClub);
    FooterMenuLayer* bar = buildFooter(SceneId::kRoom);
    for (Button b : {kCasinoButton, kWorkButton}) press(bar, b);
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kRoom);
    press(bar, kClubButton);
    EXPECT_TRUE(running<KyabaScene>());

    Util::setOnlyButton(ButtonId::kAll);
    // The press before has replaced the scene, so a new bar is needed.
    bar = buildFooter(SceneId::kRoom);
    press(bar, kWorkButton);
    EXPECT_TRUE(running<WorkScene>());
}

// The four levels cover each of the four styles. Level 7 gives style 4, so the work button must
// show button_main4_4.png.
TEST_F(NavigationBarTest, TheStyleFollowsTheLifeLevel) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    for (auto [level, style] :
         {std::pair{7, 4}, std::pair{0, 2}, std::pair{1, 3}, std::pair{10, 1}}) {
        // Set before the bar is built, which picks its images then.
        Util::setLevel(level);
        FooterMenuLayer* bar = buildFooter(SceneId::kBlackjack);
        // Listed in the order of Button. The number in the name is not the index: the work button
        // has index 2 but uses button_main4.
        const char* frames4[] = {"button_main1_%d.png", "button_main2_%d.png",
                                 "button_main4_%d.png", "button_main5_%d.png"};
        for (Button b : {kCasinoButton, kClubButton, kWorkButton, kRoomButton}) {
            char name[32];
            std::snprintf(name, sizeof name, frames4[b], style);
            auto* image = static_cast<Sprite*>(item(bar, b)->getNormalImage());
            EXPECT_TRUE(image->isFrameDisplayed(frames->getSpriteFrameByName(name)))
                << level << " " << name;
        }
    }
}

struct WorkBadgeCase {
    const char* label;
    bool timeError;
    int workNo;
    bool forceWork;
    // Given to setWorkEndTime; a negative value is a shift that has already ended.
    int secondsLeft;
    int sceneId;
    bool badge;
};

class WorkBadgeTest : public NavigationBarTest,
                      public ::testing::WithParamInterface<WorkBadgeCase> {};

// The badge hangs on the normal and on the selected image, so it stays visible while the button is
// held down. The casino button serves as a check that no other button gets one.
TEST_P(WorkBadgeTest, ShowsAFinishedShiftWaitingToBeCollected) {
    const WorkBadgeCase& c = GetParam();
    Util::setTimeError(c.timeError);
    Util::setCurrentWorkNo(c.workNo);
    Util::setWorkEndTime(c.secondsLeft);
    Util::setForceWork(c.forceWork);
    FooterMenuLayer* bar = buildFooter(c.sceneId);
    EXPECT_EQ(item(bar, kWorkButton)->getNormalImage()->getChildrenCount(), c.badge ? 1u : 0u);
    EXPECT_EQ(item(bar, kWorkButton)->getSelectedImage()->getChildrenCount(), c.badge ? 1u : 0u);
    EXPECT_EQ(item(bar, kCasinoButton)->getNormalImage()->getChildrenCount(),
              0u);  // nothing waits there
}

// Only the first row earns a badge. Each of the others changes a single field of it, so every
// condition is shown to be needed by itself.
INSTANTIATE_TEST_SUITE_P(
    Shifts, WorkBadgeTest,
    ::testing::Values(WorkBadgeCase{"finished", false, 2, false, -5, SceneId::kRoom, true},
                      WorkBadgeCase{"running", false, 2, false, 60, SceneId::kRoom, false},
                      WorkBadgeCase{"noShift", false, 0, false, -5, SceneId::kRoom, false},
                      WorkBadgeCase{"forcedWork", false, 2, true, -5, SceneId::kRoom, false},
                      WorkBadgeCase{"clockDistrusted", true, 2, false, -5, SceneId::kRoom, false},
                      WorkBadgeCase{"inTheWork", false, 2, false, -5, SceneId::kWork, false}),
    [](const auto& info) { return std::string(info.param.label); });

// No time passes between the two taps, so the second falls within the bounce of the first. It must
// neither change the recorded id nor play the sound, and the casino opens as first chosen.
TEST_F(NavigationBarTest, ASecondFastPressIsSwallowedByTheBlocker) {
    FooterMenuLayer* bar = buildFooter(SceneId::kRoom);
    harness->tap(item(bar, kCasinoButton));
    harness->tap(item(bar, kClubButton));
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kCasino);
    EXPECT_EQ(effects("infl.mp3"), 1u);
    harness->advance(0.7f);
    EXPECT_TRUE(running<CasinoScene>());
}
