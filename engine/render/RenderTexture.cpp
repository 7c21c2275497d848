/*
 * Gives a node an off-screen texture that other nodes are drawn into and a child sprite that
 * displays it. Drawing is bracketed: begin pushes the texture as the renderer's target, visits
 * draw into it, and end pops it. Two flags track this, since a bracket can be open although no
 * target could be pushed; then visits draw nothing and clearing fills the CPU pixels instead.
 */
#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
constexpr int kMaxSide = 8192;  // pixels
uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
}  // namespace

RenderTexture::RenderTexture() { anchorPoint_ = {0.5f, 0.5f}; }

// Pops a target still pushed, so the renderer does not go on drawing into this texture.
RenderTexture::~RenderTexture() {
    if (drawing_) end();
}

RenderTexture* RenderTexture::create(int width, int height) {
    return createAndInit<RenderTexture>([&](RenderTexture& rt) { return rt.initWithSize(width, height); });
}

bool RenderTexture::initWithSize(int width, int height) {
    const float scale = Director::getInstance()->getContentScaleFactor();
    // The texture is sized in pixels: 100 design units at scale 1.5 give 150.
    const int pw = int(std::lround(width * scale)), ph = int(std::lround(height * scale));
    if (width <= 0 || height <= 0 || pw > kMaxSide || ph > kMaxSide) {
        log("render texture: bad size %dx%d", width, height);
        return false;
    }
    texture_ = Texture::createFilled(pw, ph, {0, 0, 0, 0}, scale);
    if (!texture_) return false;
    texture_->setRenderTarget(true);
    sprite_ = Sprite::createWithTexture(texture_.get());
    if (!sprite_) return false;
    setContentSize({float(width), float(height)});
    sprite_->setPosition(width / 2.0f, height / 2.0f);
    addChild(sprite_);
    return true;
}

void RenderTexture::begin() {
    // A second begin is ignored, so brackets do not nest and one end closes them.
    if (begun_) return;
    begun_ = true;
    Renderer* renderer = Director::getInstance()->getRenderer();
    drawing_ = renderer && renderer->pushTarget(texture_.get(), texture_->getContentScale());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::end() {
    if (!begun_) return;
    begun_ = false;
    if (!drawing_) return;
    drawing_ = false;
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer) return;
    // The mask belongs to the renderer, not to the target, so it is reset before later drawing.
    renderer->setColorMask(true, true);
    renderer->popTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    const Color4B color{toByte(r), toByte(g), toByte(b), toByte(a)};
    if (drawing_) {
        Director::getInstance()->getRenderer()->clear(color);
        return;
    }
    // Outside a bracket, opens one just for the clear; if no target can be pushed, closes it and
    // falls through to the CPU fill.
    if (!begun_) {
        begin();
        if (drawing_) {
            Director::getInstance()->getRenderer()->clear(color);
            end();
            return;
        }
        end();
    }
    SDL_Surface* s = texture_->getSurface();
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
    texture_->markPixelsChanged();
}

void RenderTexture::visitNode(Node* node) {
    if (!node) return;
    // A visit inside an open bracket must not close it, so only a visit that opened one ends it.
    const bool own = !begun_;
    if (own) begin();
    if (drawing_) node->visit(*Director::getInstance()->getRenderer(), DrawContext{});
    if (own) end();
}

void RenderTexture::setColorMask(bool red, bool green, bool blue, bool alpha) {
    if (Renderer* renderer = Director::getInstance()->getRenderer())
        renderer->setColorMask(red || green || blue, alpha);
}

Color4B RenderTexture::readPixel(int x, int y) const { return texture_->getPixel(x, y); }

bool RenderTexture::saveToFile(const std::string& fileName) {
    const std::string path = ScreenCapture::pathInWritableDirectory(fileName);
    if (path.empty()) {
        log("render texture: refusing to save to '%s'", fileName.c_str());
        return false;
    }
    return texture_->saveToPng(path);
}

bool RenderTexture::saveToFileAsync(const std::string& fileName, ScreenCapture::Callback callback,
                                    Ref* owner) {
    return ScreenCapture::getInstance()->saveTexture(texture_.get(), fileName, std::move(callback), owner);
}

}  // namespace engine
