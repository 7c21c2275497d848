// Node geometry, ordering and appearance rules.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::Harness;

// Checks how a node's displayed colour, opacity, visibility, child order and coordinates follow
// from its own settings and its parent's, and how long nodes live. The trees never join a running
// scene, because these values are read straight from the nodes. Nodes come from create
// autoreleased, so a raw pointer is good until a frame drains the pool, and longer if a parent or
// a retain holds it. The two lifetime tests step a frame for that reason.
class NodeTest : public ::testing::Test {
protected:
    Harness harness;
};

TEST_F(NodeTest, ColourAndOpacityPassOnlyWhenTheParentCascadesButVisibilityAlwaysDoes) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setColor({100, 100, 100});
    parent->setOpacity(128);
    // Cascading is off by default, so the child keeps full white and 255.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 255, 255));
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    // Enabling the cascade must apply the values already set on the parent to a child already
    // added.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 100, 100));
    parent->setVisible(false);
    // isVisible reports the node's own flag; isVisibleInTree also takes in its ancestors.
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
}

TEST_F(NodeTest, ChildrenSortByZWithTiesInInsertionOrder) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->sortChildren();
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, a, c}));
}

TEST_F(NodeTest, PositiveRotationIsClockwise) {
    Node* n = Node::create();
    n->setRotation(90);
    // With y pointing up, a clockwise quarter turn carries the point from the positive x axis to
    // the negative y axis.
    const Vec2 p = n->convertToWorldSpace({10, 0});
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST_F(NodeTest, AnchorScaleAndSpaceConversionsAgree) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    Node* n = Node::create();
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(10, 10);
    n->setScale(2);
    parent->addChild(n);
    // The box is in the parent's space: 40x20 doubles to 80x40, and the centred anchor puts its
    // corner at 10 - 40 = -30 and 10 - 20 = -10.
    EXPECT_EQ(n->getBoundingBox(), Rect(-30, -10, 80, 40));
    // The node's own origin is its bottom-left corner, so the parent's (100, 50) is added to (-30,
    // -10).
    const Vec2 world = n->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(world.x, 70);
    EXPECT_FLOAT_EQ(world.y, 40);
    const Vec2 back = n->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-4);
    // In world space the node covers x 70 to 150 and y 40 to 80; the second point lies 10 units to
    // the right of it.
    EXPECT_TRUE(n->containsWorldPoint({110, 60}));
    EXPECT_FALSE(n->containsWorldPoint({160, 60}));
}

TEST_F(NodeTest, LayersIgnoreTheirAnchorForPositionUnlessAsked) {
    Layer* layer = Layer::create();
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(10, 20));
    layer->setAnchorPositions(true);
    const Size s = layer->getContentSize();
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(10 - s.width / 2, 20 - s.height / 2));
}

TEST_F(NodeTest, VerticalAxisTurnForeshortensHorizontally) {
    Node* n = Node::create();
    n->setRotationY(60);
    // The cosine of 60 degrees halves x; y stays put, so no perspective is applied.
    const Vec2 p = n->convertToWorldSpace({10, 10});
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, 10, 1e-4);
}

TEST_F(NodeTest, CreateReturnsAnAutoreleasedNodeThatAParentKeeps) {
    Node* parent = Node::create();
    // Nothing else holds the parent, so without this the frame below would free it.
    parent->retain();
    Node* child = Node::create();
    parent->addChild(child);
    // One reference is the pool's pending release, the other the parent's.
    EXPECT_EQ(child->getReferenceCount(), 2);
    harness.frames(1);  // drains the pool
    EXPECT_EQ(child->getReferenceCount(), 1);
    // A weak reference adds nothing to the count, so removing the child destroys it and the
    // reference turns false.
    WeakRef<Node> weak(child);
    parent->removeAllChildren();
    EXPECT_FALSE(weak);
    parent->release();
}

// Counts its destructions; its init fails on request.
class Probe : public Node {
public:
    ~Probe() override { ++destroyed; }
    using Node::init;
    // Receives the argument given to createAndInit, so the test chooses the outcome.
    bool init(bool succeed) { return succeed; }
    bool initNamed(int value) {
        this->value = value;
        return value > 0;
    }
    static inline int destroyed = 0;
    int value = 0;
};

TEST_F(NodeTest, CreateAndInitGivesNullAndFreesTheObjectWhenInitFails) {
    Probe::destroyed = 0;
    EXPECT_EQ(createAndInit<Probe>(false), nullptr);
    EXPECT_EQ(createAndInit<Probe>([](Probe& p) { return p.initNamed(-1); }), nullptr);
    // Read before any frame is stepped: failed objects are freed at once and do not wait for the
    // pool.
    EXPECT_EQ(Probe::destroyed, 2) << "a failed init leaks nothing";
    Probe* made = createAndInit<Probe>([](Probe& p) { return p.initNamed(7); });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->value, 7);
    EXPECT_NE(createAndInit<Probe>(true), nullptr);
    harness.frames(1);  // both were autoreleased
    EXPECT_EQ(Probe::destroyed, 4);
}
