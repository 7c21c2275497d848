// One frame of a representative scene drawn headless at 640 x 1136 (full-screen background,
// 60 sprites of which 10 rotated, 20 labels, 3 nine-slices, one particle system), as a share
// of the 16.7 ms frame budget, and the same picture drawn by plain SDL calls in a loop, as
// the ratio engine / plain. The plain side is what the engine drew, copy for copy: one engine
// frame is recorded (texture, source, destination, angle, blend and colour of every copy,
// particles, label texts and nine-slice patches as drawn), and the two pictures are compared
// pixel for pixel before timing. Each frame is timed until its pixels are done.
// Last line: share=N% ratio=N renderer=NAME
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/HeadlessFrame.h"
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

constexpr float kScale = 2;  // pixels per design unit
constexpr int kSprites = 60, kRotated = 10, kLabels = 20, kPanels = 3;
constexpr int kRounds = 12, kFramesPerRound = 12;
constexpr double kMaxDifferingShare = 0.001;  // of the pixels, between the two pictures

// Writes down every copy the SDL renderer would make of one engine frame, with the texture
// state it draws it in. Fills and sheared quads are counted as unsupported.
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
        std::vector<SDLDrawing> drawings;
        if (!target_.describeQuad(quad, world, modulate, blend, drawings)) return;  // draws nothing
        for (SDLDrawing& copy : drawings) {
            if (copy.kind != SDLDrawing::Kind::Copy) {
                ++unsupported_;
                continue;
            }
            copies_.push_back(std::move(copy));
        }
    }
    const std::vector<SDLDrawing>& copies() const { return copies_; }
    int unsupported() const { return unsupported_; }

private:
    SDLRenderer& target_;
    std::vector<SDLDrawing> copies_;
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

int main() {
    auto renderer = HeadlessFrame::startRenderer("bench_engine_draw");
    if (!renderer) return 1;
    FileUtils* files = FileUtils::getInstance();
    files->setAssetRoot(ZEL_ASSET_ROOT);
    files->setSearchResolutionsOrder({"HD", "particle"});
    Director* director = Director::getInstance();
    director->setFrameSize(HeadlessFrame::kWidth, HeadlessFrame::kHeight);
    director->setDesignResolutionSize(320, 568);
    director->setContentScaleFactor(kScale);
    if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist")) {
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
    const std::vector<SDLDrawing>& plain = recorder.copies();
    if (recorder.unsupported() > 0) {
        std::fprintf(stderr, "bench_engine_draw: %d drawing operations the plain loop cannot copy\n",
                     recorder.unsupported());
        return 1;
    }

    auto engineFrame = [&] { director->drawScene(); };
    auto plainFrame = [&] {
        SDL_SetRenderTarget(sdl, renderer->getFrameTarget());
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const SDLDrawing& p : plain) {
            SDL_SetTextureBlendMode(p.texture, p.blend);
            SDL_SetTextureColorMod(p.texture, p.color.r, p.color.g, p.color.b);
            SDL_SetTextureAlphaMod(p.texture, p.color.a);
            if (p.angle != 0 || p.flip != SDL_FLIP_NONE) {
                const SDL_FPoint pivot{p.destination.w / 2, p.destination.h / 2};
                SDL_RenderCopyExF(sdl, p.texture, &p.source, &p.destination, p.angle, &pivot, p.flip);
            } else {
                SDL_RenderCopyF(sdl, p.texture, &p.source, &p.destination);
            }
        }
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

    double engineMs = 0, plainMs = 0;
    engineFrame();
    plainFrame();
    for (int round = 0; round < kRounds; ++round) {
        for (int f = 0; f < kFramesPerRound; ++f) engineMs += HeadlessFrame::timed(*renderer, engineFrame);
        for (int f = 0; f < kFramesPerRound; ++f) plainMs += HeadlessFrame::timed(*renderer, plainFrame);
    }
    const int frames = kRounds * kFramesPerRound;
    engineMs /= frames;
    plainMs /= frames;
    std::printf("engine frame: %.3f ms (%d draw calls)\n", engineMs, renderer->getDrawCallCount());
    std::printf("plain SDL frame: %.3f ms (%zu copies)\n", plainMs, plain.size());
    director->reset();
    director->setRenderer(nullptr);
    AutoreleasePool::getInstance().drain();
    const std::string drew = renderer->getName();
    renderer.reset();
    std::printf("share=%.1f%% ratio=%.2f renderer=%s\n", 100.0 * engineMs / HeadlessFrame::kBudgetMs,
                engineMs / plainMs, drew.c_str());
    return 0;
}
