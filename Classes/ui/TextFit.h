// Keeps a label's text inside a box: the text wraps at the box's width, and while the
// wrapped text is still taller than the box the font size steps down, to a floor below
// which the text stays as it is.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Label;
}

namespace TextFit {

inline constexpr float kMinFontSize = 7;      // smallest size a fitted text takes by default
inline constexpr float kFontSizeStep = 0.5f;  // each shrink

// Sets the text at fontSize, then fits it into the box; a box height of 0 only wraps.
void setText(engine::Label* label, const std::string& text, const engine::Size& box,
             float fontSize, float minFontSize = kMinFontSize);

}  // namespace TextFit
