// One picture inside a texture: the rectangle it occupies (texture pixels), whether it is
// stored turned 90 degrees clockwise, the offset of its trimmed rectangle from the centre of
// the original picture and the original size. Sizes in design units divide the pixels by
// the texture's content scale. A frame holds its own reference to its texture.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // rect: pixels in the texture (unrotated size); offset: pixels, y up; originalSize: pixels.
    static SpriteFrame* create(Texture* texture, const Rect& rectInPixels, bool rotated = false,
                               const Vec2& offsetInPixels = {}, const Size& originalSizeInPixels = {});
    // The whole texture.
    static SpriteFrame* create(Texture* texture);
    SpriteFrame() = default;  // made through create()
    bool init(Texture* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
              const Size& originalSizeInPixels);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRectInPixels() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffsetInPixels() const { return offset_; }
    const Size& getOriginalSizeInPixels() const { return originalSize_; }
    // Design-unit views of the same numbers.
    Rect getRect() const;
    Size getOriginalSize() const;
    Vec2 getOffset() const;
    // Where a sub-rectangle of the original picture (pixels, origin top-left, y down) lies
    // in the texture, accounting for the rotation; assumes an untrimmed frame.
    Rect sourceRectFor(const Rect& subRectInPixels) const;
    SpriteFrame* clone() const;

private:
    float contentScale() const;  // pixels per design unit of the texture
    RefPtr<Texture> texture_;
    Rect rect_;           // texture pixels, y down, unrotated width and height
    bool rotated_ = false;  // stored turned 90 degrees clockwise
    Vec2 offset_;         // pixels, trimmed centre minus original centre, y up
    Size originalSize_;   // pixels, before trimming
};

}  // namespace engine
