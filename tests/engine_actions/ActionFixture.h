// A running scene with one node on it, advanced at 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine_actions_test {

inline constexpr float kFrame = 1.0f / 60;  // seconds per frame

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        node = engine::Node::create();
        node->setPosition(10, 20);
        scene->addChild(node);
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    static void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(dt);
    }
    static uint64_t frameNo() { return engine::Director::getInstance()->getFrameCount(); }

    engine::Scene* scene = nullptr;  // owned by the director
    engine::Node* node = nullptr;    // owned by the scene
};

}  // namespace engine_actions_test
