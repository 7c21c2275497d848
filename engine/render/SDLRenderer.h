// The Renderer on SDL2's 2D renderer: the desktop's accelerated renderer on a window, or,
// headless, the same OpenGL renderer on a hidden window of SDL's offscreen video driver
// (Mesa's llvmpipe where there is no GPU), with SDL's software renderer on a surface where
// no OpenGL can be made. A frame is drawn into a target texture of the device size (shown
// on the window at its end), so its pixels can be read back at any time. Quads whose
// transform is a rotation plus scale go through SDL_RenderCopyExF; only sheared ones use
// SDL_RenderGeometry. Tint and opacity are SDL colour and alpha modulation. Blend functions
// SDL cannot express on this renderer (the eraser in software) are blended on the CPU.
// A frame's drawings are kept (textures uploaded, drawings described), less those wholly
// under a later unblended one, and issued when the frame is shown on the window or, headless,
// when its pixels are asked for: read back, finished, or needed by a later drawing; a
// headless frame the next one replaces unread is never rasterised. Render textures keep
// their drawing on this renderer; their CPU copy is read back when it is read
// (Texture::getSurface).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SDLDrawing.h"

namespace engine {

class SDLRenderer : public Renderer {
public:
    // A renderer on a window drawing a device of w x h pixels, scaled to the window's size;
    // accelerated when there is one. Null on failure.
    static std::unique_ptr<SDLRenderer> createForWindow(SDL_Window* window, int deviceWidth,
                                                        int deviceHeight, bool vsync);
    // The headless renderer of w x h pixels: OpenGL on a hidden window (SDL's video is
    // started here when it is not), else software on a surface, which the log says once.
    // Null on failure.
    static std::unique_ptr<SDLRenderer> createOffscreen(int width, int height);
    // Makes the offscreen driver SDL's video driver unless SDL_VIDEODRIVER names another
    // (dummy draws in software); call before SDL_Init.
    static void preferOffscreenVideoDriver();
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
    // The texture frames are drawn into; null when they go to the window or the surface.
    SDL_Texture* getFrameTarget() const { return frameTarget_; }
    bool isSoftware() const { return software_; }
    // SDL's name of the renderer that draws ("opengl", "software").
    const char* getName() const;
    // Returns once every drawing so far is in the pixels (issued, flushed and finished).
    void finish();
    // The GPU copy of a texture on this renderer, made or refreshed on demand. Filtered: it
    // is drawn scaled or turned, and samples linearly from then on; a texture only ever drawn
    // pixel for pixel samples its nearest texel, the same pixels for less work.
    SDL_Texture* textureFor(Texture* texture, bool filtered = true);
    // Pixels of the last frame (RGBA, top row first); false on failure.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    // Writes the last frame as PNG; false on failure.
    bool saveFrame(const std::string& fullPath);
    // Draw calls since the frame began (for benchmarks and tests).
    int getDrawCallCount() const { return drawCalls_; }

    // Appends the drawings drawTexture makes of a quad on the current output (its texture
    // uploaded); false when it draws nothing.
    bool describeQuad(const TexturedQuad& quad, const AffineTransform& world, Color4B modulate,
                      BlendFunc blend, std::vector<SDLDrawing>& out);

private:
    // Where a textured quad lands on the current output.
    struct QuadPlacement {
        Rect source;          // texture pixels, origin top-left
        Rect destination;     // output pixels, origin top-left, before rotation
        float angle = 0;      // degrees clockwise about the destination's centre
        bool mirrored = false;  // flipped top-bottom after the rotation
        bool sheared = false;   // not a rotated rectangle: drawn as two triangles
        Vec2 corners[4];      // output pixels: the source's top-left, top-right, bottom-left, bottom-right
    };
    struct GpuTexture {
        SDL_Texture* texture = nullptr;  // owned
        Texture* source = nullptr;       // not retained: its release removes this copy
        uint32_t version = 0;            // Texture version uploaded or drawn
        int width = 0, height = 0;       // pixels
        bool newerThanCpu = false;       // drawn into; the CPU copy not yet read back
        bool linear = false;             // sampled linearly (else the nearest texel)
    };
    struct TargetState {
        Texture* texture = nullptr;  // retained while pushed
        float scaleX = 1, scaleY = 1;
        float height = 0;            // pixels
    };
    SDLRenderer() = default;
    static std::unique_ptr<SDLRenderer> createOnHiddenWindow(int width, int height,
                                                             std::string& whyNot);
    bool init(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height);
    // A target texture of the device size that frames are drawn into; false when none.
    bool makeFrameTarget();
    SDL_Texture* currentTarget();
    // Fills a render target with one colour on the GPU.
    void clearTarget(SDL_Texture* target, Color4B color);
    // The pixels of a target texture (null: the window), RGBA rows of pitch bytes.
    bool readTarget(SDL_Texture* target, void* pixels, int pitch);
    static void onTextureReleased(uint64_t id);
    static bool onReadBack(uint64_t id, SDL_Surface* into);
    // False when the quad covers no pixels.
    bool placeQuad(const TexturedQuad& quad, const AffineTransform& world, QuadPlacement& out) const;
    SDL_BlendMode sdlBlendMode(BlendFunc blend, bool opaqueSource) const;
    // Appends a blended pixel-for-pixel copy as up to three: the band of the source's opaque
    // rows unblended (cheaper to draw, the same pixels), the rows above and below blended.
    static void appendSplitAtOpaqueRows(const SDLDrawing& copy, Texture::RowSpan opaqueRows,
                                        std::vector<SDLDrawing>& out);
    void drawWithCpuBlend(const SDLDrawing& source, const QuadPlacement& placement, BlendFunc blend);
    // Issues the drawing now, or keeps it with the frame's while they wait.
    void submit(SDLDrawing drawing);
    // True, with the area, when the drawing overwrites every pixel of an area whatever lies
    // beneath (unblended, not turned).
    bool coversOpaquely(const SDLDrawing& drawing, SDL_FRect& covered) const;
    bool liesWithin(const SDLDrawing& drawing, const SDL_FRect& area) const;
    // Issues the frame's waiting drawings; the rest of the frame is issued as it comes.
    void drawWaiting();
    bool waitingDrawingsUse(const Texture* texture) const;
    Vec2 toPixels(Vec2 p, const AffineTransform& world) const;
    Vec2 toPixelVector(Vec2 v, const AffineTransform& world) const;

    SDL_Renderer* renderer_ = nullptr;  // owned
    SDL_Surface* surface_ = nullptr;    // owned, software offscreen only
    SDL_Window* window_ = nullptr;      // the window drawn on (owned when hidden)
    bool ownsWindow_ = false;           // the hidden window of the offscreen path
    bool ownsVideo_ = false;            // SDL's video was started for this renderer
    SDL_Texture* frameTarget_ = nullptr;  // owned; null: frames go straight to the output
    using GlCall = void (*)();
    void callGl(GlCall call);  // with the renderer's context current; nothing when null
    void* glContext_ = nullptr;  // the OpenGL renderer's context
    GlCall glFlush_ = nullptr;   // its glFlush
    GlCall glFinish_ = nullptr;  // its glFinish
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
    bool keeping_ = false;              // this frame's drawings are being kept
    std::vector<SDLDrawing> waiting_;   // kept drawings of the frame, in order
    std::vector<SDLDrawing> quadDrawings_;  // drawTexture's, reused
};

}  // namespace engine
