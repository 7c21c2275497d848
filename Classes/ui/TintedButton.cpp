/*
 * Makes a menu item from two sprites of the same picture, looked up as a cached frame first and as
 * a file otherwise.
 */
#include "ui/TintedButton.h"

#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"

using namespace engine;

namespace {

Sprite* picture(const std::string& name) {
    if (SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        return Sprite::createWithSpriteFrameName(name);
    return Sprite::create(name);
}

}  // namespace

MenuItemSprite* TintedButton::create(const std::string& name, const MenuItem::Callback& callback) {
    Sprite* normal = picture(name);
    // The tint is set on the sprite itself, so sharing one sprite would darken the normal image
    // too.
    Sprite* pressed = picture(name);
    if (!normal || !pressed) return nullptr;
    pressed->setColor(kPressedTint);
    return MenuItemSprite::create(normal, pressed, callback);
}
