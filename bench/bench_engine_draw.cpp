// One frame of a representative scene drawn headless at 640 x 1136 (full-screen background,
// 60 sprites of which 10 rotated, 20 labels, 3 nine-slices, one particle system), as a share
// of the 16.7 ms frame budget, and the same textures drawn by plain SDL calls in a loop, as
// the ratio engine / plain. Last line: share=N% ratio=N
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/label/Label.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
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

struct Plain {
    SDL_Texture* texture;
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    SDL_BlendMode blend;
    SDL_Color mod;
};

SDL_FRect toPixels(float x, float y, float w, float h) {
    // Design rect (bottom-left origin) to a pixel rect (top-left origin).
    return {x * kScale, kHeight - (y + h) * kScale, w * kScale, h * kScale};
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
    std::vector<Plain> plain;
    Sprite* bg = Sprite::create("demo_background.png");
    bg->setPosition(160, 284);
    scene->addChild(bg);
    plain.push_back({renderer->textureFor(bg->getTexture()), {0, 0, kWidth, kHeight}, toPixels(0, 0, 320, 568), 0,
                     SDL_BLENDMODE_NONE, {255, 255, 255, 255}});
    const char* names[] = {"demo_coin.png", "demo_chip_red.png", "demo_chip_blue.png", "demo_card.png"};
    for (int i = 0; i < kSprites; ++i) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(names[i % 4]);
        Sprite* s = Sprite::createWithSpriteFrame(frame);
        const float x = 30 + float(i % 6) * 52, y = 40 + float(i / 6) * 50;
        const float angle = i < kRotated ? 15.0f + 7 * i : 0;
        s->setPosition(x, y);
        s->setRotation(angle);
        scene->addChild(s);
        const Rect r = frame->getRectInPixels();
        const Size size = frame->getOriginalSize();
        plain.push_back({renderer->textureFor(frame->getTexture()),
                         {int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height)},
                         toPixels(x - size.width / 2, y - size.height / 2, size.width, size.height), angle,
                         SDL_BLENDMODE_BLEND, {255, 255, 255, 255}});
    }
    std::vector<Label*> labels;
    for (int i = 0; i < kLabels; ++i) {
        Label* l = Label::createWithTTF("所持金 ￥" + std::to_string(1000 * (i + 1)), "fonts/DuvedaRazir.ttf", 14);
        l->setPosition(80 + float(i % 2) * 160, 560 - float(i / 2) * 24);
        scene->addChild(l);
        labels.push_back(l);
    }
    std::vector<NineSliceSprite*> panels;
    for (int i = 0; i < kPanels; ++i) {
        NineSliceSprite* p = NineSliceSprite::create("demo_popup.png");
        p->setPreferredSize({200, 60});
        p->setPosition(160, 120 + float(i) * 70);
        scene->addChild(p);
        panels.push_back(p);
    }
    ParticleSystem* sparks = ParticleSystem::create("demo_sparkle.plist");
    sparks->setPosition(160, 300);
    scene->addChild(sparks);
    director->runWithScene(scene);
    for (int i = 0; i < 90; ++i) director->mainLoop(1.0f / 60);  // particles in full flow

    // The plain loop draws the same textures: labels' rendered text, the panels' nine
    // patches, one quad per particle.
    for (Label* l : labels) {
        Texture* t = l->getTexture();
        const Vec2 p = l->getPosition();
        const Size s = l->getContentSize();
        plain.push_back({renderer->textureFor(t), {0, 0, t->getPixelsWide(), t->getPixelsHigh()},
                         toPixels(p.x - s.width / 2, p.y - s.height / 2, s.width, s.height), 0, SDL_BLENDMODE_BLEND,
                         {255, 255, 255, 255}});
    }
    for (NineSliceSprite* p : panels) {
        SDL_Texture* t = renderer->textureFor(p->getSpriteFrame()->getTexture());
        const float sx[4] = {0, 40, 80, 120}, dx[4] = {0, 20, 180, 200}, dy[4] = {0, 20, 40, 60};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                plain.push_back({t,
                                 {int(sx[col]), int(sx[row]), int(sx[col + 1] - sx[col]), int(sx[row + 1] - sx[row])},
                                 toPixels(60 + dx[col], p->getPositionY() - 30 + dy[row], dx[col + 1] - dx[col],
                                          dy[row + 1] - dy[row]),
                                 0, SDL_BLENDMODE_BLEND, {255, 255, 255, 255}});
    }
    SDL_Texture* spark = renderer->textureFor(sparks->getTexture());
    for (size_t i = 0; i < sparks->getParticleCount(); ++i)
        plain.push_back({spark, {0, 0, 32, 32}, toPixels(150 + float(i % 10) * 2, 300 + float(i) * 1.5f, 10, 10), 0,
                         SDL_BLENDMODE_ADD, {255, 200, 80, 200}});

    auto engineFrame = [&] { director->drawScene(); };
    auto plainFrame = [&] {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Plain& p : plain) {
            SDL_SetTextureBlendMode(p.texture, p.blend);
            SDL_SetTextureColorMod(p.texture, p.mod.r, p.mod.g, p.mod.b);
            SDL_SetTextureAlphaMod(p.texture, p.mod.a);
            if (p.angle != 0) {
                SDL_RenderCopyExF(sdl, p.texture, &p.src, &p.dst, p.angle, nullptr, SDL_FLIP_NONE);
            } else {
                SDL_RenderCopyF(sdl, p.texture, &p.src, &p.dst);
            }
        }
        SDL_RenderPresent(sdl);
    };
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
