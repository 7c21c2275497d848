// Screenshots of the drawing paths against stored pictures.
#include <gtest/gtest.h>

#include "engine/label/Label.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "tests/engine_draw/DrawFixture.h"

using namespace engine;

namespace draw_test {
namespace {

constexpr const char* kFont = "fonts/DuvedaRazir.ttf";

class GoldenTest : public DrawTest {};

// The tint multiplies blue by 0, so the only blue left at opacity 200 is the background's share,
// 40 * 55 / 255, or about 9. The limit of 60 leaves room for that.
TEST_F(GoldenTest, TintedSprite) {
    Scene* scene = runScene();
    Sprite* sprite = Sprite::create("demo_popup.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setScale(0.8f);
    sprite->setColor({255, 120, 0});
    sprite->setOpacity(200);
    sprite->setPosition(32, 32);
    scene->addChild(sprite);
    drawFrame();
    const Color4B centre = pixel(64, 64);  // cream tinted orange: no blue left
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.b, 60);
    expectMatchesGolden("tinted_sprite");
}

TEST_F(GoldenTest, NineSliceAtNonNaturalSize) {
    Scene* scene = runScene();
    NineSliceSprite* panel = NineSliceSprite::create("demo_popup.png");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getCapInsets(), Rect(20, 20, 20, 20));  // middle third of 60 x 60
    panel->setPreferredSize({56, 22});
    panel->setPosition(32, 32);
    scene->addChild(panel);
    drawFrame();
    // The border keeps its thickness: the stretched middle is cream, the edge dark.
    EXPECT_GT(pixel(64, 64).b, 150);
    // The panel is 22 units high around y 32, so it covers pixel rows 42 to 85. Row 43 is the
    // second row of its edge, where the dark border must still be.
    EXPECT_LT(pixel(64, 43).r, 200);
    expectMatchesGolden("nine_slice_56x22");
}

// At size 10 five full-width characters fit in 58 units, so the 19 characters need at least three
// lines.
TEST_F(GoldenTest, WrappedJapaneseLabelWithOneRedLetter) {
    Scene* scene = runScene({250, 250, 250, 255});
    Label* label = Label::createWithTTF("借金は￥１０万円！ひらがなカタカナ¥Ⅱ", kFont, 10);
    ASSERT_NE(label, nullptr);
    label->setMaxLineWidth(58);
    label->setTextColor({0, 0, 0, 255});
    // Letters count from 0, so 3 is the first yen sign. Colouring its sprite must leave the other
    // letters black.
    Sprite* yen = label->getLetter(3);
    ASSERT_NE(yen, nullptr);
    yen->setColor({255, 0, 0});
    label->setPosition(32, 32);
    scene->addChild(label);
    EXPECT_GE(label->getStringNumLines(), 3);
    expectMatchesGolden("label_wrapped_red_letter");
}

// drawFrame does not move the clock, so the pixel check and the golden comparison, which draws
// again, both see the fade at 0.5 of its 1 second. The sum of 6 allows for a little rounding in
// each channel.
TEST_F(GoldenTest, FadeIsBlackAtItsMidpoint) {
    runScene({200, 0, 0, 255});
    Scene* next = Scene::create();
    next->addChild(ColorLayer::create({0, 0, 200, 255}));
    Director::getInstance()->replaceScene(FadeTransition::create(1.0f, next));
    harness_->advance(0.5f);
    drawFrame();
    const Color4B mid = pixel(64, 64);
    EXPECT_LE(mid.r + mid.g + mid.b, 6);
    expectMatchesGolden("fade_midpoint");
    harness_->advance(0.25f);  // halfway out of the black: the new scene shows through
    drawFrame();
    // At 0.75 seconds half of the new scene's blue 200 should show, about 100, and none of the old
    // scene's red.
    EXPECT_GT(pixel(64, 64).b, 60);
    EXPECT_LT(pixel(64, 64).r, 10);
}

// Paints a grey cover, rubs a strip out of its alpha in three passes, then checks the texture
// itself and the frame that shows it. The scene's green is what must appear through the strip.
TEST_F(GoldenTest, RenderTextureErasedByBrush) {
    Scene* scene = runScene({0, 160, 0, 255});
    RenderTexture* cover = RenderTexture::create(48, 48);
    ASSERT_NE(cover, nullptr);
    cover->setPosition(32, 32);
    scene->addChild(cover);
    Sprite* grey = Sprite::create();
    grey->setTextureRect({0, 0, 48, 48});
    grey->setColor({166, 166, 166});
    grey->setPosition(24, 24);
    // The cover starts as opaque black. The grey square, centred at (24, 24), then fills all 48 x
    // 48 units, so any black left would show that it missed.
    cover->clear(0, 0, 0, 1);
    cover->visitNode(grey);

    Sprite* brush = Sprite::create();
    brush->setTextureRect({0, 0, 12, 12});
    brush->setColor({255, 0, 0});
    brush->setBlendFunc(BlendFunc::ERASE);
    // The brush is 12 units wide and moves by 8, so the passes overlap: x 4 to 16, 12 to 24 and 20
    // to 32 join into one strip, with y from 24 to 36.
    for (float x : {10.0f, 18.0f, 26.0f}) {
        cover->begin();
        // With only alpha writable, the brush's red must never reach the texture. The check for
        // red 166 below depends on this.
        cover->setColorMask(false, false, false, true);
        brush->setPosition(x, 30);
        cover->visitNode(brush);
        cover->end();
    }
    // Under the brush the alpha is gone and the colour kept; elsewhere the cover is whole.
    const Color4B erased = cover->readPixel(2 * 18, 2 * (48 - 30));
    EXPECT_EQ(erased.a, 0);
    EXPECT_EQ(erased.r, 166);
    // Design x 40 is right of the strip, which ends at 32, and row 40 from the top is height 8,
    // below it.
    const Color4B kept = cover->readPixel(2 * 40, 2 * 40);
    EXPECT_EQ(kept, Color4B(166, 166, 166, 255));
    drawFrame();
    // The cover's corner lies at 32 - 24 = 8 units, pixel 16, so this is the frame's view of the
    // erased point read above.
    EXPECT_EQ(pixel(16 + 36, 16 + 36).g, 160);  // green through the hole (screen y down)
    expectMatchesGolden("render_texture_erased");
}

TEST_F(GoldenTest, SpriteTurnedSixtyDegreesAboutVerticalAxis) {
    Scene* scene = runScene();
    // The sheet has to be loaded first, since the next line looks the card up by its frame name.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist"));
    Sprite* card = Sprite::createWithSpriteFrameName("demo_card.png");
    ASSERT_NE(card, nullptr);
    card->setPosition(32, 32);
    card->setRotationY(60);
    scene->addChild(card);
    drawFrame();
    // 48 units wide, cos 60 = 0.5: 24 units = 48 pixels around the centre column 64.
    EXPECT_GT(pixel(64 - 20, 64).r, 200);
    EXPECT_GT(pixel(64 + 20, 64).r, 200);
    // The turned card spans columns 40 to 88. Columns 34 and 94 are outside it, but an unturned
    // card, spanning 16 to 112, would cover them, so these two checks prove the turn.
    EXPECT_LT(pixel(64 - 30, 64).r, 100);
    EXPECT_LT(pixel(64 + 30, 64).r, 100);
    expectMatchesGolden("sprite_rotation_y_60");
}

}  // namespace
}  // namespace draw_test
