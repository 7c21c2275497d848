// Pieces the casino hub and the blackjack table both build from: a loose background picture
// that may be missing, the badge centred on a button's corner, the blinking tutorial arrow
// and a tutorial window that slides in from above.
#pragma once

#include "engine/base/Types.h"

namespace engine {
class Node;
class RepeatForever;
class Sprite;
}  // namespace engine
class MessageLayer;

namespace CasinoParts {

inline constexpr float kArrowShowDelaySeconds = 1.0f;
inline constexpr float kArrowBlinkSeconds = 0.5f;

// The image file as a sprite; an empty sprite of the given size when it cannot be read.
engine::Sprite* loosePicture(const char* file, engine::Size missingSize);
// "budge.png" centred on the image's top-right corner.
void addCornerBadge(engine::Node* image);
// Fades out in the given seconds and back in, forever.
engine::RepeatForever* blinkForever(float seconds);
// "arrow_up.png" turned by the degrees, hidden for 1 s, blinking from the start; null
// without its picture.
engine::Sprite* addBlinkingArrow(engine::Node* parent, engine::Vec2 position, float rotation = 0);
// Runs on the sprite, forever, the two frames for the seconds each, back to its own frame
// after each cycle.
void loopTwoFrames(engine::Sprite* sprite, const char* first, const char* second, float seconds);
// The named tutorial's window on the parent, sliding from above the parent's top to the
// middle of the visible height; null when it could not be made.
MessageLayer* showTutorial(engine::Node* parent, const char* name, int z, int tag);

}  // namespace CasinoParts
