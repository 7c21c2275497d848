/*
 * Builds frames that describe one picture inside a texture, keeping every number in texture pixels
 * and dividing by the texture's content scale only when a design-unit getter asks. All creation
 * goes through init, which refuses a null texture, so the getters read the content scale without a
 * check.
 */
#include "engine/sprite/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    return createAndInit<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (!texture) return false;
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    // A missing original size (either side zero or less) means untrimmed, so the rect's own size
    // stands in.
    originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    return true;
}

float SpriteFrame::contentScale() const { return texture_->getContentScale(); }

SpriteFrame* SpriteFrame::create(Texture* texture) {
    if (!texture) return nullptr;
    return create(texture, Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
}

Rect SpriteFrame::getRect() const {
    const float s = contentScale();
    return {rect_.origin.x / s, rect_.origin.y / s, rect_.size.width / s, rect_.size.height / s};
}

Size SpriteFrame::getOriginalSize() const {
    const float s = contentScale();
    return {originalSize_.width / s, originalSize_.height / s};
}

Vec2 SpriteFrame::getOffset() const { return offset_ * (1 / contentScale()); }

// Example for a turned frame with rect (100, 50, 40 x 30) and sub (10, 5, 8 x 6): x is 100 + 30 -
// (5 + 6) = 119, y is 50 + 10 = 60, and the size swaps to 6 x 8.
Rect SpriteFrame::sourceRectFor(const Rect& sub) const {
    if (!rotated_) return {rect_.origin.x + sub.origin.x, rect_.origin.y + sub.origin.y, sub.size.width,
                           sub.size.height};
    // Stored turned clockwise: original (u, v) sits at (height - v, u) of the stored block.
    const float h = rect_.size.height;
    return {rect_.origin.x + h - (sub.origin.y + sub.size.height), rect_.origin.y + sub.origin.x,
            sub.size.height, sub.size.width};
}

SpriteFrame* SpriteFrame::clone() const {
    return create(texture_.get(), rect_, rotated_, offset_, originalSize_);
}

}  // namespace engine
