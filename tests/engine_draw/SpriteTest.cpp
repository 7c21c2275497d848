// Textures, caches, frames and sprites.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "tests/engine_draw/DrawFixture.h"

using namespace engine;

namespace draw_test {
namespace {

// Sprites, frames and textures reach each other through two singleton caches, so the fixture
// empties both after each test. Otherwise a sheet or picture loaded by one test would still be
// found by the next. Several tests check drawn pixels; a scene position is in design units and
// covers two frame pixels per unit, so (32, 32) is looked up at pixel (64, 64).
class SpriteTest : public DrawTest {
protected:
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        DrawTest::TearDown();
    }
};

TEST_F(SpriteTest, APreloadedPictureJoinsTheCacheOnALaterFrame) {
    runScene({0, 0, 0, 255});
    TextureCache* cache = TextureCache::getInstance();
    cache->preloadImage("demo_background.png");
    cache->preloadImage("demo_background.png");  // once on its way, nothing more
    EXPECT_TRUE(cache->isPreloading("demo_background.png"));
    // Nothing enters the cache from the preload call itself; the picture joins while a later frame
    // runs.
    EXPECT_EQ(cache->getTextureForKey("demo_background.png"), nullptr);
    // The limit of 500 rounds keeps a decode that never arrives from hanging the test. The delay
    // gives the decode real time between frames.
    for (int i = 0; i < 500 && cache->isPreloading("demo_background.png"); ++i) {
        harness_->frames(1);
        SDL_Delay(1);
    }
    Texture* texture = cache->getTextureForKey("demo_background.png");
    ASSERT_NE(texture, nullptr);
    // The same pointer shows that the preloaded texture is used and the file is not decoded a
    // second time.
    EXPECT_EQ(cache->addImage("demo_background.png"), texture);

    // Wanted before the decode is done: the same decode is waited for.
    cache->preloadImage("demo_popup.png");
    // No frame runs between the two calls, so addImage() has to finish the job itself and also
    // clear the preloading mark.
    Texture* popup = cache->addImage("demo_popup.png");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(cache->isPreloading("demo_popup.png"));
    EXPECT_EQ(popup->getPixelsWide(), 120);
    cache->preloadImage("no_such_picture.png");
    // A file that does not exist must not stay marked as preloading, or a loop like the one above
    // would wait for it in vain.
    EXPECT_FALSE(cache->isPreloading("no_such_picture.png"));
}

TEST_F(SpriteTest, EmptyingTheTextureCacheLeavesLiveTexturesAlone) {
    Scene* scene = runScene({0, 0, 0, 255});
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist"));
    Sprite* popup = Sprite::create("demo_popup.png");
    ASSERT_NE(popup, nullptr);
    popup->setPosition(32, 32);
    scene->addChild(popup);
    // The reference keeps the old texture's memory from being reused. Without it, the later check
    // that a fresh decode gives a different pointer could fail by chance.
    RefPtr<Texture> before = popup->getTexture();
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("demo_coin.png");
    ASSERT_NE(frame, nullptr);

    TextureCache::getInstance()->removeAllTextures();
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
    harness_->frames(2);  // pool drained: only the sprite and the frame hold references now
    EXPECT_EQ(popup->getTexture(), before.get());
    EXPECT_EQ(before->getPixelsWide(), 120);
    drawFrame();
    EXPECT_GT(pixel(64, 64).r, 200);  // still draws
    // The frame cache still knows the coin, because its frames hold on to their sheet's texture
    // after the texture cache has let go of it.
    Sprite* coin = Sprite::createWithSpriteFrameName("demo_coin.png");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getTexture()->getPixelsWide(), frame->getTexture()->getPixelsWide());

    // A later get decodes afresh; removing one key leaves the others.
    Texture* again = TextureCache::getInstance()->addImage("demo_popup.png");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, before.get());
    TextureCache::getInstance()->addImage("demo_button.png");
    TextureCache::getInstance()->removeTextureForKey("demo_popup.png");
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("demo_popup.png"), nullptr);
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("demo_button.png"), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->addImage("no_such_image.png"), nullptr);
}

TEST_F(SpriteTest, TexturesAndSpritesUseTheScaleTheTextureWasGiven) {
    // The global factor is set to 1 so that it differs from the 2 given to the texture. 40 x 20
    // pixels must then measure 20 x 10 units, and sprites and frames made from the texture must
    // agree.
    Director::getInstance()->setContentScaleFactor(1);
    Texture* hd = Texture::createFilled(40, 20, {255, 255, 255, 255}, 2);
    ASSERT_NE(hd, nullptr);
    EXPECT_EQ(hd->getContentSize(), Size(20, 10));
    Sprite* sprite = Sprite::createWithTexture(hd);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    EXPECT_EQ(SpriteFrame::create(hd)->getOriginalSize(), Size(20, 10));

    // A picture loaded through the cache takes the factor set here: 120 pixels wide becomes 60
    // units.
    Director::getInstance()->setContentScaleFactor(2);  // handed to the texture cache
    Texture* popup = TextureCache::getInstance()->addImage("demo_popup.png");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getContentScale(), 2);
    EXPECT_EQ(popup->getContentSize().width, popup->getPixelsWide() / 2.0f);
}

// One see-through row splits the picture in two and the longer part wins. With row 3 the parts are
// rows 0 to 2 (3 rows) and 4 to 9 (6 rows), giving first 4 and count 6; with row 6 the upper part
// wins with 6 rows against 3.
TEST_F(SpriteTest, ATexturesOpaqueRowsAreItsLongestRunOfWholeOpaqueRows) {
    struct Case {
        int seeThroughRow;  // -1: none
        int first, count;
    };
    for (const Case& c : {Case{-1, 0, 10}, Case{0, 1, 9}, Case{3, 4, 6}, Case{6, 0, 6}, Case{9, 0, 9}}) {
        RefPtr<Texture> texture = Texture::createFilled(4, 10, {9, 9, 9, 255});
        if (c.seeThroughRow >= 0) {
            SDL_Surface* s = texture->getSurface();
            // Sets the alpha byte of the third pixel in the row. A single pixel at 254 instead of
            // 255 is enough to make the whole row count as not opaque.
            static_cast<uint8_t*>(s->pixels)[c.seeThroughRow * s->pitch + 2 * 4 + 3] = 254;
            texture->markPixelsChanged();
        }
        EXPECT_EQ(texture->isOpaque(), c.seeThroughRow < 0) << c.seeThroughRow;
        EXPECT_EQ(texture->getOpaqueRows().first, c.first) << c.seeThroughRow;
        EXPECT_EQ(texture->getOpaqueRows().count, c.count) << c.seeThroughRow;
    }
    RefPtr<Texture> clear = Texture::createFilled(4, 4, {0, 0, 0, 0});
    // Without any opaque row only the count has a meaning, so first is not checked.
    EXPECT_EQ(clear->getOpaqueRows().count, 0);
}

TEST_F(SpriteTest, AnAreasCoverageIsOpaqueClearOrPartialAndFollowsThePixels) {
    // 8 x 8: the left half opaque, the right half clear.
    RefPtr<Texture> texture = Texture::createFilled(8, 8, {0, 0, 0, 0});
    SDL_Surface* s = texture->getSurface();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) static_cast<uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3] = 255;
    texture->markPixelsChanged();
    using C = Texture::Coverage;
    struct Case {
        int x, y, w, h;
        C coverage;
    };
    // Areas are cut to the picture before they are judged. (-5, -5, 9, 13) comes down to columns 0
    // to 3 and rows 0 to 7, all opaque; (6, 6, 10, 10) comes down to the clear corner. (3, 2, 2,
    // 2) straddles the border between the halves. (9, 0, 2, 2) misses the picture altogether and
    // gets Partial, the answer that promises nothing.
    for (const Case& c : {Case{0, 0, 4, 8, C::Opaque}, Case{4, 0, 4, 8, C::Clear},
                          Case{3, 2, 2, 2, C::Partial}, Case{-5, -5, 9, 13, C::Opaque},
                          Case{6, 6, 10, 10, C::Clear}, Case{9, 0, 2, 2, C::Partial}}) {
        EXPECT_EQ(texture->getCoverage(c.x, c.y, c.w, c.h), c.coverage) << c.x << "," << c.y;
        // The second call with the same area has to give the same answer when it comes from
        // memory.
        EXPECT_EQ(texture->getCoverage(c.x, c.y, c.w, c.h), c.coverage) << "remembered";
    }
    static_cast<uint8_t*>(s->pixels)[1 * s->pitch + 1 * 4 + 3] = 128;
    // Coverage answers are remembered, so code that writes into the surface has to call this. The
    // opaque half was asked about above and would otherwise still be called Opaque, although pixel
    // (1, 1) is now half clear.
    texture->markPixelsChanged();
    EXPECT_EQ(texture->getCoverage(0, 0, 4, 8), C::Partial);
    texture->setRenderTarget(true);
    // This half was not touched and was Clear a moment ago; being a render target alone is enough
    // to make the answer Partial.
    EXPECT_EQ(texture->getCoverage(4, 0, 4, 8), C::Partial);  // drawn into: unknown
}

TEST_F(SpriteTest, FrameCacheAddsAndRemovesASheetsFrames) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    EXPECT_FALSE(frames->addSpriteFramesWithFile("no_such_sheet.plist"));
    // A sheet that failed to load leaves no frames behind, so a sprite cannot be made from one of
    // its names.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("demo_card.png"), nullptr);

    ASSERT_TRUE(frames->addSpriteFramesWithFile("demo_sheet.plist"));
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("demo_sheet.plist"));
    SpriteFrame* card = frames->getSpriteFrameByName("demo_card.png");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getRectInPixels().size, Size(96, 128));
    // 96 x 128 pixels divided by 2.
    EXPECT_EQ(card->getOriginalSize(), Size(48, 64));  // design units at scale 2
    Sprite* sprite = Sprite::createWithSpriteFrameName("demo_card.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(48, 64));

    // Uses the sheet's texture but is added by name, so it does not belong to the file and has to
    // survive the removal on the next line.
    frames->addSpriteFrame(SpriteFrame::create(card->getTexture()), "whole_sheet");
    frames->removeSpriteFramesFromFile("demo_sheet.plist");
    EXPECT_EQ(frames->getSpriteFrameByName("demo_card.png"), nullptr);
    EXPECT_EQ(frames->getSpriteFrameByName("demo_coin.png"), nullptr);
    EXPECT_NE(frames->getSpriteFrameByName("whole_sheet"), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(48, 64));  // live sprites keep their frame
}

// A sheet of one 4 x 6 frame named "upright.png" with the given width text, in the temp dir.
std::string writeSheet(const std::string& dir, const std::string& name, const std::string& width) {
    const std::string path = dir + name;
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
    // that returns a string.
    EXPECT_TRUE(FileUtils::getInstance()->writeStringToFile(
        "<plist><dict><key>texture</key><string>t.png</string><key>frames</key><dict>"
        "<key>upright.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
        "<key>w</key>" + width + "<key>h</key><integer>6</integer></dict>"
        "<key>other.png</key><dict><key>w</key><integer>2</integer><key>h</key><integer>2</integer></dict>"
        "</dict></dict></plist>",
        path));
    return path;
}

// Each name belongs to whoever added it last, and removing a sheet takes away only the names it
// still holds. The sheets give upright.png different widths, 4 and 3, so the width shows whose
// frame is in the cache.
TEST_F(SpriteTest, RemovingASheetLeavesFramesThatAnotherSheetTookOver) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    Texture* texture = Texture::createFilled(8, 8, {255, 255, 255, 255});
    const std::string first = writeSheet(harness_->writableDir(), "first.plist", "<integer>4</integer>");
    const std::string second = writeSheet(harness_->writableDir(), "second.plist", "<integer>3</integer>");
    ASSERT_TRUE(frames->addSpriteFramesWithFile(first, texture));
    ASSERT_TRUE(frames->addSpriteFramesWithFile(second, texture));  // takes both names over
    frames->addSpriteFrame(SpriteFrame::create(texture), "other.png");  // and this one again
    // The first sheet holds neither name any more: upright.png went to the second sheet, and
    // other.png to the frame added by name.
    frames->removeSpriteFramesFromFile(first);
    ASSERT_NE(frames->getSpriteFrameByName("upright.png"), nullptr);
    EXPECT_EQ(frames->getSpriteFrameByName("upright.png")->getRectInPixels().size.width, 3);
    ASSERT_NE(frames->getSpriteFrameByName("other.png"), nullptr);
    frames->removeSpriteFramesFromFile(second);
    EXPECT_EQ(frames->getSpriteFrameByName("upright.png"), nullptr);
    EXPECT_NE(frames->getSpriteFrameByName("other.png"), nullptr) << "added by name, not by the sheet";
}

// The sheets give upright.png the widths 4, 3 and 2 in load order, so the width names the holder.
// Removing the third falls back to the second (3). Loading the first again makes it the latest
// (4), and taking out the second then changes nothing. Adding and removing the second once more
// returns the name to the first, and only removing that one ends it.
TEST_F(SpriteTest, RemovingASheetGivesASharedNameBackToTheLatestSheetStillHoldingIt) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    Texture* texture = Texture::createFilled(8, 8, {255, 255, 255, 255});
    const std::string dir = harness_->writableDir();
    const std::string first = writeSheet(dir, "first.plist", "<integer>4</integer>");
    const std::string second = writeSheet(dir, "second.plist", "<integer>3</integer>");
    const std::string third = writeSheet(dir, "third.plist", "<integer>2</integer>");
    for (const std::string& sheet : {first, second, third})
        ASSERT_TRUE(frames->addSpriteFramesWithFile(sheet, texture));
    // Looks the frame up afresh on each call, since a pointer kept from before may belong to a
    // sheet that was removed. 0 stands for no such name, a width none of the sheets uses.
    auto width = [frames] {
        SpriteFrame* frame = frames->getSpriteFrameByName("upright.png");
        return frame ? frame->getRectInPixels().size.width : 0.0f;
    };
    frames->removeSpriteFramesFromFile(third);
    EXPECT_EQ(width(), 3);
    ASSERT_TRUE(frames->addSpriteFramesWithFile(first, texture));  // loaded again: the latest
    frames->removeSpriteFramesFromFile(second);  // no longer the name's holder
    EXPECT_EQ(width(), 4);
    ASSERT_TRUE(frames->addSpriteFramesWithFile(second, texture));
    frames->removeSpriteFramesFromFile(second);
    EXPECT_EQ(width(), 4);
    frames->removeSpriteFramesFromFile(first);
    EXPECT_EQ(frames->getSpriteFrameByName("upright.png"), nullptr);
}

TEST_F(SpriteTest, SheetWithANonFiniteNumberIsRefusedWhole) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    Texture* texture = Texture::createFilled(8, 8, {255, 255, 255, 255});
    const std::string good = writeSheet(harness_->writableDir(), "good.plist", "<integer>4</integer>");
    ASSERT_TRUE(frames->addSpriteFramesWithFile(good, texture));
    // Not-a-number as a real and as text, infinity as text, and a number that is finite as a
    // double but too large for a float.
    for (const char* width : {"<real>nan</real>", "<string>nan</string>", "<string>inf</string>", "<real>1e300</real>"}) {
        const std::string bad = writeSheet(harness_->writableDir(), "bad.plist", width);
        // The other frame in the file, other.png, has sound numbers, yet the sheet as a whole is
        // turned down and does not count as loaded.
        EXPECT_FALSE(frames->addSpriteFramesWithFile(bad, texture)) << width;
        EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded(bad)) << width;
        // A failed reload of a loaded sheet keeps what it had.
        writeSheet(harness_->writableDir(), "good.plist", width);
        EXPECT_FALSE(frames->addSpriteFramesWithFile(good, texture)) << width;
        ASSERT_NE(frames->getSpriteFrameByName("upright.png"), nullptr) << width;
        // The width is still the 4 of the first load: a reload has to be checked completely before
        // any of the old frames is replaced.
        EXPECT_EQ(frames->getSpriteFrameByName("upright.png")->getRectInPixels().size.width, 4) << width;
        // Puts the valid text back, so each round starts from the same file.
        writeSheet(harness_->writableDir(), "good.plist", "<integer>4</integer>");
    }
}

// A sheet whose second frame holds the first's picture turned clockwise draws the same.
TEST_F(SpriteTest, RotatedFrameDrawsLikeTheUprightOne) {
    constexpr int kW = 4, kH = 6;
    // The surface is 10 x 6 pixels: the upright picture takes columns 0 to 3 in full height, and
    // the turned one, 6 wide and 4 high, takes columns 4 to 9 in the top four rows.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW + kH, kH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    // (x, y) is the place in the sheet and (u, v) the point of the picture shown there. Red
    // depends on the column and green on the row, with no wrap (at most 140 and 210), so each
    // point of the picture has a colour of its own and a wrong turn or mirroring shows up.
    auto put = [s](int x, int y, int u, int v) {
        auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        p[0] = uint8_t(40 * u + 20);
        p[1] = uint8_t(40 * v + 10);
        p[2] = uint8_t((u * 7 + v * 13) % 256);
        p[3] = 255;
    };
    for (int v = 0; v < kH; ++v)
        for (int u = 0; u < kW; ++u) {
            put(u, v, u, v);                 // upright at (0, 0)
            // A clockwise turn sends the top left point to the top right: (0, 0) lands at (9, 0),
            // and the bottom left point (0, 5) lands at (4, 0).
            put(kW + (kH - 1 - v), u, u, v);  // turned clockwise at (4, 0)
        }
    Texture* texture = Texture::createWithSurface(s, kContentScale);
    ASSERT_NE(texture, nullptr);
    const std::string plist = std::string(ZEL_SOURCE_DIR) + "/tests/engine_draw/fixtures/rotated_sheet.plist";
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, texture));
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("empty.png"), nullptr);

    Scene* scene = runScene({0, 0, 0, 255});
    Sprite* upright = Sprite::createWithSpriteFrameName("upright.png");
    Sprite* turned = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_TRUE(upright && turned);
    EXPECT_EQ(turned->getContentSize(), upright->getContentSize());
    // At scale 2 the sprite measures 2 x 3 units. Centred at (10, 10.5) it covers x from 9 to 11
    // and y from 9 to 12, so its edges fall on whole pixels: columns 18 to 21 and rows 104 to 109
    // of the frame. The turned one stands 10 units, that is 20 pixels, further right.
    upright->setPosition(10, 10.5f);
    turned->setPosition(20, 10.5f);
    scene->addChild(upright);
    scene->addChild(turned);
    drawFrame();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Color4B a = pixel(18 + x, 104 + y);
            // Red is checked against the formula first. Comparing the two sprites alone would also
            // pass if both were drawn wrong in the same way.
            EXPECT_EQ(a.r, uint8_t(40 * x + 20)) << x << "," << y;
            EXPECT_EQ(pixel(38 + x, 104 + y), a) << x << "," << y;
        }
}

TEST_F(SpriteTest, SettingAFrameKeepsPositionActionsAndChildren) {
    Scene* scene = runScene();
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist"));
    Sprite* sprite = Sprite::createWithSpriteFrameName("demo_coin.png");
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    sprite->setPosition(12, 34);
    // A child with tag 7, to be found again after the frame has changed.
    sprite->addChild(Node::create(), 0, 7);
    sprite->runAction(MoveBy::create(1.0f, {10, 0}));

    ASSERT_TRUE(sprite->setSpriteFrame("demo_card.png"));
    // An unknown name is refused and leaves the card showing, as the size on the next line
    // confirms.
    EXPECT_FALSE(sprite->setSpriteFrame("no_such_frame.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(48, 64));
    EXPECT_EQ(sprite->getPosition(), Vec2(12, 34));
    EXPECT_NE(sprite->getChildByTag(7), nullptr);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    harness_->advance(1.0f);
    // The move started before the frame change and still runs to its end: 12 + 10 = 22.
    EXPECT_NEAR(sprite->getPositionX(), 22, 1e-3);

    // Replacing texture and rect the way the game does from a cached frame.
    SpriteFrame* chip = SpriteFrameCache::getInstance()->getSpriteFrameByName("demo_chip_red.png");
    sprite->setTexture(chip->getTexture());
    sprite->setTextureRect(chip->getRect());
    // The frame object itself was never set on the sprite; having the same texture and rect is
    // enough for it to count as displayed.
    EXPECT_TRUE(sprite->isFrameDisplayed(chip));
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
}

TEST_F(SpriteTest, EmptySpriteDrawsItsRectInItsColour) {
    Scene* scene = runScene({0, 0, 0, 255});
    Sprite* square = Sprite::create();
    square->setTextureRect({0, 0, 30, 30});
    square->setColor({255, 0, 0});
    square->setPosition(32, 32);
    scene->addChild(square);
    EXPECT_EQ(square->getContentSize(), Size(30, 30));
    drawFrame();
    EXPECT_EQ(pixel(64, 64), Color4B(255, 0, 0, 255));
    // The square reaches 15 units, or 30 pixels, to each side of its centre. 29 pixels to the left
    // is still red, 31 is already background.
    EXPECT_EQ(pixel(64 - 29, 64), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixel(64 - 31, 64), Color4B(0, 0, 0, 255));
}

TEST_F(SpriteTest, PaintedRectIsThePartThatIsNotClearAndFollowsTheFlip) {
    // 20 x 10 pixels at scale 2: only the left quarter, rows 2 to 5 from the top, painted.
    Texture* texture = Texture::createFilled(20, 10, {0, 0, 0, 0}, 2);
    ASSERT_NE(texture, nullptr);
    SDL_Surface* surface = texture->getSurface();
    const SDL_Rect painted{0, 2, 5, 4};
    SDL_FillRect(surface, &painted, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    texture->markPixelsChanged();
    Sprite* sprite = Sprite::createWithTexture(texture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(10, 5));
    EXPECT_EQ(sprite->getPaintedRect(), Rect(0, 2, 2.5f, 2));  // y up: 2 from the bottom
    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    EXPECT_EQ(sprite->getPaintedRect(), Rect(7.5f, 1, 2.5f, 2));

    Sprite* clear = Sprite::createWithTexture(Texture::createFilled(8, 8, {0, 0, 0, 0}, 2));
    // A picture with nothing painted gives an empty rect, so only the size is checked.
    EXPECT_EQ(clear->getPaintedRect().size, Size(0, 0));
    // A sprite without a texture has no pixels to look at; it is filled with its colour, so its
    // whole rect counts as painted.
    Sprite* filled = Sprite::create();
    filled->setTextureRect({0, 0, 30, 12});
    EXPECT_EQ(filled->getPaintedRect(), Rect(0, 0, 30, 12));
}

TEST_F(SpriteTest, AnimateStepsFramesAndRestoresTheOriginal) {
    Scene* scene = runScene();
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist"));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    Sprite* sprite = Sprite::createWithSpriteFrameName("demo_coin.png");
    scene->addChild(sprite);
    // Two frames of 0.5 s played twice make the 2.0 s checked below. The looks at the sprite fall
    // at 0.25 s (red), 0.75 s (blue), 1.25 s (red again) and 2.25 s, away from the moments when
    // the frame changes.
    Animation* animation = Animation::createWithSpriteFrames(
        {cache->getSpriteFrameByName("demo_chip_red.png"), cache->getSpriteFrameByName("demo_chip_blue.png")}, 0.5f,
        2);
    animation->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(animation);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 2.0f);
    // An animation without frames has nothing to show, and create() answers with null.
    EXPECT_EQ(Animate::create(Animation::create()), nullptr);
    sprite->runAction(animate);
    harness_->advance(0.25f);
    EXPECT_TRUE(sprite->isFrameDisplayed(cache->getSpriteFrameByName("demo_chip_red.png")));
    harness_->advance(0.5f);
    EXPECT_TRUE(sprite->isFrameDisplayed(cache->getSpriteFrameByName("demo_chip_blue.png")));
    harness_->advance(0.5f);  // second loop
    EXPECT_TRUE(sprite->isFrameDisplayed(cache->getSpriteFrameByName("demo_chip_red.png")));
    harness_->advance(1.0f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    // With the action over, the sprite shows the coin it had before the animation and not the last
    // chip.
    EXPECT_TRUE(sprite->isFrameDisplayed(cache->getSpriteFrameByName("demo_coin.png")));
}

// A sprite freed mid-animation: the restore step must not run on the half-destroyed sprite
// (the sanitizer build reports a call through the wrong type), and nothing is left running.
TEST_F(SpriteTest, SpriteFreedMidAnimationIsNotTouchedByTheRestoreStep) {
    Scene* scene = runScene();
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist"));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    Sprite* sprite = Sprite::createWithSpriteFrameName("demo_coin.png");
    scene->addChild(sprite);
    Animation* animation = Animation::createWithSpriteFrames(
        {cache->getSpriteFrameByName("demo_chip_red.png"), cache->getSpriteFrameByName("demo_chip_blue.png")}, 0.5f,
        0);
    // Restoring is what would reach for the sprite when its animation is ended, so it has to be
    // switched on for this test to prove anything.
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(RepeatForever::create(Animate::create(animation)));
    harness_->advance(0.25f);
    // Watches the sprite without keeping it alive; a RefPtr here would prevent the very
    // destruction under test.
    WeakRef<Sprite> watched(sprite);
    // Passing false leaves the actions running when the children are removed, so ending the
    // animation is left to the sprite's own destruction.
    scene->removeAllChildrenWithCleanup(false);  // freed with its animation still registered
    // Runs time on, so an action left behind would take a step on the freed sprite.
    harness_->advance(0.1f);
    EXPECT_FALSE(watched);
}

}  // namespace
}  // namespace draw_test
