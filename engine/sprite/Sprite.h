// A node that draws a rectangle of a texture: from an image file, a cached frame, a texture,
// or empty (the built-in white texture, drawn in the sprite's colour over its texture rect).
// Texture rects are in design units (texture pixels divided by the texture's content scale). Changing
// the frame or texture keeps position, actions and children. Depends on TextureCache and
// SpriteFrameCache; draws through Renderer::drawTexture.
#pragma once

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/sprite/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
public:
    Sprite();
    // Empty: white texture, no size until setTextureRect.
    static Sprite* create();
    // Null when the file cannot be read.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    // Null when no cached frame has the name.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated);

    // Replaces the texture; the rect becomes the whole texture (design units).
    void setTexture(Texture* texture);
    void setTexture(const std::string& file);
    Texture* getTexture() const { return texture_.get(); }
    // The part of the texture shown, in design units; the content size follows it.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }

    void setSpriteFrame(SpriteFrame* frame);
    // False (and nothing changes) when no cached frame has the name.
    bool setSpriteFrame(const std::string& name);
    // A frame describing what is shown now.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const DrawContext& own) override;
    // The node-space rectangle that the picture's not fully transparent pixels cover (the
    // whole quad for a stored-turned frame); empty when it paints nothing.
    Rect getPaintedRect() const;

protected:
    // The quad to draw for the current rect and frame offset (node space).
    TexturedQuad makeQuad() const;

    RefPtr<Texture> texture_;
    Rect rect_;                  // design units within the texture
    bool rectRotated_ = false;   // stored turned clockwise in the texture
    Vec2 frameOffset_;           // design units, trimmed centre minus untrimmed centre
    Size untrimmedSize_;         // design units (the content size)
    BlendFunc blend_;            // how it mixes with what is under it
};

}  // namespace engine
