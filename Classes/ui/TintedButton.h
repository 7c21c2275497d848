// The game's usual button: a picture from the sprite-frame cache (or a file) with a copy
// tinted (100,100,100) as its pressed image, as a menu item.
#pragma once

#include <string>

#include "engine/ui/Menu.h"

namespace TintedButton {

inline constexpr engine::Color3B kPressedTint{100, 100, 100};

// Null when the picture is neither a cached frame nor a readable file.
engine::MenuItemSprite* create(const std::string& name, const engine::MenuItem::Callback& callback);

}  // namespace TintedButton
