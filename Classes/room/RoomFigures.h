// The family in the room for a life level: where the father, the wife and the child stand
// on the background (and at which z), their idle animations with the pause after each
// cycle, and the props. Levels 1 to 10 have pictures; any other level has none.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Action;
class Node;
}  // namespace engine

namespace RoomFigures {

inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 10;
// The widest room: its title bar, its visitor and his bubble are placed to fit.
inline constexpr int kWideRoomLevel = 10;

enum class Figure { Father, Wife, Child };

struct Place {
    engine::Vec2 position;  // centre, in the background's space
    int z = 0;              // on the background
};

bool hasPictures(int level);
// "level%d_oyaji_1.png", "level%d_wife_1.png", "level%d_child_1.png" (frame 1 or 2).
std::string frameName(Figure figure, int level, int frame);
// Where the figure of that size stands on a background of that size (level 5's places for
// a level outside 1 to 10).
Place place(Figure figure, int level, engine::Size background, engine::Size own);
// The figure's animation forever: one cycle of its frames, back to the first, then a pause.
// Null when a frame is missing.
engine::Action* idle(Figure figure, int level);

// The props on the background at z 4, with (fx, fy) the father's position.
void addProps(engine::Node* background, int level, bool repaymentMode, engine::Vec2 father);

}  // namespace RoomFigures
