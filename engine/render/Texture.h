// A decoded image held as a CPU surface (RGBA, 8 bits a channel), so sizes and pixels are
// known headless. Each renderer makes its own GPU copy lazily, keyed by the texture's id and
// checked against its version (bumped when the pixels change). A renderer that draws into a
// texture (a render texture) keeps the drawing on its GPU copy until the CPU copy is asked
// for, and then reads it back through its read-back hook. Textures are shared through
// reference counting: the cache, sprites and frames each hold their own reference.
// A texture is given its content scale (pixels per design unit) when made; nothing here
// reads the director. Depends on SDL2 and SDL2_image (PNG and JPG).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

struct SDL_Surface;

namespace engine {

class Texture : public Ref {
public:
    ~Texture() override;

    // contentScale: pixels per design unit (2 for HD pictures).
    // Decodes an image file (absolute path); null when it cannot be read.
    static Texture* createWithFile(const std::string& fullPath, float contentScale = 1);
    // The file decoded to an RGBA surface (the caller owns it), null when it cannot be read.
    // Touches no shared state, so it may run off the main thread.
    static SDL_Surface* decodeFile(const std::string& fullPath);
    // Takes ownership of the surface (converted to RGBA when needed); null on failure.
    static Texture* createWithSurface(SDL_Surface* surface, float contentScale = 1);
    // A texture of w x h pixels filled with one colour.
    static Texture* createFilled(int width, int height, Color4B fill, float contentScale = 1);

    Texture() = default;  // made through the create functions
    // The built-in white texture behind empty sprites (never freed).
    static Texture* getWhiteTexture();

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Size in design units: pixels divided by the content scale.
    Size getContentSize() const;
    float getContentScale() const { return contentScale_; }
    void setContentScale(float scale);
    // The CPU copy, first read back from the renderer that drew into the texture since.
    SDL_Surface* getSurface() const;
    // Unique for the process; never reused.
    uint64_t getId() const { return id_; }
    uint32_t getVersion() const { return version_; }
    // Call after changing the surface's pixels; renderers upload them again.
    void markPixelsChanged();
    // A renderer drew into its GPU copy: a new version, whose pixels that renderer reads back
    // into the CPU copy when getSurface() is next called.
    void markDrawnOnGpu();
    // True when every pixel is fully opaque (drawn without blending when untinted).
    bool isOpaque() const { return opaque_; }
    // The longest run of whole rows whose every pixel is fully opaque (count 0: none); a
    // picture opaque but for its corners draws that band without blending.
    struct RowSpan {
        int first = 0;
        int count = 0;
    };
    RowSpan getOpaqueRows() const { return opaqueRows_; }
    // How an area of pixels (origin top-left, y down, clipped to the texture) covers what lies
    // beneath it: wholly, not at all, or in part. Remembered per area until the pixels change;
    // always Partial for a texture a renderer draws into.
    enum class Coverage : uint8_t { Partial, Opaque, Clear };
    Coverage getCoverage(int x, int y, int width, int height) const;
    // True, with the colour, while every pixel is the one it was made filled with.
    bool getUniformFill(Color4B& fill) const;
    // Render targets get a drawable GPU copy.
    void setRenderTarget(bool target) { renderTarget_ = target; }
    bool isRenderTarget() const { return renderTarget_; }
    bool isWhite() const { return white_; }

    // Pixel at x from the left, y from the top; transparent black outside.
    Color4B getPixel(int x, int y) const;
    // The smallest rectangle of pixels inside source (pixels, origin top-left, y down) that
    // holds every pixel not fully transparent; an empty rect when there is none.
    Rect getPaintedBounds(const Rect& source) const;
    // Writes the pixels as PNG with alpha (atomically replaced); false on failure.
    bool saveToPng(const std::string& fullPath) const;
    // The cache key it was loaded under (the file name), empty when not from a file.
    const std::string& getKey() const { return key_; }
    void setKey(const std::string& key) { key_ = key; }

    // Renderers that keep GPU copies hear of each texture's end here.
    using ReleaseHook = void (*)(uint64_t textureId);
    static void addReleaseHook(ReleaseHook hook);
    static void removeReleaseHook(ReleaseHook hook);
    // A renderer copies the pixels it drew into a texture to its CPU copy; false when it
    // holds none newer for that texture.
    using ReadBackHook = bool (*)(uint64_t textureId, SDL_Surface* into);
    static void addReadBackHook(ReadBackHook hook);
    static void removeReadBackHook(ReadBackHook hook);

private:
    bool initWithSurface(SDL_Surface* surface, float contentScale);
    void scanOpacity();

    SDL_Surface* surface_ = nullptr;  // owned, RGBA32
    int width_ = 0;                   // pixels
    int height_ = 0;                  // pixels
    float contentScale_ = 1;          // pixels per design unit
    uint64_t id_ = 0;                 // process-unique
    uint32_t version_ = 0;            // bumped on pixel changes
    bool opaque_ = false;             // no pixel below alpha 255
    RowSpan opaqueRows_;              // rows with no pixel below alpha 255
    mutable std::unordered_map<uint64_t, Coverage> coverage_;  // by area, this version's
    mutable bool drawnOnGpu_ = false; // the CPU copy is older than a renderer's drawing
    bool renderTarget_ = false;       // drawn into by a render texture
    bool white_ = false;              // the built-in white texture
    bool uniform_ = false;            // every pixel is fill_ (made filled, unchanged since)
    Color4B fill_;
    std::string key_;                 // cache key
};

}  // namespace engine
