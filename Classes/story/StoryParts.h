// Pieces the story player, the bonus episode and the credits share: the music they own
// from their first note, the fade through black behind an input blocker, and the typed
// line of the message box.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}
class LabelRPG;

namespace StoryParts {

inline constexpr float kTypeInterval = 0.05f;  // seconds per character
inline constexpr float kLineFontSize = 16;
inline constexpr float kLineInsetWidth = 20;
inline constexpr float kLineInsetHeight = 10;

// Stops the music and forgets its name, so the next music named starts even when it is
// the one that was playing.
void stopMusic();
// A blocker at opacity 0 on the parent at z: it fades in (black), waits, runs middle,
// fades out and removes itself.
void fadeThroughBlack(engine::Node* parent, int z, float fadeIn, float wait,
                      std::function<void()> middle, float fadeOut);
// A type-out line pinned to the box's top-left corner, typing the text; null without the font.
LabelRPG* addTypedLine(engine::Node* box, const std::string& text, int z, int tag);

}  // namespace StoryParts
