/*
 * Shows a texture, or a part of one, as a single quad. Files, frame names and textures all end up
 * in texture_, rect_, rectRotated_, untrimmedSize_ and frameOffset_, which describe the picture in
 * design units. makeQuad() turns that state into a pixel source and a node-space destination, and
 * both draw() and getPaintedRect() use it, so measured bounds follow the same trimming and flips
 * as the drawing. A sprite without a picture uses the shared white texture and works as a coloured
 * box.
 */
#include "engine/sprite/Sprite.h"

#include "engine/base/Log.h"
#include "engine/base/MissingAsset.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace engine {

Sprite::Sprite() { anchorPoint_ = {0.5f, 0.5f}; }

Sprite* Sprite::create() { return createAndInit<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    return createAndInit<Sprite>([&](Sprite& s) { return s.initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createAndInit<Sprite>([&](Sprite& s) { return s.initWithFile(file, rect); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    // Looked up here rather than in init so that a missing name is reported and no sprite is made.
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        reportMissingAsset(AssetKind::Frame, name);
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createAndInit<Sprite>([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createAndInit<Sprite>([&](Sprite& s) { return s.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    return createAndInit<Sprite>([&](Sprite& s) { return s.initWithTexture(texture, rect, rotated); });
}

bool Sprite::init() {
    // Only the texture is set; setTextureRect() gives the box its size.
    texture_ = Texture::getWhiteTexture();
    return texture_.get() != nullptr;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture, rect, false);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!texture) return false;
    // The texture's content size is in design units, as rect_ is.
    return initWithTexture(texture, Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height), false);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    if (!texture) return false;
    texture_ = texture;
    // The rect counts as untrimmed, so the content size equals the rect size.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    // Null turns the sprite back into a white box instead of leaving it without a texture.
    if (!texture) texture = Texture::getWhiteTexture();
    texture_ = texture;
    // An offset left from a trimmed frame would shift the new picture inside its box.
    frameOffset_ = {};
    setTextureRect(Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height), false, texture->getContentSize());
}

void Sprite::setTexture(const std::string& file) {
    // A failed load keeps the current picture.
    if (Texture* t = TextureCache::getInstance()->addImage(file)) setTexture(t);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// Every change of picture passes through here, which keeps the content size equal to the untrimmed
// size. Layout therefore does not depend on how much of the picture's border was trimmed.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    untrimmedSize_ = untrimmedSize;
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // Null is ignored and the current picture stays.
    if (!frame) return;
    texture_ = frame->getTexture();
    // The texture, offset and rect belong together; changing one alone would cut out or place the
    // picture wrongly.
    frameOffset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        reportMissingAsset(AssetKind::Frame, name);
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

SpriteFrame* Sprite::getSpriteFrame() const {
    // Builds a new frame on each call from the current state, multiplying by the content scale to
    // turn design units back into texture pixels. Compare pictures with isFrameDisplayed(), not by
    // this pointer. texture_ must be set.
    const float s = texture_->getContentScale();
    return SpriteFrame::create(texture_.get(),
                               {rect_.origin.x * s, rect_.origin.y * s, rect_.size.width * s,
                                rect_.size.height * s},
                               rectRotated_, frameOffset_ * s,
                               {untrimmedSize_.width * s, untrimmedSize_.height * s});
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame || frame->getTexture() != texture_.get()) return false;
    const Rect r = frame->getRect();
    // The tolerance absorbs rounding from converting between pixels and design units, where exact
    // comparison could reject the same frame.
    const float eps = 0.01f;
    return std::fabs(r.origin.x - rect_.origin.x) < eps && std::fabs(r.origin.y - rect_.origin.y) < eps &&
           std::fabs(r.size.width - rect_.size.width) < eps &&
           std::fabs(r.size.height - rect_.size.height) < eps;
}

TexturedQuad Sprite::makeQuad() const {
    TexturedQuad q;
    q.texture = texture_.get();
    const float s = texture_->getContentScale();
    if (texture_->isWhite()) {
        // The inner pixel keeps the source off the texture's border.
        q.source = {1, 1, 1, 1};  // one inner pixel, stretched
    } else {
        // rect_ holds the upright size, but a rotated picture lies on its side in the texture, so
        // a 40 by 60 rect reads a 60 by 40 area.
        const float w = rectRotated_ ? rect_.size.height : rect_.size.width;
        const float h = rectRotated_ ? rect_.size.width : rect_.size.height;
        q.source = {std::round(rect_.origin.x * s), std::round(rect_.origin.y * s), std::round(w * s),
                    std::round(h * s)};
    }
    q.rotated = rectRotated_;
    // The trimmed rect sits in the untrimmed box, moved by the frame offset (y up).
    const float x = (untrimmedSize_.width - rect_.size.width) / 2 + frameOffset_.x;
    // Along x, a 60 wide rect in a box of 100 with offset 5 starts at 20 + 5 = 25.
    const float y = (untrimmedSize_.height - rect_.size.height) / 2 + frameOffset_.y;
    // A flip mirrors the rect within the untrimmed box, not about its own centre: the start at 25
    // becomes 100 - 25 - 60 = 15.
    q.quad = {flippedX_ ? untrimmedSize_.width - x - rect_.size.width : x,
              flippedY_ ? untrimmedSize_.height - y - rect_.size.height : y, rect_.size.width,
              rect_.size.height};
    q.flipX = flippedX_;
    q.flipY = flippedY_;
    return q;
}

Rect Sprite::getPaintedRect() const {
    if (!texture_) return {};
    const TexturedQuad q = makeQuad();
    // For these the whole quad is the answer: white is painted throughout, and the mapping below
    // assumes an upright source.
    if (texture_->isWhite() || q.rotated) return q.quad;
    const Rect painted = texture_->getPaintedBounds(q.source);
    // Nothing painted gives an empty rect, and an empty source would divide by zero below.
    if (painted.size.width <= 0 || q.source.size.width <= 0 || q.source.size.height <= 0) return {};
    // Texture pixels (y down) to the quad (y up), mirrored with the flips.
    const float sx = q.quad.size.width / q.source.size.width;
    // Node units per texture pixel, which covers both the content scale and the rounding of the
    // source.
    const float sy = q.quad.size.height / q.source.size.height;
    const float left = painted.origin.x - q.source.origin.x;
    const float top = painted.origin.y - q.source.origin.y;
    // In a 100 pixel source, paint 30 wide starting at 20 begins at 100 - 20 - 30 = 50 once
    // flipped.
    const float fromLeft = q.flipX ? q.source.size.width - left - painted.size.width : left;
    const float fromTop = q.flipY ? q.source.size.height - top - painted.size.height : top;
    // The lower edge is measured down from the quad's top. With a quad 50 high at y 0, scale 0.5
    // and paint 40 high starting 10 from the top, y is 50 - (10 + 40) * 0.5 = 25 and the height is
    // 20.
    return {q.quad.origin.x + fromLeft * sx,
            q.quad.getMaxY() - (fromTop + painted.size.height) * sy, painted.size.width * sx,
            painted.size.height * sy};
}

void Sprite::draw(Renderer& renderer, const DrawContext& own) {
    if (!texture_) return;
    // Under another blend mode a fully transparent sprite can still affect the target, so it goes
    // on to be drawn.
    if (own.opacity == 0 && blend_ == BlendFunc::ALPHA_NON_PREMULTIPLIED) return;
    const TexturedQuad quad = makeQuad();
    // Limited to normal blending because fillRect is given no blend mode; a white sprite with
    // another mode goes through drawTexture.
    if (texture_->isWhite() && blend_ == BlendFunc::ALPHA_NON_PREMULTIPLIED) {
        // White modulated by the colour is the colour: a fill, without stretching a texture.
        renderer.fillRect(quad.quad, own.transform, {own.color, own.opacity});
        return;
    }
    renderer.drawTexture(quad, own.transform, {own.color, own.opacity}, blend_);
}

}  // namespace engine
