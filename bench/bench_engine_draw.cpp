// One frame of a representative scene drawn headless at 640 x 1136 (full-screen background,
// 60 sprites of which 10 rotated, 20 labels, 3 nine-slices, one particle system), as a share
// of the 16.7 ms frame budget, and the same picture drawn by plain SDL calls in a loop, as
// the ratio engine / plain. The plain side is what the engine drew, copy for copy: one engine
// frame is recorded (texture, source, destination, angle, blend and colour of every copy,
// particles, label texts and nine-slice patches as drawn), and the two pictures are compared
// pixel for pixel before timing. Last line: share=N% ratio=N
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/label/Label.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/SDLRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"

using namespace engine;

namespace {

constexpr int kWidth = 640, kHeight = 1136;  // pixels
constexpr float kScale = 2;                  // pixels per design unit
constexpr double kBudgetMs = 1000.0 / 60;
constexpr int kSprites = 60, kRotated = 10, kLabels = 20, kPanels = 3;
constexpr int kRounds = 12, kFramesPerRound = 12;
constexpr double kMaxDifferingShare = 0.001;  // of the pixels, between the two pictures

// One SDL copy of the plain loop, with the texture state it is drawn with.
struct Plain {
    SDL_Texture* texture;
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    SDL_RendererFlip flip;
    SDL_BlendMode blend;
    SDL_Color mod;
};

// Passes one engine frame on to the SDL renderer and writes down every copy it makes, in the
// texture state the renderer set for it. Fills and sheared quads are counted as unsupported.
class RecordingRenderer : public Renderer {
public:
    explicit RecordingRenderer(SDLRenderer& target) : target_(target) {}
    Size getOutputSize() const override { return target_.getOutputSize(); }
    void beginFrame(Color4B clearColor) override { target_.beginFrame(clearColor); }
    void endFrame() override { target_.endFrame(); }
    void setDesignScale(float x, float y) override { target_.setDesignScale(x, y); }
    void fillScreen(Color4B) override { ++unsupported_; }
    void fillRect(const Rect&, const AffineTransform&, Color4B) override { ++unsupported_; }
    void drawTexture(const TexturedQuad& quad, const AffineTransform& world, Color4B modulate,
                     BlendFunc blend) override {
        const int before = target_.getDrawCallCount();
        target_.drawTexture(quad, world, modulate, blend);
        if (target_.getDrawCallCount() == before) return;  // nothing drawn (transparent, empty)
        SDLRenderer::QuadPlacement p;
        if (!target_.placeQuad(quad, world, p) || p.sheared) {
            ++unsupported_;
            return;
        }
        Plain copy{target_.textureFor(quad.texture),
                   {int(p.source.origin.x), int(p.source.origin.y), int(p.source.size.width),
                    int(p.source.size.height)},
                   {p.destination.origin.x, p.destination.origin.y, p.destination.size.width,
                    p.destination.size.height},
                   p.angle,
                   p.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE,
                   SDL_BLENDMODE_NONE,
                   {255, 255, 255, 255}};
        SDL_GetTextureBlendMode(copy.texture, &copy.blend);
        SDL_GetTextureColorMod(copy.texture, &copy.mod.r, &copy.mod.g, &copy.mod.b);
        SDL_GetTextureAlphaMod(copy.texture, &copy.mod.a);
        copies_.push_back(copy);
    }
    const std::vector<Plain>& copies() const { return copies_; }
    int unsupported() const { return unsupported_; }

private:
    SDLRenderer& target_;
    std::vector<Plain> copies_;
    int unsupported_ = 0;  // operations the plain loop does not draw
};

// Share of pixels with a channel further off than the tolerance (1 when sizes differ).
double differingShare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    constexpr int kChannelTolerance = 2;
    if (a.size() != b.size() || a.empty()) return 1;
    size_t differing = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
        for (int c = 0; c < 4; ++c)
            if (std::abs(int(a[i + c]) - int(b[i + c])) > kChannelTolerance) {
                ++differing;
                break;
            }
    return double(differing) / double(a.size() / 4);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);
    IMG_Init(IMG_INIT_PNG);
    benchmark::Initialize(&argc, argv);
    FileUtils* files = FileUtils::getInstance();
    files->setAssetRoot(ZEL_ASSET_ROOT);
    files->setSearchResolutionsOrder({"HD", "particle"});
    Director* director = Director::getInstance();
    director->setFrameSize(kWidth, kHeight);
    director->setDesignResolutionSize(320, 568);
    director->setContentScaleFactor(kScale);
    auto renderer = SDLRenderer::createOffscreen(kWidth, kHeight);
    if (!renderer || !SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist")) {
        std::fprintf(stderr, "bench_engine_draw: set-up failed (assets built?)\n");
        return 1;
    }
    director->setRenderer(renderer.get());
    SDL_Renderer* sdl = renderer->getSDLRenderer();

    Scene* scene = Scene::create();
    Sprite* bg = Sprite::create("demo_background.png");
    bg->setPosition(160, 284);
    scene->addChild(bg);
    const char* names[] = {"demo_coin.png", "demo_chip_red.png", "demo_chip_blue.png", "demo_card.png"};
    for (int i = 0; i < kSprites; ++i) {
        Sprite* s = Sprite::createWithSpriteFrameName(names[i % 4]);
        s->setPosition(30 + float(i % 6) * 52, 40 + float(i / 6) * 50);
        s->setRotation(i < kRotated ? 15.0f + 7 * i : 0);
        scene->addChild(s);
    }
    for (int i = 0; i < kLabels; ++i) {
        Label* l = Label::createWithTTF("所持金 ￥" + std::to_string(1000 * (i + 1)), "fonts/DuvedaRazir.ttf", 14);
        l->setPosition(80 + float(i % 2) * 160, 560 - float(i / 2) * 24);
        scene->addChild(l);
    }
    for (int i = 0; i < kPanels; ++i) {
        NineSliceSprite* p = NineSliceSprite::create("demo_popup.png");
        p->setPreferredSize({200, 60});
        p->setPosition(160, 120 + float(i) * 70);
        scene->addChild(p);
    }
    ParticleSystem* sparks = ParticleSystem::create("demo_sparkle.plist");
    sparks->setPosition(160, 300);
    scene->addChild(sparks);
    director->runWithScene(scene);
    for (int i = 0; i < 90; ++i) director->mainLoop(1.0f / 60);  // particles in full flow

    // The plain loop replays the copies of one recorded engine frame.
    RecordingRenderer recorder(*renderer);
    director->setRenderer(&recorder);
    director->drawScene();
    director->setRenderer(renderer.get());
    const std::vector<Plain>& plain = recorder.copies();
    if (recorder.unsupported() > 0) {
        std::fprintf(stderr, "bench_engine_draw: %d drawing operations the plain loop cannot copy\n",
                     recorder.unsupported());
        return 1;
    }

    auto engineFrame = [&] { director->drawScene(); };
    auto plainFrame = [&] {
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Plain& p : plain) {
            SDL_SetTextureBlendMode(p.texture, p.blend);
            SDL_SetTextureColorMod(p.texture, p.mod.r, p.mod.g, p.mod.b);
            SDL_SetTextureAlphaMod(p.texture, p.mod.a);
            if (std::fabs(p.angle) >= 1e-3 || p.flip != SDL_FLIP_NONE) {
                const SDL_FPoint pivot{p.dst.w / 2, p.dst.h / 2};
                SDL_RenderCopyExF(sdl, p.texture, &p.src, &p.dst, p.angle, &pivot, p.flip);
            } else {
                SDL_RenderCopyF(sdl, p.texture, &p.src, &p.dst);
            }
        }
        SDL_RenderPresent(sdl);
    };

    // The same picture, or the ratio compares two different things.
    std::vector<uint8_t> enginePixels, plainPixels;
    int w = 0, h = 0;
    engineFrame();
    renderer->readPixels(enginePixels, w, h);
    plainFrame();
    renderer->readPixels(plainPixels, w, h);
    const double differing = differingShare(enginePixels, plainPixels);
    std::printf("pictures differ in %.3f%% of the pixels\n", 100.0 * differing);
    if (differing > kMaxDifferingShare) {
        std::fprintf(stderr, "bench_engine_draw: the plain loop does not draw the engine's picture\n");
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    double engineMs = 0, plainMs = 0;
    engineFrame();
    plainFrame();
    for (int round = 0; round < kRounds; ++round) {
        auto t0 = Clock::now();
        for (int f = 0; f < kFramesPerRound; ++f) engineFrame();
        auto t1 = Clock::now();
        for (int f = 0; f < kFramesPerRound; ++f) plainFrame();
        auto t2 = Clock::now();
        engineMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        plainMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const int frames = kRounds * kFramesPerRound;
    engineMs /= frames;
    plainMs /= frames;
    std::printf("engine frame: %.3f ms (%d draw calls)\n", engineMs, renderer->getDrawCallCount());
    std::printf("plain SDL frame: %.3f ms (%zu copies)\n", plainMs, plain.size());
    director->reset();
    director->setRenderer(nullptr);
    AutoreleasePool::getInstance().drain();
    renderer.reset();
    std::printf("share=%.1f%% ratio=%.2f\n", 100.0 * engineMs / kBudgetMs, engineMs / plainMs);
    return 0;
}
