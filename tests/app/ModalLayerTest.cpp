// The dimmer under popups: it swallows every touch, controls on it still work, and its
// tap rules (hide, remove with callback) and opacity.
#include <gtest/gtest.h>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "tests/support/Harness.h"
#include "ui/ModalLayer.h"

using namespace engine;

// Checks that the modal layer holds touches back from what lies beneath it and obeys its tap
// flags. The setup puts a layer that claims and counts every touch into the scene first and the
// modal layer above it, then runs the scene. The tests set flags or a callback, tap, and read the
// counter along with the scene's child count, which falls from 2 to 1 once the modal layer is
// removed.
class ModalLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<testing_support::Harness>();
        scene = Scene::create();
        // Something beneath that would take every touch.
        Layer* below = Layer::create();
        TouchListener* listener = TouchListener::create();
        listener->onTouchBegan = [this](Touch*) {
            ++belowTouches;
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
        scene->addChild(below);
        modal = ModalLayer::create();
        scene->addChild(modal);
        harness->run(scene);
    }

    std::unique_ptr<testing_support::Harness> harness;
    Scene* scene = nullptr;
    // Owned by the scene tree. After a tap or fade that removes the layer, the tests ask the scene
    // for its child count and leave this pointer alone.
    ModalLayer* modal = nullptr;
    int belowTouches = 0;
};

TEST_F(ModalLayerTest, ATapIsSwallowedAndAButtonOnItStillWorks) {
    EXPECT_EQ(modal->getLocalZOrder(), ModalLayer::kZOrder);
    EXPECT_EQ(modal->getBackground()->getOpacity(), ModalLayer::kDefaultOpacity);
    int presses = 0;
    Sprite* picture = Sprite::create();
    picture->setTextureRect({0, 0, 40, 40});
    auto* item = MenuItemSprite::create(picture, nullptr, [&presses](Ref*) { ++presses; });
    item->setPosition(100, 100);
    Menu* menu = Menu::create(item);
    // With the menu at the origin, the item's position is also its place in the scene, so the tap
    // at 100,100 hits it and the one at 250,400 misses.
    menu->setPosition(0, 0);
    modal->addChild(menu);

    harness->tap(Vec2{250, 400});
    EXPECT_EQ(belowTouches, 0);
    EXPECT_TRUE(modal->getParent() != nullptr);
    EXPECT_TRUE(modal->isVisible());
    harness->tap(Vec2{100, 100});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(belowTouches, 0);
}

TEST_F(ModalLayerTest, AnInvisibleBlockerStillBlocks) {
    // Opacity 0 only makes the background transparent. The node stays visible to the touch system,
    // unlike after a hiding tap.
    modal->setBackgroundOpacity(0);
    harness->tap(Vec2{10, 10});
    EXPECT_EQ(belowTouches, 0);
}

TEST_F(ModalLayerTest, TouchRemoveRemovesThenRunsTheCallbackWithItsTarget) {
    Node* target = Node::create();
    Ref* seen = nullptr;
    bool removedFirst = false;
    modal->setTouchRemove(true);
    modal->setRemoveCB(target, [&](Ref* t) {
        seen = t;
        // Counted inside the callback: one child left means the modal layer was already out of the
        // scene when the callback ran.
        removedFirst = scene->getChildrenCount() == 1;
    });
    harness->tap(Vec2{10, 10});
    EXPECT_EQ(seen, target);
    EXPECT_TRUE(removedFirst);
    EXPECT_EQ(belowTouches, 0);
    harness->tap(Vec2{10, 10});  // the layer is gone: the touch reaches the layer beneath
    EXPECT_EQ(belowTouches, 1);
}

TEST_F(ModalLayerTest, TouchRemoveWithoutACallbackOnlyRemoves) {
    modal->setTouchRemove(true);
    harness->tap(Vec2{10, 10});
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ModalLayerTest, WithBothFlagsATapOnlyHides) {
    bool called = false;
    modal->setTouchRemove(true);
    // Hiding wins over removing: the layer stays in the scene, so the remove callback must not
    // run.
    modal->setTouchHide(true);
    modal->setRemoveCB(nullptr, [&](Ref*) { called = true; });
    harness->tap(Vec2{10, 10});
    EXPECT_FALSE(modal->isVisible());
    EXPECT_EQ(modal->getParent(), scene);
    EXPECT_FALSE(called);
}

TEST_F(ModalLayerTest, OpacityTakesTheLowEightBits) {
    // 300 is 256 + 44, so its low eight bits are 44. 200 fits in eight bits and is kept as it is.
    modal->setBackgroundOpacity(300);
    EXPECT_EQ(modal->getBackground()->getOpacity(), 44);
    modal->setBackgroundOpacity(200);
    EXPECT_EQ(modal->getBackground()->getOpacity(), 200);
}

TEST_F(ModalLayerTest, FadeInOutFlashesAndRemovesItself) {
    modal->fade_in_out();
    EXPECT_EQ(modal->getBackground()->getOpacity(), 0);
    harness->advance(1.0f);
    EXPECT_EQ(modal->getBackground()->getOpacity(), 255);
    // The fade out takes the second second, and the extra 0.1 s leaves room for the removal that
    // follows it.
    harness->advance(1.1f);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}
