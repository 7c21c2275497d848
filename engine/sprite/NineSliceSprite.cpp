/*
 * Draws a picture as a three by three grid of patches. The factories resolve a file or name to a
 * sprite frame, and initWithSpriteFrame stores it, derives the cap insets and takes the picture's
 * size as content size. Changing the content size later needs no other call, because draw() works
 * out the whole grid from the current size and insets each time. Insets and sizes are in design
 * units, and only the source rectangles are converted to texture pixels.
 */
#include "engine/sprite/NineSliceSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/MissingAsset.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace engine {

NineSliceSprite::NineSliceSprite() { anchorPoint_ = {0.5f, 0.5f}; }

// The empty rect selects the default insets.
NineSliceSprite* NineSliceSprite::create(const std::string& file) { return create(file, Rect()); }

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& capInsets) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    return createWithSpriteFrame(SpriteFrame::create(texture), capInsets);
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        reportMissingAsset(AssetKind::Frame, name);
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createAndInit<NineSliceSprite>(
        [&](NineSliceSprite& s) { return s.initWithSpriteFrame(frame, capInsets); });
}

bool NineSliceSprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return false;
    // Must come first: the default insets and the content size are both read from the frame.
    frame_ = frame;
    setCapInsets(capInsets);
    setContentSize(getOriginalSize());
    return true;
}

Size NineSliceSprite::getOriginalSize() const {
    return frame_ ? frame_->getRect().size : Size();
}

void NineSliceSprite::setCapInsets(const Rect& capInsets) {
    const Size o = getOriginalSize();
    // One empty side is enough to select the default. A 90 by 60 picture then gets a middle patch
    // at (30, 20) of size 30 by 20.
    if (capInsets.size.width <= 0 || capInsets.size.height <= 0) {
        capInsets_ = {o.width / 3, o.height / 3, o.width / 3, o.height / 3};
    } else {
        capInsets_ = capInsets;
    }
}

void NineSliceSprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // The old insets are passed on as explicit values, so defaults worked out for the previous
    // picture are not recalculated for the new one. The content size also stays.
    const Rect previous = capInsets_;
    frame_ = frame;
    setCapInsets(previous);
}

void NineSliceSprite::draw(Renderer& renderer, const DrawContext& own) {
    // Zero opacity hides the picture only under normal alpha blending; other blend modes may still
    // change the target, so they are drawn.
    if (!frame_ || (own.opacity == 0 && blend_ == BlendFunc::ALPHA_NON_PREMULTIPLIED)) return;
    const float s = frame_->getTexture()->getContentScale();
    const Size o = getOriginalSize();
    const float cw = contentSize_.width, ch = contentSize_.height;
    if (cw <= 0 || ch <= 0) return;
    float left = capInsets_.origin.x, top = capInsets_.origin.y;
    // Insets reaching past the picture would make the far margin negative; it becomes zero and
    // that column has no source width.
    float right = std::max(0.0f, o.width - left - capInsets_.size.width);
    float bottom = std::max(0.0f, o.height - top - capInsets_.size.height);
    // Corners shrink together when the size cannot hold them.
    const float fx = left + right > cw ? cw / (left + right) : 1.0f;
    const float fy = top + bottom > ch ? ch / (top + bottom) : 1.0f;
    // Left and right of 20 in a width of 30 give a factor of 0.75, so both become 15 and the
    // middle column has zero width. Each axis shrinks on its own.
    const float dl = left * fx, dr = right * fx, dt = top * fy, db = bottom * fy;

    // Source columns and rows in picture pixels (y down); destination in node space (y up).
    const float sx[4] = {0, std::round(left * s), std::round((o.width - right) * s), std::round(o.width * s)};
    const float sy[4] = {0, std::round(top * s), std::round((o.height - bottom) * s), std::round(o.height * s)};
    const float dx[4] = {0, dl, cw - dr, cw};
    // For height 100 with caps 20 and 30 this is 100, 80, 30, 0, so the top row starts at y 80 and
    // is 20 high.
    const float dy[4] = {ch, ch - dt, db, 0};  // top edge of each row, then the bottom

    TexturedQuad q;
    q.texture = frame_->getTexture();
    q.rotated = frame_->isRotated();
    q.flipX = flippedX_;
    q.flipY = flippedY_;
    const Color4B modulate{own.color, own.opacity};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Rect sub(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
            const Rect dst(dx[col], dy[row + 1], dx[col + 1] - dx[col], dy[row] - dy[row + 1]);
            // Skips patches that vanish when the corners fill the size or an inset touches the
            // picture's edge.
            if (sub.size.width <= 0 || sub.size.height <= 0 || dst.size.width <= 0 || dst.size.height <= 0)
                continue;
            // The frame maps the patch to its place in the texture, rotation included.
            q.source = frame_->sourceRectFor(sub);
            q.quad = dst;
            // The flip flags mirror the picture inside a patch, while this mirrors the patch's
            // place: in a width of 100, a patch from 0 to 20 moves to 80.
            if (flippedX_) q.quad.origin.x = cw - dst.getMaxX();
            if (flippedY_) q.quad.origin.y = ch - dst.getMaxY();
            renderer.drawTexture(q, own.transform, modulate, blend_);
        }
}

}  // namespace engine
