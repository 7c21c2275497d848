// One scratch area of 100 x 60 points on its own: when the stroke box counts as fully
// scratched, how it grows over moves and touches, which touches it takes, and what the
// brush leaves in the cover (read back from the render texture).
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderTexture.h"
#include "engine/render/SDLRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "room/ScratchLayer.h"
#include "tests/scratchcard/ScratchFixture.h"

using namespace engine;

class ScratchAreaTest : public ScratchFixture {
protected:
    static constexpr Vec2 kCentre{160, 284};  // world, where the area stands

    void SetUp() override {
        ScratchFixture::SetUp();
        renderer_ = SDLRenderer::createOffscreen(640, 1136);
        ASSERT_NE(renderer_, nullptr);
        harness->setRenderer(renderer_.get());
        // The area takes its size from this frame: 100 x 60 points.
        Texture* picture = Texture::createFilled(200, 120, {40, 120, 200, 255}, 2);
        SpriteFrameCache::getInstance()->addSpriteFrame(
            SpriteFrame::create(picture, Rect(0, 0, 200, 120)), ScratchLayer::kSizeFrame);
        area_ = ScratchLayer::create();
        ASSERT_NE(area_, nullptr);
        area_->setBackgroundImage(ScratchLayer::kSizeFrame);
        area_->setPosition(kCentre);
        Scene* scene = Scene::create();
        scene->addChild(area_);
        harness->run(scene);
    }
    void TearDown() override {
        harness->setRenderer(nullptr);
        ScratchFixture::TearDown();
    }
    // A touch begun at the area's centre that moves through the world points and lifts.
    void stroke(std::initializer_list<Vec2> moves, Vec2 from = kCentre) {
        harness->touchDown(from);
        Vec2 last = from;
        for (Vec2 to : moves) harness->touchMove(last = to);
        harness->touchUp(last);
    }
    // Cover pixel at a point of the area (y up), in texture pixels.
    Color4B coverAt(Vec2 point) const {
        return area_->getCoverTexture()->readPixel(int(point.x * 2), int((60 - point.y) * 2));
    }

    std::unique_ptr<SDLRenderer> renderer_;
    ScratchLayer* area_ = nullptr;  // owned by the running scene
};

struct SpanCase {
    const char* label;
    float across;  // between the brush centres, points
    float upDown;
    bool full;
};

class ScratchSpanTest : public ScratchAreaTest, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(ScratchSpanTest, FullOnceTheBrushCentresSpanTheAreaTimesOnePointTwoLessTheBrush) {
    const SpanCase& c = GetParam();
    stroke(
        {kCentre - Vec2(c.across / 2, c.upDown / 2), kCentre + Vec2(c.across / 2, c.upDown / 2)});
    EXPECT_EQ(area_->getAllScratched(), c.full);
    EXPECT_EQ(area_->getStrokeBox().size, Size(c.across + 30, c.upDown + 30));
}

INSTANTIATE_TEST_SUITE_P(Spans, ScratchSpanTest,
                         ::testing::Values(SpanCase{"exactly", 90, 42, true},
                                           SpanCase{"pointShortAcross", 89, 42, false},
                                           SpanCase{"pointShortUpDown", 90, 41, false},
                                           SpanCase{"wider", 120, 60, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ScratchAreaTest, TheFirstMoveOnlySetsTheBoxToTheBrushSquare) {
    EXPECT_FALSE(area_->getScratched());
    stroke({kCentre + Vec2(300, 300)});
    EXPECT_TRUE(area_->getScratched());
    EXPECT_FALSE(area_->getAllScratched());
    EXPECT_EQ(area_->getStrokeBox(), Rect(50 + 300 - 15, 30 + 300 - 15, 30, 30));
}

TEST_F(ScratchAreaTest, TheBoxAddsUpOverSeveralTouches) {
    stroke({kCentre - Vec2(45, 0), kCentre + Vec2(45, 0)});
    EXPECT_FALSE(area_->getAllScratched());
    stroke({kCentre - Vec2(0, 21)});
    EXPECT_FALSE(area_->getAllScratched());
    stroke({kCentre + Vec2(0, 21)});
    EXPECT_TRUE(area_->getAllScratched());
    EXPECT_EQ(area_->getStrokeBox(), Rect(50 - 45 - 15, 30 - 21 - 15, 120, 72));
}

TEST_F(ScratchAreaTest, ATouchBegunOutsideTheMarkDoesNothingEvenAcrossIt) {
    stroke({kCentre, kCentre + Vec2(40, 20)}, kCentre - Vec2(55, 0));
    EXPECT_FALSE(area_->getScratched());
    harness->frames(2);
    EXPECT_EQ(coverAt({50, 30}), Color4B(166, 166, 166, 255));
}

TEST_F(ScratchAreaTest, ATouchBegunInsideKeepsErasingAndWideningWhenItLeaves) {
    stroke({kCentre + Vec2(10, 0), kCentre + Vec2(200, 150)});
    EXPECT_TRUE(area_->getScratched());
    EXPECT_EQ(area_->getStrokeBox().getMaxX(), 50 + 200 + 15);
    EXPECT_EQ(area_->getStrokeBox().getMaxY(), 30 + 150 + 15);
    EXPECT_TRUE(area_->getAllScratched());
}

TEST_F(ScratchAreaTest, TheBrushClearsOnlyTheAlphaUnderItself) {
    stroke({kCentre + Vec2(1, 0)});
    const Color4B erased = coverAt({51, 30});
    EXPECT_EQ(erased.a, 0);
    EXPECT_EQ(erased.r, 166);  // the colour stays: only alpha is written
    EXPECT_EQ(erased.g, 166);
    EXPECT_EQ(coverAt({51 + 17, 30}), Color4B(166, 166, 166, 255));
    EXPECT_EQ(coverAt({5, 5}), Color4B(166, 166, 166, 255));
    EXPECT_EQ(coverAt({95, 55}), Color4B(166, 166, 166, 255));
}

TEST_F(ScratchAreaTest, ADisabledAreaIgnoresTouchesAndKeepsItsCoverWhole) {
    area_->setDisableTouch();
    stroke({kCentre + Vec2(1, 0), kCentre + Vec2(30, 10)});
    harness->frames(2);
    EXPECT_FALSE(area_->getScratched());
    for (Vec2 p : {Vec2(50, 30), Vec2(80, 40), Vec2(5, 5)})
        EXPECT_EQ(coverAt(p), Color4B(166, 166, 166, 255));
}
