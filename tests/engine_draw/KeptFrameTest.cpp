// The headless renderer keeps a frame's drawings until its pixels are asked for: what a read
// shows is the frame as it was drawn, whatever changed in its textures since; render textures
// are read back when read; what an opaque drawing covers wholly is dropped, and nothing else;
// a picture opaque but for a few rows, or an opaque area scaled beside clear pixels, draws
// what blending would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/render/RenderTexture.h"
#include "engine/render/SDLRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "tests/engine_draw/DrawFixture.h"

using namespace engine;

namespace draw_test {
namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 200, 0, 255};

void fill(Texture* texture, Color4B color) {
    SDL_Surface* s = texture->getSurface();
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
    texture->markPixelsChanged();
}

// A sprite of a 64 x 64 pixel texture (32 design units) in the middle of the frame.
Sprite* addPicture(Scene* scene, Texture* texture) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(32, 32);
    scene->addChild(sprite);
    return sprite;
}

class KeptFrameTest : public DrawTest {
protected:
    // Reads the last frame drawn, drawing none.
    void readFrame() {
        int w = 0, h = 0;
        ASSERT_TRUE(renderer_->readPixels(pixels_, w, h));
    }
};

TEST_F(KeptFrameTest, AReadShowsTheFrameAsDrawnThoughItsTextureChangedSince) {
    Scene* scene = runScene({0, 0, 0, 255});
    Texture* picture = Texture::createFilled(64, 64, kRed, kContentScale);
    addPicture(scene, picture);
    Director::getInstance()->drawScene();
    fill(picture, kBlue);  // before anyone looked at the frame
    readFrame();
    EXPECT_EQ(pixel(64, 64), kRed);
    Director::getInstance()->drawScene();
    drawFrame();
    EXPECT_EQ(pixel(64, 64), kBlue);
}

TEST_F(KeptFrameTest, DrawingIntoARenderTextureTheFrameShowsLeavesTheFrameAsDrawn) {
    Scene* scene = runScene({0, 0, 0, 255});
    RenderTexture* canvas = RenderTexture::create(32, 32);
    ASSERT_NE(canvas, nullptr);
    canvas->setPosition(32, 32);
    scene->addChild(canvas);
    canvas->clear(0, 200 / 255.0f, 0, 1);
    Director::getInstance()->drawScene();
    canvas->beginWithClear(1, 0, 0, 1);
    canvas->end();
    EXPECT_EQ(canvas->readPixel(10, 10), kRed);  // read back on demand
    readFrame();
    EXPECT_EQ(pixel(64, 64), kGreen);
    Director::getInstance()->drawScene();
    drawFrame();
    EXPECT_EQ(pixel(64, 64), kRed);
}

TEST_F(KeptFrameTest, ARenderTexturesDrawingOutlivesTheRenderer) {
    runScene();
    RefPtr<Texture> kept;
    {
        RenderTexture* canvas = RenderTexture::create(16, 16);
        ASSERT_NE(canvas, nullptr);
        canvas->beginWithClear(0, 0, 1, 1);
        canvas->end();
        kept = canvas->getTexture();
    }
    Director::getInstance()->setRenderer(nullptr);
    renderer_.reset();
    EXPECT_EQ(kept->getPixel(3, 3), kBlue);
}

TEST_F(KeptFrameTest, AnOpaqueLayerHidesWhatItCoversAndLeavesWhatReachesOut) {
    Scene* scene = runScene({90, 90, 90, 255});
    auto square = [scene](Color4B color, Vec2 at, float turn) {  // 16 design units a side
        Sprite* s = Sprite::createWithTexture(Texture::createFilled(32, 32, color, kContentScale));
        s->setPosition(at);
        s->setRotation(turn);
        scene->addChild(s);
    };
    square(kRed, {12, 32}, 0);    // wholly under the layer
    square(kBlue, {30, 32}, 0);   // half out of it
    square(kBlue, {20, 12}, 45);  // upright it would fit under; turned, a corner reaches out
    scene->addChild(ColorLayer::create(kGreen, 28, 64));
    drawFrame();
    EXPECT_EQ(pixel(24, 64), kGreen);
    EXPECT_EQ(pixel(68, 64), kBlue);                 // design x 34, beyond the layer
    EXPECT_EQ(pixel(59, 2 * (64 - 12)), kBlue);      // the turned corner, design x 29.5
    EXPECT_EQ(pixel(48, 2 * (64 - 12)), kGreen);
    EXPECT_EQ(pixel(100, 100), Color4B(90, 90, 90, 255));
}

TEST_F(KeptFrameTest, APictureOpaqueButForItsEdgeRowsDrawsWhatBlendingWould) {
    constexpr Color4B kBackground{40, 80, 120, 255};
    Scene* scene = runScene(kBackground);
    // Opaque stripes, with half-transparent rows at the top and the bottom.
    Texture* picture = Texture::createFilled(64, 64, {0, 0, 0, 0}, kContentScale);
    SDL_Surface* s = picture->getSurface();
    for (int y = 0; y < 64; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < 64; ++x) {
            const bool edge = y < 3 || y >= 60;
            const uint8_t px[4] = {uint8_t(x * 4), uint8_t(y * 4), uint8_t((x + y) % 2 ? 250 : 10),
                                   uint8_t(edge ? 128 : 255)};
            std::copy(px, px + 4, row + x * 4);
        }
    }
    picture->markPixelsChanged();
    ASSERT_FALSE(picture->isOpaque());
    EXPECT_EQ(picture->getOpaqueRows().first, 3);
    EXPECT_EQ(picture->getOpaqueRows().count, 57);
    addPicture(scene, picture);
    drawFrame();
    constexpr int kTolerance = 2;  // rounding of the blend
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Color4B source = picture->getPixel(x, y), drawn = pixel(32 + x, 32 + y);
            const float a = source.a / 255.0f;
            const int expected[3] = {int(source.r * a + kBackground.r * (1 - a) + 0.5f),
                                     int(source.g * a + kBackground.g * (1 - a) + 0.5f),
                                     int(source.b * a + kBackground.b * (1 - a) + 0.5f)};
            ASSERT_NEAR(drawn.r, expected[0], kTolerance) << x << "," << y;
            ASSERT_NEAR(drawn.g, expected[1], kTolerance) << x << "," << y;
            ASSERT_NEAR(drawn.b, expected[2], kTolerance) << x << "," << y;
            ASSERT_NEAR(drawn.a, 255, kTolerance) << x << "," << y;
        }
    }
}

TEST_F(KeptFrameTest, AnOpaqueAreaScaledBesideClearPixelsDrawsWhatBlendingWould) {
    constexpr Color4B kWhite{255, 255, 255, 255};
    Scene* scene = runScene(kWhite);
    // White, opaque on the left half and clear on the right: filtering the left half at its
    // right edge reads clear texels, which only blending leaves opaque white.
    Texture* picture = Texture::createFilled(32, 32, {255, 255, 255, 0}, kContentScale);
    SDL_Surface* s = picture->getSurface();
    for (int y = 0; y < 32; ++y)
        std::fill_n(static_cast<uint32_t*>(static_cast<void*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)),
                    16, 0xffffffffu);
    picture->markPixelsChanged();
    Sprite* sprite = Sprite::createWithTexture(picture, Rect(0, 0, 8, 16));  // design units
    sprite->setScale(2.5f);
    sprite->setPosition(32, 32);
    scene->addChild(sprite);
    drawFrame();
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) ASSERT_EQ(pixel(x, y), kWhite) << x << "," << y;
}

}  // namespace
}  // namespace draw_test
