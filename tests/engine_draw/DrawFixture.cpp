/*
 * Gives drawing tests a running director, an offscreen renderer and a comparison of frames with
 * stored pictures. SetUp builds the harness first and then lends it a plain pointer to the
 * renderer, so TearDown clears the director's renderer before destroying it. drawFrame fills
 * pixels_, which pixel and expectMatchesGolden read, so a test has to draw before it looks at a
 * pixel.
 */
#include "tests/engine_draw/DrawFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace draw_test {
namespace {

constexpr int kChannelTolerance = 24;        // a pixel differs when a channel is further off
constexpr double kMaxDifferingShare = 0.01;  // of all pixels
constexpr double kMaxMeanDifference = 1.5;   // mean absolute channel difference

// The function-local static runs the lambda on the first call only, so later tests in the process
// share one SDL. The driver preference has to come first, because SDL_Init is where SDL picks its
// video driver.
void startSdlOnce() {
    static bool started = [] {
        SDLRenderer::preferOffscreenVideoDriver();
        SDL_Init(SDL_INIT_VIDEO);
        IMG_Init(IMG_INIT_PNG);
        return true;
    }();
    (void)started;
}

}  // namespace

void DrawTest::SetUp() {
    startSdlOnce();
    testing_support::Harness::Options options;
    options.frameSize = {float(kFramePixels), float(kFramePixels)};
    options.designSize = {kDesignUnits, kDesignUnits};
    harness_ = std::make_unique<testing_support::Harness>(options);
    // One design unit is two pixels: 64 units fill the 128 pixel frame, and design point (32, 32)
    // is pixel (64, 64).
    Director::getInstance()->setContentScaleFactor(kContentScale);
    FileUtils::getInstance()->setSearchResolutionsOrder({"HD", "particle"});
    renderer_ = SDLRenderer::createOffscreen(kFramePixels, kFramePixels);
    ASSERT_NE(renderer_, nullptr);
    harness_->setRenderer(renderer_.get());
}

// The order matters: the director lets go of its scenes and the pool is drained while renderer_
// still exists. A test may already have reset renderer_ itself, and resetting it again does
// nothing.
void DrawTest::TearDown() {
    Director::getInstance()->reset();
    Director::getInstance()->setRenderer(nullptr);
    AutoreleasePool::getInstance().drain();
    renderer_.reset();
    harness_.reset();
}

Scene* DrawTest::runScene(Color4B background) {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(background));
    harness_->run(scene);
    return scene;
}

void DrawTest::drawFrame() {
    Director::getInstance()->drawScene();
    int w = 0, h = 0;
    ASSERT_TRUE(renderer_->readPixels(pixels_, w, h));
}

// Rows are packed with four bytes a pixel, top row first, so (64, 64) starts at byte (64 * 128 +
// 64) * 4 = 33024. Both coordinates must lie in 0 to 127; nothing here checks them.
Color4B DrawTest::pixel(int x, int y) {
    const size_t i = (size_t(y) * kFramePixels + size_t(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

// Draws its own frame, so changes made since the last drawFrame are in the comparison. Both limits
// must hold: of 16384 pixels at most 163 may differ, and the 65536 channel differences may add up
// to 98304 at most. The first catches a small area that is plainly wrong, the second a faint shift
// over the whole picture.
void DrawTest::expectMatchesGolden(const std::string& name) {
    drawFrame();
    const std::filesystem::path golden =
        std::filesystem::path(ZEL_SOURCE_DIR) / "tests/engine_draw/golden" / (name + ".png");
    const char* update = std::getenv("ZEL_UPDATE_GOLDEN");
    // Any value starting with 1 turns updating on. Nothing is compared then, so the test passes if
    // the file can be written.
    if (update && *update == '1') {
        ASSERT_TRUE(renderer_->saveFrame(golden.string()));
        return;
    }
    SDL_Surface* loaded = IMG_Load(golden.string().c_str());
    ASSERT_NE(loaded, nullptr) << "missing golden " << golden << " (run with ZEL_UPDATE_GOLDEN=1)";
    // RGBA32 means the byte order R, G, B, A on every platform, which lets channel c of both
    // pictures be compared directly.
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(expected, nullptr);
    ASSERT_EQ(expected->w, kFramePixels);
    ASSERT_EQ(expected->h, kFramePixels);
    size_t differing = 0;
    double total = 0;
    for (int y = 0; y < kFramePixels; ++y) {
        // SDL may pad its rows, so they are stepped by pitch, while pixels_ has no padding.
        const auto* row = static_cast<const uint8_t*>(expected->pixels) + y * expected->pitch;
        for (int x = 0; x < kFramePixels; ++x) {
            int worst = 0;
            for (int c = 0; c < 4; ++c) {
                const int d = std::abs(int(row[x * 4 + c]) - int(pixels_[(size_t(y) * kFramePixels + x) * 4 + c]));
                worst = std::max(worst, d);
                total += d;
            }
            // A channel exactly 24 off does not count here, but it has already gone into the
            // total.
            if (worst > kChannelTolerance) ++differing;
        }
    }
    SDL_FreeSurface(expected);
    const double pixelsInAll = double(kFramePixels) * kFramePixels;
    const bool ok = differing <= pixelsInAll * kMaxDifferingShare && total / (pixelsInAll * 4) <= kMaxMeanDifference;
    if (!ok) {
        const std::filesystem::path actual = std::filesystem::path(ZEL_BINARY_DIR) / "golden-actual";
        std::filesystem::create_directories(actual);
        renderer_->saveFrame((actual / (name + ".png")).string());
    }
    EXPECT_TRUE(ok) << name << ": " << differing << " pixels differ, mean difference "
                    << total / (pixelsInAll * 4) << "; actual frame in " << ZEL_BINARY_DIR << "/golden-actual";
}

}  // namespace draw_test
