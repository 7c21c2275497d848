// The director draws through this interface. NullRenderer satisfies it in tests that need
// no pixels; the SDL renderer (desktop and headless) implements it with real drawing.
// Nodes call the drawing operations from their draw() with a world transform.
#pragma once

#include "engine/base/Types.h"

namespace engine {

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
