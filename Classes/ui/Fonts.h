// The font names the game's labels use: the game's own TTF asset and the two system fonts
// (bold and light) of the version labels, text inputs and system popups.
#pragma once

namespace Fonts {
inline constexpr const char* kGame = "fonts/DuvedaRazir.ttf";
inline constexpr const char* kSystemBold = "HiraKakuProN-W6";
inline constexpr const char* kSystemLight = "HiraKakuProN-W3";
}  // namespace Fonts
