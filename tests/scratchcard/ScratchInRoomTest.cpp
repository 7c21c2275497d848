// The status bar of the room brings a new player's first card only once the work tutorial
// has been seen ("tutorial20" 1), and a player who scratched before on a later day.
#include <gtest/gtest.h>

#include "room/RoomScene.h"
#include "room/ScratchCardLayer.h"
#include "state/Util.h"
#include "tests/scratchcard/ScratchFixture.h"

using namespace engine;

namespace {

bool holdsCard(Node* node) {
    if (!node) return false;
    if (dynamic_cast<ScratchCardLayer*>(node)) return true;
    for (Node* child : node->getChildren())
        if (holdsCard(child)) return true;
    return false;
}

struct RoomCase {
    const char* label;
    int lastScratch;
    int tutorial20;
    bool card;
};

}  // namespace

class ScratchInRoomTest : public ScratchFixture, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(ScratchInRoomTest, TheRoomsStatusBarBringsTheCard) {
    const RoomCase& c = GetParam();
    store()->setIntegerForKey("last_scratch_day", c.lastScratch);
    Util::setUserDefaultInt("tutorial1", 1);
    Util::setUserDefaultInt("tutorial20", c.tutorial20);
    harness->run(RoomScene::createScene());
    EXPECT_EQ(holdsCard(harness->runningScene()), c.card);
}

INSTANTIATE_TEST_SUITE_P(Players, ScratchInRoomTest,
                         ::testing::Values(RoomCase{"newPlayerBeforeWorkTutorial", 0, 0, false},
                                           RoomCase{"newPlayerAfterWorkTutorial", 0, 1, true},
                                           RoomCase{"scratchedYesterday", 20260314, 0, true},
                                           RoomCase{"scratchedToday", 20260315, 1, false}),
                         [](const auto& info) { return std::string(info.param.label); });
