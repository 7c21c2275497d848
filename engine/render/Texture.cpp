/*
 * Owns an RGBA surface and derives from it what renderers ask about: opacity, opaque row bands,
 * area coverage and painted bounds. The create functions all go through initWithSurface, which
 * settles the format, assigns the id and scans the alpha. A later change to the pixels must be
 * followed by the matching mark function, which raises the version and discards the remembered
 * coverage. After drawing on the GPU, getSurface fetches the pixels through the registered hooks
 * on the next request.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/PngEncoder.h"

namespace engine {
namespace {

// Starts at 1, leaving 0 for a texture that was never initialised. The counter is unguarded, so
// textures are to be created on one thread.
uint64_t nextTextureId = 1;
constexpr int kWhiteTextureSize = 4;  // pixels a side

// Built on first use, so a hook can be registered during static initialisation whatever the order
// of files.
std::vector<Texture::ReleaseHook>& releaseHooks() {
    static std::vector<Texture::ReleaseHook> hooks;
    return hooks;
}

std::vector<Texture::ReadBackHook>& readBackHooks() {
    static std::vector<Texture::ReadBackHook> hooks;
    return hooks;
}

}  // namespace

Texture::~Texture() {
    for (ReleaseHook hook : releaseHooks()) hook(id_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Texture::addReleaseHook(ReleaseHook hook) { releaseHooks().push_back(hook); }

void Texture::removeReleaseHook(ReleaseHook hook) {
    auto& hooks = releaseHooks();
    hooks.erase(std::remove(hooks.begin(), hooks.end(), hook), hooks.end());
}

void Texture::addReadBackHook(ReadBackHook hook) { readBackHooks().push_back(hook); }

void Texture::removeReadBackHook(ReadBackHook hook) {
    auto& hooks = readBackHooks();
    hooks.erase(std::remove(hooks.begin(), hooks.end(), hook), hooks.end());
}

// Asks the hooks in turn until one reports a copy. The flag is cleared first, so a failed read is
// logged once and later calls return the older CPU pixels without retrying.
SDL_Surface* Texture::getSurface() const {
    if (drawnOnGpu_) {
        drawnOnGpu_ = false;
        const auto& hooks = readBackHooks();
        const bool read = std::any_of(hooks.begin(), hooks.end(),
                                      [this](ReadBackHook hook) { return hook(id_, surface_); });
        if (!read) log("texture: the drawing into a %dx%d texture was lost", width_, height_);
    }
    return surface_;
}

Texture* Texture::createWithFile(const std::string& fullPath, float contentScale) {
    return createWithSurface(decodeFile(fullPath), contentScale);
}

SDL_Surface* Texture::decodeFile(const std::string& fullPath) {
    if (fullPath.empty()) return nullptr;
    SDL_Surface* surface = IMG_Load(fullPath.c_str());
    if (!surface) {
        log("texture: cannot decode %s: %s", fullPath.c_str(), IMG_GetError());
        return nullptr;
    }
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

Texture* Texture::createWithSurface(SDL_Surface* surface, float contentScale) {
    if (!surface) return nullptr;
    return createAndInit<Texture>([&](Texture& t) { return t.initWithSurface(surface, contentScale); });
}

Texture* Texture::createFilled(int width, int height, Color4B fill, float contentScale) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, fill.r, fill.g, fill.b, fill.a));
    Texture* texture = createWithSurface(surface, contentScale);
    if (texture) {
        // Set after creation and cleared by either mark function, as the pixels may then differ
        // from the fill.
        texture->uniform_ = true;
        texture->fill_ = fill;
    }
    return texture;
}

bool Texture::getUniformFill(Color4B& fill) const {
    if (uniform_) fill = fill_;
    return uniform_;
}

Texture* Texture::getWhiteTexture() {
    static Texture* white = [] {
        Texture* t = createFilled(kWhiteTextureSize, kWhiteTextureSize, {255, 255, 255, 255});
        if (t) {
            t->retain();  // kept for the process
            t->white_ = true;
        }
        return t;
    }();
    return white;
}

// Owns the surface from entry: it is either kept, or freed when it has to be converted.
bool Texture::initWithSurface(SDL_Surface* surface, float contentScale) {
    setContentScale(contentScale);
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted) return false;
        surface = converted;
    }
    // Blits from this surface then copy alpha as it is instead of blending.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    surface_ = surface;
    width_ = surface->w;
    height_ = surface->h;
    id_ = nextTextureId++;
    scanOpacity();
    return true;
}

// Finds the longest band of opaque rows in one pass; the first wins a tie. With 5 rows of which 1
// to 3 are opaque, row 0 resets the run to start at 1, the count reaches 3, and row 4 resets it
// again, leaving {1, 3} and opaque_ false because 3 is not 5.
void Texture::scanOpacity() {
    opaqueRows_ = {};
    RowSpan run;
    for (int y = 0; y < height_; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        int x = 0;
        while (x < width_ && row[x * 4 + 3] == 255) ++x;
        if (x < width_) {
            run = {y + 1, 0};
            continue;
        }
        if (++run.count > opaqueRows_.count) opaqueRows_ = run;
    }
    opaque_ = opaqueRows_.count == height_;
}

void Texture::markPixelsChanged() {
    ++version_;
    scanOpacity();
    coverage_.clear();
    uniform_ = false;
}

void Texture::markDrawnOnGpu() {
    ++version_;
    opaque_ = false;  // unknown until the pixels are read back; blending keeps it right
    opaqueRows_ = {};
    coverage_.clear();
    uniform_ = false;
    drawnOnGpu_ = true;
}

Texture::Coverage Texture::getCoverage(int x, int y, int width, int height) const {
    if (renderTarget_ || drawnOnGpu_ || !surface_) return Coverage::Partial;
    // Clipping comes before the key is built, so requests that differ only outside the texture
    // share one entry.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, width_), y1 = std::min(y + height, height_);
    if (x1 <= x0 || y1 <= y0) return Coverage::Partial;
    if (opaque_) return Coverage::Opaque;
    // Packs the four clipped edges at 16 bits each: 1, 2, 3, 4 become 0x0001000200030004.
    const uint64_t key = uint64_t(x0 & 0xffff) << 48 | uint64_t(y0 & 0xffff) << 32 |
                         uint64_t(x1 & 0xffff) << 16 | uint64_t(y1 & 0xffff);
    const auto known = coverage_.find(key);
    if (known != coverage_.end()) return known->second;
    // Both start true and the loops stop once both are false. The area holds at least one pixel,
    // so at most one is still true at the end.
    bool opaque = true, clear = true;
    for (int row = y0; row < y1 && (opaque || clear); ++row) {
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + row * surface_->pitch;
        for (int col = x0; col < x1 && (opaque || clear); ++col) {
            const uint8_t alpha = p[col * 4 + 3];
            opaque = opaque && alpha == 255;
            clear = clear && alpha == 0;
        }
    }
    constexpr size_t kMostAreasRemembered = 4096;  // areas that keep changing (a growing bar)
    if (coverage_.size() >= kMostAreasRemembered) coverage_.clear();
    const Coverage coverage = opaque ? Coverage::Opaque : clear ? Coverage::Clear : Coverage::Partial;
    coverage_.emplace(key, coverage);
    return coverage;
}

void Texture::setContentScale(float scale) {
    // NaN fails the first test and infinity the second; the old scale then stays, so
    // getContentSize never divides by zero.
    if (scale > 0 && std::isfinite(scale)) contentScale_ = scale;
}

Size Texture::getContentSize() const { return {width_ / contentScale_, height_ / contentScale_}; }

Color4B Texture::getPixel(int x, int y) const {
    const SDL_Surface* surface = getSurface();
    if (!surface || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

Rect Texture::getPaintedBounds(const Rect& source) const {
    if (!surface_) return {};
    // Rounds outwards so partly covered pixels count: 1.5 to 3.5 becomes 1 to 4.
    const int x0 = std::max(0, int(std::floor(source.origin.x)));
    const int y0 = std::max(0, int(std::floor(source.origin.y)));
    const int x1 = std::min(width_, int(std::ceil(source.getMaxX())));
    const int y1 = std::min(height_, int(std::ceil(source.getMaxY())));
    if (x0 >= x1 || y0 >= y1) return {};
    if (opaque_) return Rect(float(x0), float(y0), float(x1 - x0), float(y1 - y0));
    auto alpha = [this](int x, int y) {
        return static_cast<const uint8_t*>(surface_->pixels)[y * surface_->pitch + x * 4 + 3];
    };
    // Starts as an inside-out box, so the first painted pixel sets all four edges, and right stays
    // below left when there is none. The edges are inclusive, hence the + 1 below: left 2 and
    // right 4 make a width of 3.
    int left = x1, right = x0 - 1, top = y1, bottom = y0 - 1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (alpha(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < left) return {};
    return Rect(float(left), float(top), float(right - left + 1), float(bottom - top + 1));
}

// Encodes on the calling thread, after any pending read-back. The pitch is passed along because
// rows may be padded.
bool Texture::saveToPng(const std::string& fullPath) const {
    const SDL_Surface* surface = getSurface();
    return surface && writePng(static_cast<const uint8_t*>(surface->pixels), width_, height_,
                               surface->pitch, fullPath);
}

}  // namespace engine
