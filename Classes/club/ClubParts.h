// Pieces the club's three scenes build from: pictures that may be missing, labels in the
// game's font, the blinking tutorial arrow and a tutorial window sliding in from above.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/label/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/Menu.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class MessageLayer;

namespace ClubParts {

inline constexpr float kArrowShowDelaySeconds = 1.0f;  // the entrance's arrows
inline constexpr float kArrowBlinkSeconds = 0.5f;      // each fade, out and in
inline constexpr float kGaugeInset = 3;                // the bar's left edge in its frame

// The image file as a sprite; an empty sprite (logged) when it cannot be read.
engine::Sprite* picture(const std::string& file);
// The cached frame as a sprite; an empty sprite (logged) when there is none.
engine::Sprite* frame(const std::string& name);
// A label in the game's font; width 0 does not wrap. Never null: a label that cannot be
// made is an empty one.
engine::Label* label(const std::string& text, float size, engine::Color4B color, float width = 0,
                     engine::TextHAlignment align = engine::TextHAlignment::LEFT);
// A button of the picture with its copy tinted (100,100,100) pressed; without the picture, one
// of no size, which cannot be pressed.
engine::MenuItemSprite* button(const std::string& name, const engine::MenuItem::Callback& callback);
// A menu of the one item at the position.
engine::Menu* menuOf(engine::MenuItem* item, engine::Vec2 position);
// The menu holding the pressed item takes no more presses: a popup's buttons act once.
void disableMenuOf(engine::Ref* sender);
// The satisfaction gauge's bar in its frame: "gauge.png" as wide as the frame times
// rate / 100, its left edge 3 inside the frame, centred vertically; null without its picture.
engine::Node* addGaugeBar(engine::Node* frame, int rate, int tag = engine::Node::kInvalidTag);
// "arrow_up.png" turned by the degrees on the parent, hidden for showDelay seconds and
// blinking forever; null without its picture.
engine::Sprite* addBlinkingArrow(engine::Node* parent, engine::Vec2 position, int z, int tag,
                                 float showDelay, float rotation = 0);
// Slides the popup's panel up out of its dimmer, then removes the dimmer.
void slideOutAndRemove(engine::Node* dimmer, engine::Node* panel);
// The OK button "button4.png" on the panel, its centre its height above the panel's bottom:
// a press plays the press sound and closes the popup (slideOutAndRemove).
void addClosingButton(engine::Node* dimmer, engine::Node* panel);
// The node grows from scale 0.1 to 1 while it fades in, both in 0.5 s.
void growIn(engine::Node* node);
// The named tutorial's window on the parent, waiting above the parent's top edge and after
// the delay sliding to the middle of the visible height in the parent's space.
MessageLayer* addTutorial(engine::Node* parent, const std::string& name, int z, float delay = 0);

}  // namespace ClubParts
