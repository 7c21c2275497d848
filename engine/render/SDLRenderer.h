// The Renderer on SDL2's 2D renderer: the desktop's accelerated renderer on a window, or the
// software renderer on an offscreen surface (headless, no display needed). Quads whose
// transform is a rotation plus scale go through SDL_RenderCopyExF; only sheared ones use
// SDL_RenderGeometry. Tint and opacity are SDL colour and alpha modulation. Blend functions
// SDL cannot express on this renderer (the eraser in software) are blended on the CPU.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SDLRenderer : public Renderer {
public:
    // A renderer on a window drawing a device of w x h pixels, scaled to the window's size;
    // accelerated when there is one. Null on failure.
    static std::unique_ptr<SDLRenderer> createForWindow(SDL_Window* window, int deviceWidth,
                                                        int deviceHeight, bool vsync);
    // A software renderer on an offscreen surface of w x h pixels. Null on failure.
    static std::unique_ptr<SDLRenderer> createOffscreen(int width, int height);
    ~SDLRenderer() override;
    SDLRenderer(const SDLRenderer&) = delete;
    SDLRenderer& operator=(const SDLRenderer&) = delete;

    Size getOutputSize() const override { return outputSize_; }
    void beginFrame(Color4B clearColor) override;
    void endFrame() override;
    void fillScreen(Color4B color) override;
    void fillRect(const Rect& rect, const AffineTransform& world, Color4B color) override;
    void setDesignScale(float scaleX, float scaleY) override;
    void drawTexture(const TexturedQuad& quad, const AffineTransform& world, Color4B modulate,
                     BlendFunc blend) override;
    void setColorMask(bool rgb, bool alpha) override;
    bool pushTarget(Texture* target, float scale) override;
    void popTarget() override;
    void clear(Color4B color) override;

    SDL_Renderer* getSDLRenderer() const { return renderer_; }
    bool isSoftware() const { return software_; }
    // The GPU copy of a texture on this renderer, made or refreshed on demand.
    SDL_Texture* textureFor(Texture* texture);
    // Pixels of the last frame (RGBA, top row first); false on failure.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    // Writes the last frame as PNG; false on failure.
    bool saveFrame(const std::string& fullPath);
    // Draw calls since the frame began (for benchmarks and tests).
    int getDrawCallCount() const { return drawCalls_; }

    // Where a textured quad lands on the current output, as drawTexture places it.
    struct QuadPlacement {
        Rect source;          // texture pixels, origin top-left
        Rect destination;     // output pixels, origin top-left, before rotation
        float angle = 0;      // degrees clockwise about the destination's centre
        bool mirrored = false;  // flipped top-bottom after the rotation
        bool sheared = false;   // not a rotated rectangle: drawn as two triangles
        Vec2 corners[4];      // output pixels: the source's top-left, top-right, bottom-left, bottom-right
    };
    // False when the quad covers no pixels.
    bool placeQuad(const TexturedQuad& quad, const AffineTransform& world, QuadPlacement& out) const;

private:
    struct GpuTexture {
        SDL_Texture* texture = nullptr;  // owned
        uint32_t version = 0;            // Texture version uploaded
        int width = 0, height = 0;       // pixels
    };
    struct TargetState {
        Texture* texture = nullptr;  // retained while pushed
        float scaleX = 1, scaleY = 1;
        float height = 0;            // pixels
    };
    SDLRenderer() = default;
    bool init(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height);
    static void onTextureReleased(uint64_t id);
    int sdlBlendMode(BlendFunc blend, bool opaqueSource) const;
    void drawWithCpuBlend(const TexturedQuad& quad, const AffineTransform& world,
                          Color4B modulate, BlendFunc blend);
    void issueQuad(SDL_Texture* texture, const TexturedQuad& quad, const AffineTransform& world,
                   Color4B modulate, float bounds[4]);
    Vec2 toPixels(Vec2 p, const AffineTransform& world) const;
    Vec2 toPixelVector(Vec2 v, const AffineTransform& world) const;

    SDL_Renderer* renderer_ = nullptr;  // owned
    SDL_Surface* surface_ = nullptr;    // owned, offscreen only
    bool software_ = false;             // SDL's software renderer
    Size outputSize_;                   // pixels of the device
    float scaleX_ = 1, scaleY_ = 1;     // pixels per design unit
    float height_ = 0;                  // output height in pixels (y flip)
    bool maskRgb_ = true, maskAlpha_ = true;  // channels written
    std::vector<TargetState> targets_;
    std::unordered_map<uint64_t, GpuTexture> gpu_;  // texture id -> copy
    SDL_Texture* scratch_ = nullptr;    // CPU-blend staging target
    int scratchW_ = 0, scratchH_ = 0;   // its pixels
    int drawCalls_ = 0;                 // this frame
};

}  // namespace engine
