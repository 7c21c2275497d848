// The director draws through this interface. NullRenderer satisfies it in tests that need
// no pixels; SDLRenderer (desktop and headless) implements it with real drawing.
// Nodes call the drawing operations from their draw() with a world transform. The textured
// and render-target operations have empty defaults so pixel-less renderers need not care.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/BlendFunc.h"

namespace engine {

class Texture;

// One textured quad: a source rectangle of a texture drawn over a node-space rectangle.
struct TexturedQuad {
    Texture* texture = nullptr;  // not retained; alive for the call
    Rect source;                 // texture pixels, origin top-left, y down
    bool rotated = false;        // the source holds the image turned 90 degrees clockwise
    Rect quad;                   // node space, design units
    bool flipX = false;          // mirror left-right inside the quad
    bool flipY = false;          // mirror top-bottom inside the quad
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Output size in pixels.
    virtual Size getOutputSize() const = 0;
    // Starts a frame cleared to the colour; design-to-pixel mapping is set by the director.
    virtual void beginFrame(Color4B clearColor) = 0;
    virtual void endFrame() = 0;
    // Fills the whole output with a colour (the fade overlay).
    virtual void fillScreen(Color4B color) = 0;
    // Fills a node-space rectangle under a world transform (colour layers).
    virtual void fillRect(const Rect& rect, const AffineTransform& world, Color4B color) = 0;
    // Maps design units to output pixels: x' = x * scaleX, y' = height - y * scaleY.
    virtual void setDesignScale(float scaleX, float scaleY) = 0;

    // Draws a textured quad modulated by the colour (tint and opacity).
    virtual void drawTexture(const TexturedQuad&, const AffineTransform& /*world*/,
                             Color4B /*modulate*/, BlendFunc /*blend*/) {}
    // Restricts writing to some channels (an alpha-only mask keeps the colour as it is).
    virtual void setColorMask(bool /*rgb*/, bool /*alpha*/) {}
    // Redirects drawing into a texture (render textures); the mapping is design units to
    // texture pixels by the scale, y up from the texture's bottom. False when unsupported.
    virtual bool pushTarget(Texture* /*target*/, float /*scale*/) { return false; }
    // Copies the target's pixels back to its CPU copy and restores the previous output.
    virtual void popTarget() {}
    // Clears the current output (or target) to a colour, alpha included.
    virtual void clear(Color4B /*color*/) {}
    // Pixels of the last frame drawn to the output (RGBA, top row first); false when this
    // renderer keeps none.
    virtual bool readPixels(std::vector<uint8_t>& /*rgba*/, int& /*width*/, int& /*height*/) {
        return false;
    }
};

// Draws nothing; reports the size it was given.
class NullRenderer : public Renderer {
public:
    explicit NullRenderer(Size outputSize = {640, 1136}) : size_(outputSize) {}
    Size getOutputSize() const override { return size_; }
    void beginFrame(Color4B) override { ++framesBegun_; }
    void endFrame() override {}
    void fillScreen(Color4B) override {}
    void fillRect(const Rect&, const AffineTransform&, Color4B) override {}
    void setDesignScale(float, float) override {}
    int framesBegun() const { return framesBegun_; }

private:
    Size size_;           // pixels
    int framesBegun_ = 0;  // frames drawn so far
};

}  // namespace engine
