/*
 * Draws a scene through SDL, into a window or off screen. Drawing operations are turned into
 * SDLDrawings. From the start of a frame until its flush, those for the frame are kept in a list,
 * which lets an opaque one discard what it hides; those for a pushed texture are issued at once.
 * Because of that delay, the list is flushed before a texture it uses is changed, replaced or
 * drawn into. GPU copies are cached by texture id, and a version number and a newer-than-CPU flag
 * tell which side holds the current pixels.
 */
#include "engine/render/SDLRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/base/Constants.h"
#include "engine/base/Log.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr float kShearTolerance = 1e-3f;  // |cos| between the quad's axes counted as square
constexpr float kStraightAngleTolerance = 1e-3f;  // degrees counted as no rotation
constexpr const char* kOffscreenVideoDriver = "offscreen";  // SDL's, with EGL for OpenGL
constexpr int kMinOpaqueBandRows = 32;  // an opaque band worth drawing on its own
constexpr int kLargestHeapBlockBytes = 32 << 20;  // larger blocks are mapped on their own
constexpr int kKeptFreeHeapBytes = 64 << 20;      // free heap not handed back to the system

// Mesa's software rasteriser frees and takes back a few MiB each time a draw switches
// textures; glibc would hand that memory back to the system at every free and fault it in
// again, some 30 us a switch. Called once an OpenGL renderer is made.
void keepFreedHeapForTheDriver() {
#if defined(__GLIBC__)
    // Fixing the trim threshold also fixes the mmap threshold, so blocks up to the same size
    // (pictures, captures) stay on the heap rather than each being mapped and faulted in.
    static const bool kept = mallopt(M_MMAP_THRESHOLD, kLargestHeapBlockBytes) == 1 &&
                             mallopt(M_TRIM_THRESHOLD, kKeptFreeHeapBytes) == 1;
    (void)kept;
#endif
}

// Texture's hooks are static functions without an instance, so they walk this list to find the
// renderers that hold a copy. A renderer joins it in init and leaves it in the destructor.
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
    // Alpha factors are the same for all four channels, colour factors differ by channel: for a
    // source of alpha 0.25 and red 0.8, OneMinusSrcAlpha is 0.75 everywhere, while SrcColor is 0.8
    // for red and 0.25 for alpha.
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

}  // namespace

// Falls back from an accelerated renderer to SDL's software one, and returns null when neither can
// be made. The window stays the caller's: ownsWindow_ is not set here, so the destructor does not
// destroy it.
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
    out->window_ = window;
    if (!out->init(r, nullptr, deviceWidth, deviceHeight)) return nullptr;
    // Not fatal: frameTarget_ stays null, which SDL takes as the window itself, and endFrame skips
    // its copy.
    if (!out->makeFrameTarget())
        log("renderer: frames go straight to the window: %s", SDL_GetError());
    return out;
}

// Must run before the video subsystem starts, which is when SDL reads the hint. Default priority
// is the lowest, so a driver chosen through the environment wins over this one.
void SDLRenderer::preferOffscreenVideoDriver() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kOffscreenVideoDriver, SDL_HINT_DEFAULT);
}

// Tries OpenGL on a hidden window first, then a software renderer that draws into a memory
// surface. Null for an empty size or when both fail.
std::unique_ptr<SDLRenderer> SDLRenderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    std::string whyNot;
    if (auto gl = createOnHiddenWindow(width, height, whyNot)) return gl;
    static bool fallbackLogged = false;
    if (!fallbackLogged) {
        fallbackLogged = true;
        log("renderer: no OpenGL (%s); drawing with SDL's software renderer", whyNot.c_str());
    }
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

// Each resource is recorded in the object as soon as it exists, so an early return lets the
// destructor release just what was made. On failure the reason goes into whyNot for the caller's
// log.
std::unique_ptr<SDLRenderer> SDLRenderer::createOnHiddenWindow(int width, int height,
                                                               std::string& whyNot) {
    std::unique_ptr<SDLRenderer> out(new SDLRenderer());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        preferOffscreenVideoDriver();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            whyNot = SDL_GetError();
            return nullptr;
        }
        out->ownsVideo_ = true;
    }
    // From here the destructor gives back what was made.
    out->window_ = SDL_CreateWindow("", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    out->ownsWindow_ = out->window_ != nullptr;
    SDL_Renderer* r = out->window_ ? SDL_CreateRenderer(out->window_, -1,
                                                        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                                   : nullptr;
    if (!r) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    if (!out->init(r, nullptr, width, height) || out->software_ || !out->makeFrameTarget()) {
        whyNot = out->software_ ? "the window's renderer is software" : SDL_GetError();
        return nullptr;
    }
    return out;
}

// Takes ownership of the renderer and, if given, the surface. window_ must be set before the call,
// since the OpenGL lookups depend on it.
bool SDLRenderer::init(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height) {
    renderer_ = renderer;
    surface_ = surface;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!software_ && window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL)) {
        keepFreedHeapForTheDriver();
        glContext_ = SDL_GL_GetCurrentContext();  // the renderer's, made current as it was made
        glFlush_ = reinterpret_cast<GlCall>(SDL_GL_GetProcAddress("glFlush"));
        glFinish_ = reinterpret_cast<GlCall>(SDL_GL_GetProcAddress("glFinish"));
    }
    outputSize_ = {float(width), float(height)};
    height_ = float(height);
    // The first live renderer installs the hooks and the last one to go removes them, so they are
    // registered once however many renderers exist.
    if (liveRenderers().empty()) {
        Texture::addReleaseHook(&SDLRenderer::onTextureReleased);
        Texture::addReadBackHook(&SDLRenderer::onReadBack);
    }
    liveRenderers().push_back(this);
    return true;
}

bool SDLRenderer::makeFrameTarget() {
    frameTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                     int(outputSize_.width), int(outputSize_.height));
    if (frameTarget_) SDL_SetTextureScaleMode(frameTarget_, SDL_ScaleModeLinear);
    return frameTarget_ != nullptr;
}

// Teardown runs against the order of creation: pixels are read back while the renderer still lives
// and is listed, then textures go before the SDL renderer, the renderer before the surface or
// window it draws to, and the video subsystem last.
SDLRenderer::~SDLRenderer() {
    waiting_.clear();  // their textures' releases still find this renderer
    auto& live = liveRenderers();
    if (std::find(live.begin(), live.end(), this) != live.end()) {
        // What was drawn into textures outlives this renderer in their CPU copies.
        for (auto& [id, gpu] : gpu_)
            if (gpu.newerThanCpu) gpu.source->getSurface();
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
        if (live.empty()) {
            Texture::removeReleaseHook(&SDLRenderer::onTextureReleased);
            Texture::removeReadBackHook(&SDLRenderer::onReadBack);
        }
    }
    // Targets still pushed hold the reference taken in pushTarget. Releasing one may free the
    // Texture, but its GPU copy is still in gpu_ and goes in the next loop.
    for (TargetState& t : targets_)
        if (t.texture) t.texture->release();
    for (auto& [id, gpu] : gpu_) SDL_DestroyTexture(gpu.texture);
    if (scratch_) SDL_DestroyTexture(scratch_);
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (ownsWindow_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const char* SDLRenderer::getName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    return info.name ? info.name : "unknown";
}

// Three stages: the kept drawings go to SDL, SDL's batch goes to the driver, and glFinish waits
// until the driver has drawn it.
void SDLRenderer::finish() {
    drawWaiting();
    SDL_RenderFlush(renderer_);
    callGl(glFinish_);
}

// Makes this renderer's context current first, as another renderer may have bound its own since.
// Does nothing when init found no such function.
void SDLRenderer::callGl(GlCall call) {
    if (!call) return;
    SDL_GL_MakeCurrent(window_, glContext_);
    call();
}

void SDLRenderer::onTextureReleased(uint64_t id) {
    for (SDLRenderer* r : liveRenderers()) {
        auto it = r->gpu_.find(id);
        if (it == r->gpu_.end()) continue;
        SDL_DestroyTexture(it->second.texture);
        r->gpu_.erase(it);
    }
}

// The first renderer with a copy newer than the CPU's answers and the search stops. False means
// that no copy was newer or that the read failed.
bool SDLRenderer::onReadBack(uint64_t id, SDL_Surface* into) {
    for (SDLRenderer* r : liveRenderers()) {
        auto it = r->gpu_.find(id);
        if (it == r->gpu_.end() || !it->second.newerThanCpu) continue;
        it->second.newerThanCpu = false;
        return r->readTarget(it->second.texture, into->pixels, into->pitch);
    }
    return false;
}

// Returns this renderer's SDL texture for a Texture, making it on first use, remaking it when its
// size or filtering no longer fits, and refreshing it when the version differs. Null for a missing
// or empty texture, or when SDL cannot make one.
SDL_Texture* SDLRenderer::textureFor(Texture* texture, bool filtered) {
    if (!texture || texture->getPixelsWide() <= 0) return nullptr;
    GpuTexture& gpu = gpu_[texture->getId()];
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    const bool linear = filtered || texture->isRenderTarget();
    // Filtering only steps up from nearest to linear: a texture already linear is kept for an
    // unfiltered draw, so drawing it both ways does not remake it each time.
    if (!gpu.texture || gpu.width != w || gpu.height != h || (linear && !gpu.linear)) {
        if (gpu.texture) {
            if (keeping_ && waitingDrawingsUse(texture)) drawWaiting();  // they draw the old one
            SDL_DestroyTexture(gpu.texture);
        }
        const int access =
            texture->isRenderTarget() ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
        gpu.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, w, h);
        if (!gpu.texture) {
            log("renderer: cannot make a %dx%d texture: %s", w, h, SDL_GetError());
            gpu_.erase(texture->getId());
            return nullptr;
        }
        SDL_SetTextureScaleMode(gpu.texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        gpu.linear = linear;
        gpu.source = texture;
        gpu.width = w;
        gpu.height = h;
        gpu.version = texture->getVersion() + 1;  // forces the upload below
    }
    if (gpu.version != texture->getVersion()) {
        if (keeping_ && waitingDrawingsUse(texture)) drawWaiting();  // they show the old pixels
        Color4B fill;
        if (texture->isRenderTarget() && texture->getUniformFill(fill)) {
            clearTarget(gpu.texture, fill);  // cheaper than uploading one colour
        } else {
            SDL_Surface* s = texture->getSurface();
            SDL_UpdateTexture(gpu.texture, nullptr, s->pixels, s->pitch);
        }
        gpu.version = texture->getVersion();
        // Both sides now hold the same pixels, so there is nothing to read back.
        gpu.newerThanCpu = false;
    }
    return gpu.texture;
}

// The frame's own target when no texture is pushed; null there stands for SDL's default output.
SDL_Texture* SDLRenderer::currentTarget() {
    return targets_.empty() ? frameTarget_ : textureFor(targets_.back().texture);
}

void SDLRenderer::clearTarget(SDL_Texture* target, Color4B color) {
    SDL_Texture* drawingInto = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, drawingInto);
}

// SDL reads from the bound target only, so the wanted one is bound for the read and the former one
// put back after.
bool SDLRenderer::readTarget(SDL_Texture* target, void* pixels, int pitch) {
    SDL_Texture* drawingInto = SDL_GetRenderTarget(renderer_);
    if (drawingInto != target) SDL_SetRenderTarget(renderer_, target);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels, pitch) == 0;
    if (drawingInto != target) SDL_SetRenderTarget(renderer_, drawingInto);
    return read;
}

// --- Frame --------------------------------------------------------------------------

void SDLRenderer::beginFrame(Color4B clearColor) {
    drawCalls_ = 0;
    waiting_.clear();  // the last frame, if nobody asked for its pixels
    keeping_ = true;
    SDL_SetRenderTarget(renderer_, frameTarget_);
    SDLDrawing clearing;
    clearing.color = {clearColor.r, clearColor.g, clearColor.b, clearColor.a};
    submit(std::move(clearing));
}

// A visible window flushes the list, copies the frame target onto the window and presents it. Off
// screen nothing is presented: a frame still kept stays in the list, to be drawn on demand or
// dropped by the next beginFrame.
void SDLRenderer::endFrame() {
    if (!window_ || ownsWindow_) {
        if (keeping_) return;  // headless: waits for its pixels to be asked for
        // Issued already: handed to the rasteriser now, as a swap would.
        SDL_RenderFlush(renderer_);
        callGl(glFlush_);
        return;
    }
    drawWaiting();
    if (frameTarget_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        // The whole window is cleared to black first, which fills the bars left beside the picture
        // when the window's shape differs from the logical size.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(frameTarget_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, frameTarget_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

// Keeps the drawing while the frame is being gathered. With a texture pushed, or once the list has
// been flushed, it is issued at once on the bound target.
void SDLRenderer::submit(SDLDrawing drawing) {
    if (!keeping_ || !targets_.empty()) {
        drawing.issue(renderer_);
        return;
    }
    SDL_FRect covered;
    if (coversOpaquely(drawing, covered)) {
        // What lies wholly beneath an opaque drawing would be overwritten: never drawn.
        waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                      [&](const SDLDrawing& d) { return liesWithin(d, covered); }),
                       waiting_.end());
    }
    waiting_.push_back(std::move(drawing));
}

// Covering means replacing: an unblended, unturned drawing writes its whole rectangle whatever was
// there. Triangles are not counted, as they may be slanted. Use covered only when the result is
// true.
bool SDLRenderer::coversOpaquely(const SDLDrawing& d, SDL_FRect& covered) const {
    const SDL_FRect whole{0, 0, outputSize_.width, outputSize_.height};
    switch (d.kind) {
        case SDLDrawing::Kind::Clear:
        case SDLDrawing::Kind::FillScreen:
            covered = whole;
            return d.blend == SDL_BLENDMODE_NONE;
        case SDLDrawing::Kind::FillRect:
            covered = d.destination;
            return d.blend == SDL_BLENDMODE_NONE;
        case SDLDrawing::Kind::Copy:
            covered = d.destination;
            return d.blend == SDL_BLENDMODE_NONE && d.angle == 0 && d.flip == SDL_FLIP_NONE;
        case SDLDrawing::Kind::Triangles: return false;
    }
    return false;
}

// Tests the drawing's bounding box. The box may be too large but not too small, so an inexact
// answer keeps a hidden drawing rather than dropping a visible one.
bool SDLRenderer::liesWithin(const SDLDrawing& d, const SDL_FRect& area) const {
    float x0 = 0, y0 = 0, x1 = outputSize_.width, y1 = outputSize_.height;  // Clear, FillScreen
    if (d.kind == SDLDrawing::Kind::Triangles) {
        x0 = x1 = d.vertices[0].position.x;
        y0 = y1 = d.vertices[0].position.y;
        for (const SDL_Vertex& v : d.vertices) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
    } else if (d.kind == SDLDrawing::Kind::FillRect || d.kind == SDLDrawing::Kind::Copy) {
        // A turned copy reaches no further than its destination's circumscribed circle.
        const SDL_FRect& r = d.destination;
        // For a 30 by 40 box the circle's radius is 25 and the shorter half side 15, so each edge
        // moves out by 10; that is exact across and generous along the longer side.
        const float reach = d.angle == 0 ? 0 : std::hypot(r.w, r.h) / 2 - std::min(r.w, r.h) / 2;
        x0 = r.x - reach;
        y0 = r.y - reach;
        x1 = r.x + r.w + reach;
        y1 = r.y + r.h + reach;
    }
    return x0 >= area.x && y0 >= area.y && x1 <= area.x + area.w && y1 <= area.y + area.h;
}

// Flushes the list in order and ends the keeping for this frame: later drawings go straight out.
// keeping_ is cleared first because currentTarget can lead back here through textureFor.
void SDLRenderer::drawWaiting() {
    if (!keeping_) return;
    keeping_ = false;
    SDL_SetRenderTarget(renderer_, frameTarget_);
    for (const SDLDrawing& drawing : waiting_) drawing.issue(renderer_);
    waiting_.clear();
    // A flush can happen with a texture pushed, so that texture is bound again and drawing does
    // not stay on the frame.
    SDL_SetRenderTarget(renderer_, currentTarget());
}

bool SDLRenderer::waitingDrawingsUse(const Texture* texture) const {
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [texture](const SDLDrawing& d) { return d.keep.get() == texture; });
}

void SDLRenderer::setDesignScale(float scaleX, float scaleY) {
    if (!targets_.empty()) return;  // a render texture keeps its own mapping
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    height_ = outputSize_.height;
}

// A default SDLDrawing is already an unblended clear, so only its colour is set. In mid-frame it
// drops the kept drawings that lie wholly inside the output.
void SDLRenderer::clear(Color4B color) {
    SDLDrawing clearing;
    clearing.color = {color.r, color.g, color.b, color.a};
    submit(std::move(clearing));
}

void SDLRenderer::fillScreen(Color4B color) {
    if (color.a == 0) return;
    SDLDrawing fill;
    fill.kind = SDLDrawing::Kind::FillScreen;
    // Blending a colour of full alpha would just replace the pixels, so it is marked unblended and
    // can hide what lies beneath it in submit.
    fill.blend = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    fill.color = {color.r, color.g, color.b, color.a};
    submit(std::move(fill));
    ++drawCalls_;
}

// Flips y, as design units count up and pixels down: with height_ 1136 and scaleY_ 2, world y 100
// lands on row 936.
Vec2 SDLRenderer::toPixels(Vec2 p, const AffineTransform& world) const {
    const Vec2 w = world.apply(p);
    return {w.x * scaleX_, height_ - w.y * scaleY_};
}

// For directions and sizes: the transform's translation and height_ are left out, while y still
// changes sign.
Vec2 SDLRenderer::toPixelVector(Vec2 v, const AffineTransform& world) const {
    return {(world.a * v.x + world.c * v.y) * scaleX_, -(world.b * v.x + world.d * v.y) * scaleY_};
}

void SDLRenderer::fillRect(const Rect& rect, const AffineTransform& world, Color4B color) {
    if (color.a == 0) return;
    ++drawCalls_;
    SDLDrawing fill;
    fill.blend = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    fill.color = {color.r, color.g, color.b, color.a};
    // Without rotation or skew the rectangle stays upright and can be a plain fill, which submit
    // can use as cover. A turned one, even by 90 degrees, becomes two triangles.
    if (world.b == 0 && world.c == 0) {
        const Vec2 p0 = toPixels(rect.origin, world);
        const Vec2 p1 = toPixels({rect.getMaxX(), rect.getMaxY()}, world);
        fill.kind = SDLDrawing::Kind::FillRect;
        fill.destination = {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                            std::fabs(p1.y - p0.y)};
    } else {
        const Vec2 corners[4] = {toPixels(rect.origin, world),
                                 toPixels({rect.getMaxX(), rect.getMinY()}, world),
                                 toPixels({rect.getMinX(), rect.getMaxY()}, world),
                                 toPixels({rect.getMaxX(), rect.getMaxY()}, world)};
        fill.kind = SDLDrawing::Kind::Triangles;
        for (int i = 0; i < 4; ++i) fill.vertices[i] = {{corners[i].x, corners[i].y}, fill.color, {0, 0}};
    }
    submit(std::move(fill));
}

// --- Textured quads -------------------------------------------------------------------

SDL_BlendMode SDLRenderer::sdlBlendMode(BlendFunc blend, bool opaqueSource) const {
    // SDL's ready-made modes are used only with both masks open, since they offer no way to shut
    // off a chosen channel. An opaque source turns normal drawing into a plain copy, which can
    // then hide kept drawings.
    if (maskRgb_ && maskAlpha_) {
        if (blend == BlendFunc::ALPHA_NON_PREMULTIPLIED)
            return opaqueSource ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (blend == BlendFunc::DISABLE) return SDL_BLENDMODE_NONE;
        if (blend == BlendFunc::ADDITIVE) return SDL_BLENDMODE_ADD;
        if (blend == BlendFunc{BlendFactor::DstColor, BlendFactor::Zero}) return SDL_BLENDMODE_MOD;
    }
    // A masked-off channel gets factors zero and one, so it keeps its old value: ERASE under an
    // alpha-only mask leaves the colour and multiplies the alpha by one minus the source alpha.
    const SDL_BlendFactor keepSrc = SDL_BLENDFACTOR_ZERO, keepDst = SDL_BLENDFACTOR_ONE;
    return SDL_ComposeCustomBlendMode(
        maskRgb_ ? sdlFactor(blend.src) : keepSrc, maskRgb_ ? sdlFactor(blend.dst) : keepDst,
        SDL_BLENDOPERATION_ADD, maskAlpha_ ? sdlFactor(blend.src) : keepSrc,
        maskAlpha_ ? sdlFactor(blend.dst) : keepDst, SDL_BLENDOPERATION_ADD);
}

void SDLRenderer::setColorMask(bool rgb, bool alpha) {
    maskRgb_ = rgb;
    maskAlpha_ = alpha;
}

// Describes the quad as up to three drawings and submits them. quadDrawings_ is a member reused
// between calls, so its storage need not be allocated anew for each quad.
void SDLRenderer::drawTexture(const TexturedQuad& quad, const AffineTransform& world,
                              Color4B modulate, BlendFunc blend) {
    quadDrawings_.clear();
    if (!describeQuad(quad, world, modulate, blend, quadDrawings_)) return;
    ++drawCalls_;
    for (SDLDrawing& drawing : quadDrawings_) {
        // Setting the mode here is a test: it fails where the backend cannot do a composed mode.
        // Then a quad bound for a texture is blended on the CPU, while one for the frame falls
        // back to normal blending.
        if (SDL_SetTextureBlendMode(drawing.texture, drawing.blend) != 0) {
            if (!targets_.empty()) {
                QuadPlacement placement;
                placeQuad(quad, world, placement);
                drawWithCpuBlend(drawing, placement, blend);
                continue;
            }
            drawing.blend = SDL_BLENDMODE_BLEND;  // nearest the screen can do
        }
        submit(std::move(drawing));
    }
    quadDrawings_.clear();
}

// Returns false when there is nothing to draw: no alpha under normal blending, an empty quad, a
// transform that flattens it, a source that is fully clear, or no GPU texture. Otherwise appends
// to out.
bool SDLRenderer::describeQuad(const TexturedQuad& quad, const AffineTransform& world,
                               Color4B modulate, BlendFunc blend, std::vector<SDLDrawing>& out) {
    if (modulate.a == 0 && blend == BlendFunc::ALPHA_NON_PREMULTIPLIED) return false;
    if (quad.quad.size.width <= 0 || quad.quad.size.height <= 0) return false;
    QuadPlacement p;
    if (!placeQuad(quad, world, p)) return false;
    const bool straight = !p.sheared && std::fabs(p.angle) < kStraightAngleTolerance && !p.mirrored;
    // Each texel then lands on exactly one pixel, so no filtering is needed, nor the extra texel
    // around the source that it would read.
    const bool pixelForPixel = straight && p.destination.size.width == p.source.size.width &&
                               p.destination.size.height == p.source.size.height;
    // What the source covers, with the texel beyond each edge that filtering reads.
    const int reach = pixelForPixel ? 0 : 1;
    const Texture::Coverage coverage = quad.texture->getCoverage(
        int(p.source.origin.x) - reach, int(p.source.origin.y) - reach,
        int(p.source.size.width) + 2 * reach, int(p.source.size.height) + 2 * reach);
    if (coverage == Texture::Coverage::Clear && blend == BlendFunc::ALPHA_NON_PREMULTIPLIED)
        return false;  // blends to nothing
    SDL_Texture* texture = textureFor(quad.texture, !pixelForPixel);
    if (!texture) return false;
    SDLDrawing d;
    d.texture = texture;
    d.keep = quad.texture;
    d.blend = sdlBlendMode(blend, coverage == Texture::Coverage::Opaque && modulate.a == 255);
    d.color = {modulate.r, modulate.g, modulate.b, modulate.a};
    d.source = {int(p.source.origin.x), int(p.source.origin.y), int(p.source.size.width),
                int(p.source.size.height)};
    if (!p.sheared) {
        d.kind = SDLDrawing::Kind::Copy;
        d.destination = {p.destination.origin.x, p.destination.origin.y, p.destination.size.width,
                         p.destination.size.height};
        d.angle = straight ? 0 : p.angle;
        d.flip = p.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        // Splitting relies on one source row being one output row, hence only for pixel-for-pixel
        // quads; a modulated alpha would leave no row opaque.
        const bool plainBlend = d.blend == SDL_BLENDMODE_BLEND && modulate.a == 255;
        if (pixelForPixel && plainBlend) {
            appendSplitAtOpaqueRows(d, quad.texture->getOpaqueRows(), out);
        } else {
            out.push_back(std::move(d));
        }
        return true;
    }
    // A copy can be turned and flipped but not sheared, so this quad becomes triangles with
    // texture coordinates from 0 to 1: in a texture 256 wide, source x 64 gives u 0.25.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect& src = d.source;
    const float u0 = src.x / float(tw), u1 = (src.x + src.w) / float(tw);
    const float v0 = src.y / float(th), v1 = (src.y + src.h) / float(th);
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
    d.kind = SDLDrawing::Kind::Triangles;
    for (int i = 0; i < 4; ++i) d.vertices[i] = {{p.corners[i].x, p.corners[i].y}, d.color, uv[i]};
    out.push_back(std::move(d));
    return true;
}

// Cuts a copy into a blended top, an unblended middle and a blended bottom, so the opaque rows
// need no blending and can hide what lies beneath. For source rows 0 to 100 and a band with first
// 20 and count 60, top is 21 and bottom 79, giving parts of 21, 58 and 21 rows.
void SDLRenderer::appendSplitAtOpaqueRows(const SDLDrawing& copy, Texture::RowSpan opaqueRows,
                                          std::vector<SDLDrawing>& out) {
    const SDL_Rect& src = copy.source;
    const SDL_FRect& dst = copy.destination;
    // Rows one texel inside the band, so filtering reads opaque neighbours only.
    const int top = std::max(src.y, opaqueRows.first + 1);
    const int bottom = std::min(src.y + src.h, opaqueRows.first + opaqueRows.count - 1);
    // Also catches a band that is absent or outside the source, where the difference is not
    // positive.
    if (bottom - top < kMinOpaqueBandRows) {
        out.push_back(copy);
        return;
    }
    auto rows = [&](int from, int to, SDL_BlendMode blend) {
        if (to <= from) return;
        SDLDrawing part = copy;
        part.blend = blend;
        part.source.y = from;
        part.source.h = to - from;
        part.destination.y = dst.y + float(from - src.y);
        part.destination.h = float(to - from);
        out.push_back(std::move(part));
    };
    rows(src.y, top, SDL_BLENDMODE_BLEND);
    rows(top, bottom, SDL_BLENDMODE_NONE);
    rows(bottom, src.y + src.h, SDL_BLENDMODE_BLEND);
}

// Works out where the source lands: its top-left corner and two edge vectors are placed in node
// space, flipped there and taken to pixels, and the angle, mirroring and shear are read off the
// vectors. False when an edge has no length.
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
        // An image stored turned clockwise has its bottom-left corner at the source's top left, so
        // the source's x axis runs up the quad and its y axis runs right.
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
    // Cosine of the angle between the edges, 0 for a rectangle. A turned quad under uneven scaling
    // can give another value and cannot be drawn as a turned copy.
    const float cosine = (u.x * v.x + u.y * v.y) / (lu * lv);
    out.sheared = std::fabs(cosine) > kShearTolerance;
    out.angle = std::atan2(u.y, u.x) * kRadiansToDegrees;
    // The sign of the cross product tells the winding. An unflipped 10 by 20 quad has u (10, 0)
    // and v (0, 20), giving 200; flipX makes u (-10, 0), giving -200 and an angle of 180, and a
    // half turn plus a vertical flip is a left-right mirror.
    out.mirrored = u.x * v.y - u.y * v.x < 0;
    const Vec2 centre = o + (u + v) * 0.5f;
    out.destination = {centre.x - lu / 2, centre.y - lv / 2, lu, lv};
    if (!out.sheared && !out.mirrored && std::fabs(out.angle) < kStraightAngleTolerance) {
        // Snap straight quads' edges to whole pixels, so neighbours (nine-slice parts, tiles)
        // share their edges instead of leaving a seam where position and size truncate apart.
        const float x0 = std::round(out.destination.getMinX());
        const float y0 = std::round(out.destination.getMinY());
        // Edges at 10.4, 20.4 and 30.4 become 10, 20 and 30, so two neighbours still meet. At
        // least one pixel is kept, or thin quads would vanish.
        const float x1 = std::max(x0 + 1, std::round(out.destination.getMaxX()));
        const float y1 = std::max(y0 + 1, std::round(out.destination.getMaxY()));
        out.destination = {x0, y0, x1 - x0, y1 - y0};
    }
    return true;
}

// Blends a quad into the pushed texture by arithmetic, for modes the backend lacks: draws the
// source alone on scratch_, reads it and the target back, combines them and uploads the result.
// Needs a pushed target, and must leave it bound for the next drawing.
void SDLRenderer::drawWithCpuBlend(const SDLDrawing& source, const QuadPlacement& placement,
                                   BlendFunc blend) {
    Texture* target = targets_.back().texture;
    SDL_Texture* targetGpu = textureFor(target);
    if (!targetGpu) return;
    const int w = target->getPixelsWide(), h = target->getPixelsHigh();
    // Has the target's size, so that a pixel has the same coordinates in both.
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
    SDLDrawing unblended = source;
    unblended.blend = SDL_BLENDMODE_NONE;
    unblended.issue(renderer_);
    float b[4] = {placement.corners[0].x, placement.corners[0].y, placement.corners[0].x,
                  placement.corners[0].y};
    for (const Vec2& c : placement.corners) {
        b[0] = std::min(b[0], c.x);
        b[1] = std::min(b[1], c.y);
        b[2] = std::max(b[2], c.x);
        b[3] = std::max(b[3], c.y);
    }
    // Limits the work to the quad's box plus a pixel on each side, cut to the target: corners from
    // x 10.2 to 20.7 give 9 to 22, a width of 13.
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
    // Changes the GPU copy alone; popTarget then marks it as newer than the CPU's.
    SDL_UpdateTexture(targetGpu, &area, dst.data(), area.w * 4);
}

// --- Render targets -----------------------------------------------------------------

bool SDLRenderer::pushTarget(Texture* target, float scale) {
    if (!target) return false;
    if (keeping_ && waitingDrawingsUse(target)) drawWaiting();  // they show what it holds now
    target->setRenderTarget(true);
    SDL_Texture* gpu = textureFor(target);
    if (!gpu || SDL_SetRenderTarget(renderer_, gpu) != 0) {
        log("renderer: cannot draw into a texture: %s", SDL_GetError());
        SDL_SetRenderTarget(renderer_, currentTarget());
        return false;
    }
    // Saves the outer mapping for popTarget, which lets targets nest. The retain below keeps the
    // texture alive until it is popped.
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
    // The drawing stays here until the CPU copy is read (onReadBack).
    target->markDrawnOnGpu();
    auto it = gpu_.find(target->getId());
    if (it != gpu_.end()) {
        // With equal versions textureFor does not upload the older CPU pixels over the drawing,
        // and the flag makes a later read fetch it.
        it->second.version = target->getVersion();
        it->second.newerThanCpu = true;
    }
    scaleX_ = state.scaleX;
    scaleY_ = state.scaleY;
    height_ = state.height;
    SDL_SetRenderTarget(renderer_, currentTarget());
    // Comes last, since it may free the texture.
    target->release();
}

// --- Read-back ----------------------------------------------------------------------

bool SDLRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    width = int(outputSize_.width);
    height = int(outputSize_.height);
    rgba.assign(size_t(width) * height * 4, 0);
    // The first request draws the kept frame; asking again reads the same pixels without
    // redrawing.
    drawWaiting();
    if (surface_) {
        SDL_RenderFlush(renderer_);
        // Goes row by row, as the surface's pitch may exceed width times 4.
        for (int y = 0; y < height; ++y)
            std::copy_n(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch,
                        width * 4, rgba.data() + size_t(y) * width * 4);
        return true;
    }
    return readTarget(frameTarget_, rgba.data(), width * 4);
}

bool SDLRenderer::saveFrame(const std::string& fullPath) {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    return readPixels(pixels, w, h) && writePng(pixels.data(), w, h, w * 4, fullPath);
}

}  // namespace engine
