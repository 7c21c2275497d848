// Tests of the interface kit on the headless harness: a registered player (so the life
// level and the button restriction are real save data), the kit's sheets in the frame
// cache, and a running scene with one layer to add the kit's nodes to.
#pragma once

#include <string>

#include "engine/scene/Scene.h"
#include "tests/support/GameFixture.h"

class KitFixture : public GameFixture {
protected:
    void SetUp() override;

    // The stored button restriction ("only_button_id").
    static int storedButtonId();
    static std::string text(const std::string& table, int key);

    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;  // the scene's layer, where the kit's nodes go
};
