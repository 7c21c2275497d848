#include "engine/render/SDLRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Constants.h"
#include "engine/base/Log.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr float kShearTolerance = 1e-3f;  // |cos| between the quad's axes counted as square
constexpr float kStraightAngleTolerance = 1e-3f;  // degrees counted as no rotation

std::vector<SDLRenderer*>& liveRenderers() {
    static std::vector<SDLRenderer*> renderers;
    return renderers;
}

SDL_BlendFactor sdlFactor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
        case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
        case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case BlendFactor::DstColor: return SDL_BLENDFACTOR_DST_COLOR;
        case BlendFactor::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    }
    return SDL_BLENDFACTOR_ONE;
}

// Factor for one channel (c = channel index, 3 is alpha), values 0..1.
float cpuFactor(BlendFactor f, const float* s, const float* d, int c) {
    switch (f) {
        case BlendFactor::Zero: return 0;
        case BlendFactor::One: return 1;
        case BlendFactor::SrcAlpha: return s[3];
        case BlendFactor::OneMinusSrcAlpha: return 1 - s[3];
        case BlendFactor::DstAlpha: return d[3];
        case BlendFactor::OneMinusDstAlpha: return 1 - d[3];
        case BlendFactor::SrcColor: return s[c];
        case BlendFactor::OneMinusSrcColor: return 1 - s[c];
        case BlendFactor::DstColor: return d[c];
        case BlendFactor::OneMinusDstColor: return 1 - d[c];
    }
    return 1;
}

void setDrawBlend(SDL_Renderer* r, Color4B color) {
    SDL_SetRenderDrawBlendMode(r, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
}

}  // namespace

std::unique_ptr<SDLRenderer> SDLRenderer::createForWindow(SDL_Window* window, int deviceWidth,
                                                          int deviceHeight, bool vsync) {
    if (!window) return nullptr;
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        log("renderer: cannot create one for the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RenderSetLogicalSize(r, deviceWidth, deviceHeight);
    std::unique_ptr<SDLRenderer> out(new SDLRenderer());
    if (!out->init(r, nullptr, deviceWidth, deviceHeight)) return nullptr;
    return out;
}

std::unique_ptr<SDLRenderer> SDLRenderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        log("renderer: no software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SDLRenderer> out(new SDLRenderer());
    if (!out->init(r, surface, width, height)) return nullptr;
    return out;
}

bool SDLRenderer::init(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height) {
    renderer_ = renderer;
    surface_ = surface;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    outputSize_ = {float(width), float(height)};
    height_ = float(height);
    if (liveRenderers().empty()) Texture::addReleaseHook(&SDLRenderer::onTextureReleased);
    liveRenderers().push_back(this);
    return true;
}

SDLRenderer::~SDLRenderer() {
    auto& live = liveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (live.empty()) Texture::removeReleaseHook(&SDLRenderer::onTextureReleased);
    for (TargetState& t : targets_)
        if (t.texture) t.texture->release();
    for (auto& [id, gpu] : gpu_) SDL_DestroyTexture(gpu.texture);
    if (scratch_) SDL_DestroyTexture(scratch_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SDLRenderer::onTextureReleased(uint64_t id) {
    for (SDLRenderer* r : liveRenderers()) {
        auto it = r->gpu_.find(id);
        if (it == r->gpu_.end()) continue;
        SDL_DestroyTexture(it->second.texture);
        r->gpu_.erase(it);
    }
}

SDL_Texture* SDLRenderer::textureFor(Texture* texture) {
    if (!texture || !texture->getSurface()) return nullptr;
    GpuTexture& gpu = gpu_[texture->getId()];
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    if (!gpu.texture || gpu.width != w || gpu.height != h) {
        if (gpu.texture) SDL_DestroyTexture(gpu.texture);
        const int access =
            texture->isRenderTarget() ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
        gpu.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, w, h);
        if (!gpu.texture) {
            log("renderer: cannot make a %dx%d texture: %s", w, h, SDL_GetError());
            gpu_.erase(texture->getId());
            return nullptr;
        }
        SDL_SetTextureScaleMode(gpu.texture, SDL_ScaleModeLinear);
        gpu.width = w;
        gpu.height = h;
        gpu.version = texture->getVersion() + 1;  // forces the upload below
    }
    if (gpu.version != texture->getVersion()) {
        SDL_Surface* s = texture->getSurface();
        SDL_UpdateTexture(gpu.texture, nullptr, s->pixels, s->pitch);
        gpu.version = texture->getVersion();
    }
    return gpu.texture;
}

// --- Frame --------------------------------------------------------------------------

void SDLRenderer::beginFrame(Color4B clearColor) {
    drawCalls_ = 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer_);
}

void SDLRenderer::endFrame() { SDL_RenderPresent(renderer_); }

void SDLRenderer::setDesignScale(float scaleX, float scaleY) {
    if (!targets_.empty()) return;  // a render texture keeps its own mapping
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    height_ = outputSize_.height;
}

void SDLRenderer::clear(Color4B color) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

void SDLRenderer::fillScreen(Color4B color) {
    if (color.a == 0) return;
    setDrawBlend(renderer_, color);
    SDL_RenderFillRect(renderer_, nullptr);
    ++drawCalls_;
}

Vec2 SDLRenderer::toPixels(Vec2 p, const AffineTransform& world) const {
    const Vec2 w = world.apply(p);
    return {w.x * scaleX_, height_ - w.y * scaleY_};
}

Vec2 SDLRenderer::toPixelVector(Vec2 v, const AffineTransform& world) const {
    return {(world.a * v.x + world.c * v.y) * scaleX_, -(world.b * v.x + world.d * v.y) * scaleY_};
}

void SDLRenderer::fillRect(const Rect& rect, const AffineTransform& world, Color4B color) {
    if (color.a == 0) return;
    ++drawCalls_;
    if (world.b == 0 && world.c == 0) {
        const Vec2 p0 = toPixels(rect.origin, world);
        const Vec2 p1 = toPixels({rect.getMaxX(), rect.getMaxY()}, world);
        const SDL_FRect r{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                          std::fabs(p1.y - p0.y)};
        setDrawBlend(renderer_, color);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    const Vec2 corners[4] = {toPixels(rect.origin, world),
                             toPixels({rect.getMaxX(), rect.getMinY()}, world),
                             toPixels({rect.getMinX(), rect.getMaxY()}, world),
                             toPixels({rect.getMaxX(), rect.getMaxY()}, world)};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, {color.r, color.g, color.b, color.a}, {0, 0}};
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

// --- Textured quads -------------------------------------------------------------------

int SDLRenderer::sdlBlendMode(BlendFunc blend, bool opaqueSource) const {
    if (maskRgb_ && maskAlpha_) {
        if (blend == BlendFunc::ALPHA_NON_PREMULTIPLIED)
            return opaqueSource ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (blend == BlendFunc::DISABLE) return SDL_BLENDMODE_NONE;
        if (blend == BlendFunc::ADDITIVE) return SDL_BLENDMODE_ADD;
        if (blend == BlendFunc{BlendFactor::DstColor, BlendFactor::Zero}) return SDL_BLENDMODE_MOD;
    }
    const SDL_BlendFactor keepSrc = SDL_BLENDFACTOR_ZERO, keepDst = SDL_BLENDFACTOR_ONE;
    return int(SDL_ComposeCustomBlendMode(
        maskRgb_ ? sdlFactor(blend.src) : keepSrc, maskRgb_ ? sdlFactor(blend.dst) : keepDst,
        SDL_BLENDOPERATION_ADD, maskAlpha_ ? sdlFactor(blend.src) : keepSrc,
        maskAlpha_ ? sdlFactor(blend.dst) : keepDst, SDL_BLENDOPERATION_ADD));
}

void SDLRenderer::setColorMask(bool rgb, bool alpha) {
    maskRgb_ = rgb;
    maskAlpha_ = alpha;
}

void SDLRenderer::drawTexture(const TexturedQuad& quad, const AffineTransform& world,
                              Color4B modulate, BlendFunc blend) {
    if (modulate.a == 0 && blend == BlendFunc::ALPHA_NON_PREMULTIPLIED) return;
    if (quad.quad.size.width <= 0 || quad.quad.size.height <= 0) return;
    SDL_Texture* texture = textureFor(quad.texture);
    if (!texture) return;
    const bool opaque = quad.texture->isOpaque() && modulate.a == 255;
    const auto mode = SDL_BlendMode(sdlBlendMode(blend, opaque));
    if (SDL_SetTextureBlendMode(texture, mode) != 0) {
        if (!targets_.empty()) {
            drawWithCpuBlend(quad, world, modulate, blend);
            return;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);  // nearest the screen can do
    }
    SDL_SetTextureColorMod(texture, modulate.r, modulate.g, modulate.b);
    SDL_SetTextureAlphaMod(texture, modulate.a);
    issueQuad(texture, quad, world, modulate, nullptr);
}

bool SDLRenderer::placeQuad(const TexturedQuad& tq, const AffineTransform& world,
                            QuadPlacement& out) const {
    const Rect& q = tq.quad;
    // Where the source's top-left corner and its two axes fall in node space.
    Vec2 origin, du, dv;
    if (!tq.rotated) {
        origin = {q.getMinX(), q.getMaxY()};
        du = {q.size.width, 0};
        dv = {0, -q.size.height};
    } else {
        origin = {q.getMinX(), q.getMinY()};
        du = {0, q.size.height};
        dv = {q.size.width, 0};
    }
    if (tq.flipX) {
        origin.x = 2 * q.getMidX() - origin.x;
        du.x = -du.x;
        dv.x = -dv.x;
    }
    if (tq.flipY) {
        origin.y = 2 * q.getMidY() - origin.y;
        du.y = -du.y;
        dv.y = -dv.y;
    }
    const Vec2 o = toPixels(origin, world);
    const Vec2 u = toPixelVector(du, world);
    const Vec2 v = toPixelVector(dv, world);
    const float lu = u.length(), lv = v.length();
    if (lu <= 0 || lv <= 0) return false;
    out.source = {std::trunc(tq.source.origin.x), std::trunc(tq.source.origin.y),
                  std::trunc(tq.source.size.width), std::trunc(tq.source.size.height)};
    out.corners[0] = o;
    out.corners[1] = o + u;
    out.corners[2] = o + v;
    out.corners[3] = o + u + v;
    const float cosine = (u.x * v.x + u.y * v.y) / (lu * lv);
    out.sheared = std::fabs(cosine) > kShearTolerance;
    out.angle = std::atan2(u.y, u.x) * kRadiansToDegrees;
    out.mirrored = u.x * v.y - u.y * v.x < 0;
    const Vec2 centre = o + (u + v) * 0.5f;
    out.destination = {centre.x - lu / 2, centre.y - lv / 2, lu, lv};
    if (!out.sheared && !out.mirrored && std::fabs(out.angle) < kStraightAngleTolerance) {
        // Snap straight quads' edges to whole pixels, so neighbours (nine-slice parts, tiles)
        // share their edges instead of leaving a seam where position and size truncate apart.
        const float x0 = std::round(out.destination.getMinX());
        const float y0 = std::round(out.destination.getMinY());
        const float x1 = std::max(x0 + 1, std::round(out.destination.getMaxX()));
        const float y1 = std::max(y0 + 1, std::round(out.destination.getMaxY()));
        out.destination = {x0, y0, x1 - x0, y1 - y0};
    }
    return true;
}

void SDLRenderer::issueQuad(SDL_Texture* texture, const TexturedQuad& tq,
                            const AffineTransform& world, Color4B modulate, float bounds[4]) {
    ++drawCalls_;
    QuadPlacement p;
    if (!placeQuad(tq, world, p)) return;
    if (bounds) {
        bounds[0] = bounds[2] = p.corners[0].x;
        bounds[1] = bounds[3] = p.corners[0].y;
        for (const Vec2& c : p.corners) {
            bounds[0] = std::min(bounds[0], c.x);
            bounds[1] = std::min(bounds[1], c.y);
            bounds[2] = std::max(bounds[2], c.x);
            bounds[3] = std::max(bounds[3], c.y);
        }
    }
    const SDL_Rect src{int(p.source.origin.x), int(p.source.origin.y), int(p.source.size.width),
                       int(p.source.size.height)};
    if (!p.sheared) {
        const SDL_FRect dst{p.destination.origin.x, p.destination.origin.y, p.destination.size.width,
                            p.destination.size.height};
        const SDL_FPoint pivot{dst.w / 2, dst.h / 2};
        const bool straight = std::fabs(p.angle) < kStraightAngleTolerance && !p.mirrored;
        if (straight) {
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        } else {
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, p.angle, &pivot,
                              p.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        }
        return;
    }
    // Sheared: two triangles.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float u0 = src.x / float(tw), u1 = (src.x + src.w) / float(tw);
    const float v0 = src.y / float(th), v1 = (src.y + src.h) / float(th);
    const SDL_Color c{modulate.r, modulate.g, modulate.b, modulate.a};
    const Vec2* k = p.corners;
    SDL_Vertex vert[4] = {{{k[0].x, k[0].y}, c, {u0, v0}},
                          {{k[1].x, k[1].y}, c, {u1, v0}},
                          {{k[2].x, k[2].y}, c, {u0, v1}},
                          {{k[3].x, k[3].y}, c, {u1, v1}}};
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(renderer_, texture, vert, 4, indices, 6);
}

void SDLRenderer::drawWithCpuBlend(const TexturedQuad& quad, const AffineTransform& world,
                                   Color4B modulate, BlendFunc blend) {
    Texture* target = targets_.back().texture;
    SDL_Texture* targetGpu = textureFor(target);
    SDL_Texture* source = textureFor(quad.texture);
    if (!targetGpu || !source) return;
    const int w = target->getPixelsWide(), h = target->getPixelsHigh();
    if (!scratch_ || scratchW_ != w || scratchH_ != h) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!scratch_) return;
        scratchW_ = w;
        scratchH_ = h;
    }
    // The source alone, unblended, on a transparent staging target.
    SDL_SetRenderTarget(renderer_, scratch_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, modulate.r, modulate.g, modulate.b);
    SDL_SetTextureAlphaMod(source, modulate.a);
    float b[4] = {0, 0, 0, 0};
    issueQuad(source, quad, world, modulate, b);
    SDL_Rect area{std::max(0, int(std::floor(b[0])) - 1), std::max(0, int(std::floor(b[1])) - 1), 0, 0};
    area.w = std::min(w, int(std::ceil(b[2])) + 1) - area.x;
    area.h = std::min(h, int(std::ceil(b[3])) + 1) - area.y;
    if (area.w <= 0 || area.h <= 0) {
        SDL_SetRenderTarget(renderer_, targetGpu);
        return;
    }
    std::vector<uint8_t> src(size_t(area.w) * area.h * 4), dst(src.size());
    SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, src.data(), area.w * 4);
    SDL_SetRenderTarget(renderer_, targetGpu);
    SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, dst.data(), area.w * 4);
    for (size_t i = 0; i < src.size(); i += 4) {
        float s[4], d[4];
        for (int c = 0; c < 4; ++c) {
            s[c] = src[i + c] / 255.0f;
            d[c] = dst[i + c] / 255.0f;
        }
        for (int c = 0; c < 4; ++c) {
            if ((c < 3 && !maskRgb_) || (c == 3 && !maskAlpha_)) continue;
            const float out = s[c] * cpuFactor(blend.src, s, d, c) + d[c] * cpuFactor(blend.dst, s, d, c);
            dst[i + c] = uint8_t(std::clamp(out, 0.0f, 1.0f) * 255 + 0.5f);
        }
    }
    SDL_UpdateTexture(targetGpu, &area, dst.data(), area.w * 4);
}

// --- Render targets -----------------------------------------------------------------

bool SDLRenderer::pushTarget(Texture* target, float scale) {
    if (!target) return false;
    target->setRenderTarget(true);
    SDL_Texture* gpu = textureFor(target);
    if (!gpu || SDL_SetRenderTarget(renderer_, gpu) != 0) {
        log("renderer: cannot draw into a texture: %s", SDL_GetError());
        if (!targets_.empty()) SDL_SetRenderTarget(renderer_, textureFor(targets_.back().texture));
        return false;
    }
    targets_.push_back({target, scaleX_, scaleY_, height_});
    target->retain();
    scaleX_ = scaleY_ = scale;
    height_ = float(target->getPixelsHigh());
    return true;
}

void SDLRenderer::popTarget() {
    if (targets_.empty()) return;
    TargetState state = targets_.back();
    targets_.pop_back();
    Texture* target = state.texture;
    // The CPU copy follows the drawing so pixels can be read and saved.
    SDL_Surface* s = target->getSurface();
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0) {
        target->markPixelsChanged();
        auto it = gpu_.find(target->getId());
        if (it != gpu_.end()) it->second.version = target->getVersion();
    }
    scaleX_ = state.scaleX;
    scaleY_ = state.scaleY;
    height_ = state.height;
    SDL_SetRenderTarget(renderer_, targets_.empty() ? nullptr : textureFor(targets_.back().texture));
    target->release();
}

// --- Read-back ----------------------------------------------------------------------

bool SDLRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    width = int(outputSize_.width);
    height = int(outputSize_.height);
    rgba.assign(size_t(width) * height * 4, 0);
    if (surface_) {
        SDL_RenderFlush(renderer_);
        for (int y = 0; y < height; ++y)
            std::copy_n(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch,
                        width * 4, rgba.data() + size_t(y) * width * 4);
        return true;
    }
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                width * 4) == 0;
}

bool SDLRenderer::saveFrame(const std::string& fullPath) {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    return readPixels(pixels, w, h) && writePng(pixels.data(), w, h, w * 4, fullPath);
}

}  // namespace engine
