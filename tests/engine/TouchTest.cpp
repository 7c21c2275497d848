// Touch priority and swallowing, menus, and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::Harness;

// Sends taps, drags and a key press through the harness to the Director's event dispatcher and
// records who reacted and in what order. The button and listen helpers build the receivers, whose
// callbacks add their names to pressed, offered and ended. A touch is offered from the topmost
// node down; a listener claims it by returning true from onTouchBegan, and a claim that swallows
// ends the offering. Menus take their place in the same order. SetUp runs a scene first, because
// listeners on nodes outside it hear nothing.
class TouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        harness.run(scene);
    }
    // A 100x40 button at (x, y) whose callback records its name.
    MenuItem* button(const std::string& name, float x, float y) {
        // An empty node with a size is enough, as the item takes its touch area from the image.
        Node* image = Node::create();
        image->setContentSize({100, 40});
        auto* item = MenuItemSprite::create(image, nullptr, [this, name](Ref*) { pressed.push_back(name); });
        item->setPosition(x, y);
        return item;
    }
    // The name goes into offered whether or not the touch is claimed, so that list shows how far a
    // touch travelled.
    TouchListener* listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*) { offered.push_back(name); return claim; };
        l->onTouchEnded = [this, name](Touch*) { ended.push_back(name); };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    Harness harness;
    Scene* scene = nullptr;
    std::vector<std::string> pressed, offered, ended;
};

TEST_F(TouchTest, ButtonOnASwallowingDimmerWorksAndTheButtonUnderItDoesNot) {
    // Both buttons share one spot, so a tap there would press both if nothing swallowed it.
    Menu* under = Menu::create(button("under", 160, 284));
    // With the menu at the origin, button positions read as scene coordinates.
    under->setPosition(0, 0);
    scene->addChild(under, 1);
    Layer* dimmer = Layer::create();
    scene->addChild(dimmer, 10);
    listen(dimmer, "dimmer", true, true);
    Menu* popup = Menu::create(button("popup", 160, 284));
    popup->setPosition(0, 0);
    // As a child of the dimmer the popup's menu lies above it and is offered touches first.
    dimmer->addChild(popup, 1);

    harness.tap({160, 284});
    EXPECT_EQ(pressed, (std::vector<std::string>{"popup"}));
    EXPECT_TRUE(offered.empty());  // the popup's menu swallowed before the dimmer was offered
    // The popup button covers x 110 to 210 and y 264 to 304; its menu lets touches elsewhere pass.
    harness.tap({20, 20});         // outside the popup button: the dimmer takes it
    EXPECT_EQ(offered, (std::vector<std::string>{"dimmer"}));
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(TouchTest, ListenersAreOfferedTopmostFirstAndInRegistrationOrderOnOneNode) {
    Node* low = Node::create();
    Node* high = Node::create();
    Node* child = Node::create();
    scene->addChild(low, 1);
    scene->addChild(high, 2);
    low->addChild(child, 5);
    listen(low, "low", false, false);
    listen(child, "lowChild", false, false);
    listen(high, "high.1", false, false);
    listen(high, "high.2", false, false);
    listen(scene, "scene", false, false);
    harness.tap({1, 1});
    // Order follows the tree, not registration: low registered before its child but comes after
    // it. The child's z of 5 counts only among low's children, so it does not outrank high at 2.
    EXPECT_EQ(offered, (std::vector<std::string>{"high.1", "high.2", "lowChild", "low", "scene"}));
}

TEST_F(TouchTest, NonSwallowingClaimsLetOthersClaimToo) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a, 1);
    scene->addChild(b, 2);
    listen(a, "a", true, false);
    listen(b, "b", true, false);
    harness.tap({1, 1});
    // b lies above a and so ends first; its claim did not keep the touch from a.
    EXPECT_EQ(ended, (std::vector<std::string>{"b", "a"}));
}

TEST_F(TouchTest, ListenersOfNodesOffTheRunningSceneHearNothing) {
    Scene* other = Scene::create();
    // The scene is never run, so the test has to hold it itself.
    other->retain();
    listen(other, "other", true, true);
    harness.tap({1, 1});
    EXPECT_TRUE(offered.empty());
    other->release();
}

TEST_F(TouchTest, AListenerIsRegisteredUntilItsNodeIsCleanedUp) {
    Node* node = Node::create();
    scene->addChild(node);
    TouchListener* l = listen(node, "node", true, true);
    // Holds the listener past the cleanup, which may drop the last other reference, so that
    // isRegistered can still be asked.
    RefPtr<TouchListener> held(l);
    EXPECT_TRUE(l->isRegistered());
    node->removeFromParentAndCleanup(true);
    EXPECT_FALSE(l->isRegistered());
}

TEST_F(TouchTest, MenuIgnoresTouchesWhileItOrAnAncestorIsHiddenAndHiddenItemsKeepTheirPlace) {
    Node* holder = Node::create();
    scene->addChild(holder);
    MenuItem* first = button("first", 160, 100);
    MenuItem* second = button("second", 160, 200);
    Menu* menu = Menu::create(first, second);
    menu->setPosition(0, 0);
    holder->addChild(menu);
    // Hiding the holder leaves the menu's own visible flag set, so the menu has to look at its
    // ancestors.
    holder->setVisible(false);
    harness.tap({160, 100});
    EXPECT_TRUE(pressed.empty());
    holder->setVisible(true);
    second->setVisible(false);
    // The hidden item takes no tap at its old spot, while its visible neighbour still works.
    harness.tap({160, 200});
    harness.tap({160, 100});
    EXPECT_EQ(pressed, (std::vector<std::string>{"first"}));
    EXPECT_EQ(second->getPosition(), Vec2(160, 200));
}

TEST_F(TouchTest, MenuItemRunsOnlyWhenTheTouchEndsInsideIt) {
    Menu* menu = Menu::create(button("b", 160, 284));
    menu->setPosition(0, 0);
    scene->addChild(menu);
    harness.touchDown({160, 284});
    // The button spans x 110 to 210 and y 264 to 304, so this leaves it on both axes.
    harness.touchMove({300, 500});
    harness.touchUp({300, 500});
    EXPECT_TRUE(pressed.empty());
    harness.touchDown({160, 284});
    // The release point itself must be tested; going by the last reported position would press the
    // button.
    harness.touchUp({300, 500});  // no move reported on the way out
    EXPECT_TRUE(pressed.empty());
    // Moving within the button still counts as a press.
    harness.drag({150, 280}, {170, 290}, 0.1f);
    EXPECT_EQ(pressed, (std::vector<std::string>{"b"}));
}

TEST_F(TouchTest, ZeroScaledItemClaimsNoTouch) {
    MenuItem* item = button("b", 160, 284);
    Menu* menu = Menu::create(item);
    menu->setPosition(0, 0);
    scene->addChild(menu, 1);
    listen(scene, "scene", true, true);
    // A zero scale on either axis leaves a transform with no inverse, so a touch has no valid
    // position inside the item. The item must then count as missed, not as hit everywhere.
    for (Vec2 scale : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 0)}) {
        item->setScale(scale.x, scale.y);  // the start of a pop-in
        harness.tap({160, 284});
        harness.tap({5, 5});
    }
    EXPECT_TRUE(pressed.empty());
    // Three scales with two taps each.
    EXPECT_EQ(offered.size(), 6u);  // every tap reached the listener under the menu
    item->setScale(1);
    harness.tap({160, 284});
    EXPECT_EQ(pressed, (std::vector<std::string>{"b"}));
}

TEST_F(TouchTest, DisabledItemIsNotPressed) {
    MenuItem* item = button("b", 160, 284);
    Menu* menu = Menu::create(item);
    menu->setPosition(0, 0);
    scene->addChild(menu);
    item->setEnabled(false);
    harness.tap({160, 284});
    // The tap lands on the middle of the button, so it is the disabled state that stops the
    // callback.
    EXPECT_TRUE(pressed.empty());
}

TEST_F(TouchTest, MenuLaysItemsOutAroundItsPosition) {
    MenuItem* a = button("a", 0, 0);
    MenuItem* b = button("b", 0, 0);
    Menu* menu = Menu::create(a, b);
    menu->alignItemsVerticallyWithPadding(10);
    // Two heights of 40 and a gap of 10 make 90, centred on the menu: the first item's centre is
    // at 45 - 20 = 25, the second's at -25.
    EXPECT_FLOAT_EQ(a->getPositionY(), 25);
    EXPECT_FLOAT_EQ(b->getPositionY(), -25);
    menu->alignItemsHorizontallyWithPadding(20);
    // Across, 100 + 20 + 100 makes 220, so the first centre is at -110 + 50 = -60.
    EXPECT_FLOAT_EQ(a->getPositionX(), -60);
    EXPECT_FLOAT_EQ(b->getPositionX(), 60);
}

TEST_F(TouchTest, BackKeyReachesKeyListenersOfTheRunningScene) {
    int backs = 0;
    auto* keys = KeyListener::create();
    // The comparison adds 1 for the back key and 0 for other keys, so the total also shows that
    // the release arrived once.
    keys->onKeyReleased = [&](KeyCode code) { backs += code == KeyCode::Back; };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    harness.back();
    EXPECT_EQ(backs, 1);
}
