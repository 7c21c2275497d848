// Saving pictures off the frame: complete files, completions on the main loop, the cost on
// the frame, a newer save of the same file, refused names, shutdown.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"
#include "tests/engine_draw/DrawFixture.h"

using namespace engine;

namespace draw_test {
namespace {

constexpr double kWaitSeconds = 10;  // wall clock, for the worker
// One frame at 60 Hz, about 16.7 ms.
constexpr double kFrameMs = 1000.0 / 60;

// What a completion callback delivered. The count tells a callback that never came (0) from one
// that reported failure (1, with saved false) and from one that came twice; the thread id shows
// where it ran.
struct Outcome {
    int calls = 0;
    bool saved = false;
    std::string path;
    std::thread::id thread;
};

// The tests start saves on a worker and learn the result through an Outcome. record() makes the
// callback that fills it, settle() runs frames until nothing is pending, and pixelOf() reads the
// written file back to check its content.
class ScreenCaptureTest : public DrawTest {
protected:
    // The callback holds a reference to out, so the Outcome has to stay in scope until the save
    // has been reported or dropped. In practice that means calling settle() or shutdown() before
    // it goes away.
    ScreenCapture::Callback record(Outcome& out) {
        return [&out](bool saved, const std::string& path) {
            ++out.calls;
            out.saved = saved;
            out.path = path;
            out.thread = std::this_thread::get_id();
        };
    }
    // Runs frames (with short sleeps) until every save has been reported.
    bool settle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWaitSeconds);
        while (ScreenCapture::getInstance()->getPendingCount() > 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // Completions are handed over on the main loop, so waiting without running frames
            // would never bring the count to zero. The sleep gives the worker real time, which the
            // virtual clock does not.
            harness_->frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // A full-screen render texture (640 x 1136 pixels) on the running scene, filled with a
    // busy pattern of a tint.
    RenderTexture* picture(uint8_t blue) {
        RenderTexture* rt = RenderTexture::create(320, 568);
        harness_->runningScene()->addChild(rt);
        SDL_Surface* s = rt->getTexture()->getSurface();
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                // Rows are reached through the pitch, which may be larger than 4 * w.
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                // The casts wrap modulo 256, and a test can repeat the sum for any pixel: at (10,
                // 20) red is 70 + 60 = 130 and green is (10 ^ 20) * 5 = 30 * 5 = 150. Blue is the
                // same everywhere and tells which picture a file came from.
                p[0] = uint8_t(x * 7 + y * 3);
                p[1] = uint8_t((x ^ y) * 5);
                p[2] = blue;
                p[3] = 255;
            }
        rt->getTexture()->markPixelsChanged();
        return rt;
    }
    // When the file cannot be loaded this gives a clear black and leaves width and height as they
    // were, so callers start them at 0. The point must lie inside the picture.
    static Color4B pixelOf(const std::string& path, int x, int y, int& width, int& height) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return {0, 0, 0, 0};
        // RGBA32 has its bytes in the order r, g, b, a on every platform, whatever format the file
        // was decoded to.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        width = s->w;
        height = s->h;
        const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        const Color4B c{p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(s);
        return c;
    }
    // Looks into subfolders too and gives bare file names, so a leftover temporary file anywhere
    // below the directory would add to the count.
    std::vector<std::string> writableFiles() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(harness_->writableDir()))
            if (e.is_regular_file()) names.push_back(e.path().filename().string());
        return names;
    }
};

TEST_F(ScreenCaptureTest, RenderTextureSavesACompleteFileOffTheFrameAndReportsOnTheMainLoop) {
    runScene();
    RenderTexture* rt = picture(200);
    ASSERT_NE(rt, nullptr);
    ASSERT_EQ(rt->getTexture()->getPixelsWide(), 640);

    auto started = std::chrono::steady_clock::now();
    // The blocking save does the whole job within the call and is the yardstick for the
    // asynchronous one.
    ASSERT_TRUE(rt->saveToFile("blocking.png"));
    const double blockingMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();

    // The cheapest of three calls (two warm-ups to files of their own), so a busy machine's
    // pre-emption does not count as cost.
    Outcome warmUps[2];
    Outcome out;
    double frameMs = 1e9;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const bool last = attempt == 2;
        Outcome& o = last ? out : warmUps[attempt];
        started = std::chrono::steady_clock::now();
        ASSERT_TRUE(rt->saveToFileAsync(last ? "share.png" : "warm" + std::to_string(attempt) + ".png", record(o)));
        // Only the call itself is timed, not the work that follows on the other thread.
        frameMs = std::min(frameMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        // Holds even if the worker is already done, because no frame has run since the call.
        EXPECT_EQ(o.calls, 0) << "reported on a later frame, not from the call";
    }
    EXPECT_LT(frameMs, kFrameMs) << "the frame only copies the pixels";
    // A bound relative to the blocking save holds on slow and fast machines alike.
    EXPECT_LT(frameMs, blockingMs / 4) << "async " << frameMs << " ms, blocking " << blockingMs << " ms";

    ASSERT_TRUE(settle());
    EXPECT_EQ(out.calls, 1);
    EXPECT_TRUE(out.saved);
    EXPECT_EQ(out.thread, std::this_thread::get_id());
    EXPECT_EQ(out.path, harness_->writableDir() + "share.png");
    int w = 0, h = 0;
    const Color4B c = pixelOf(out.path, 10, 20, w, h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 1136);
    EXPECT_EQ(c, Color4B(uint8_t(10 * 7 + 20 * 3), uint8_t((10 ^ 20) * 5), 200, 255));
    // The four are blocking.png, warm0.png, warm1.png and share.png.
    EXPECT_EQ(writableFiles().size(), 4u) << "no temporary file is left behind";
}

TEST_F(ScreenCaptureTest, NewerSaveOfTheSameFileReplacesAnUnfinishedOne) {
    runScene();
    RenderTexture* first = picture(10);
    RenderTexture* second = picture(250);
    Outcome a, b, other;
    ASSERT_TRUE(first->saveToFileAsync("share.png", record(a)));
    ASSERT_TRUE(first->saveToFileAsync("other.png", record(other)));
    // Asks for share.png again while the first save of it may still be waiting. Both callbacks
    // must report success, and the file must hold the second picture (blue 250, not 10);
    // other.png, queued in between, is not affected.
    ASSERT_TRUE(second->saveToFileAsync("share.png", record(b)));
    ASSERT_TRUE(settle());
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_TRUE(a.saved && b.saved && other.saved);
    int w = 0, h = 0;
    EXPECT_EQ(pixelOf(harness_->writableDir() + "share.png", 0, 0, w, h).b, 250);
    EXPECT_EQ(pixelOf(harness_->writableDir() + "other.png", 0, 0, w, h).b, 10);
}

TEST_F(ScreenCaptureTest, ScreenIsSavedFromTheLastFrame) {
    runScene({0, 0, 255, 255});
    // saveScreen() takes what the last frame drew, so a frame has to be drawn first. The name also
    // puts the file in a subfolder that the test does not create.
    drawFrame();
    Outcome out;
    ASSERT_TRUE(ScreenCapture::getInstance()->saveScreen("shots/screen.png", record(out)));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(out.saved);
    int w = 0, h = 0;
    EXPECT_EQ(pixelOf(out.path, 64, 64, w, h), Color4B(0, 0, 255, 255));
    EXPECT_EQ(w, kFramePixels);
}

TEST_F(ScreenCaptureTest, NamesOutsideTheWritableDirectoryAreRefusedAndStillReported) {
    runScene();
    RenderTexture* rt = picture(0);
    const std::string outside = harness_->writableDir() + "../zelvorin-capture-outside.png";
    // In order: no name, a climb out of the directory, a climb hidden behind a subfolder, a full
    // path that begins with the writable directory but leads out of it, and a folder without a
    // file name.
    for (const std::string& name : {std::string(""), std::string("../zelvorin-capture-outside.png"),
                                   std::string("a/../../x.png"), outside, std::string("folder/")}) {
        Outcome out;
        EXPECT_FALSE(rt->saveToFileAsync(name, record(out))) << name;
        EXPECT_FALSE(rt->saveToFile(name)) << name;
        ASSERT_TRUE(settle());
        // The refusal is told twice, by the return value and by one callback with saved false. The
        // blocking save takes no callback, so it adds nothing to the count.
        EXPECT_EQ(out.calls, 1) << name;
        EXPECT_FALSE(out.saved) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_TRUE(writableFiles().empty());
}

TEST_F(ScreenCaptureTest, ShutdownFinishesTheWriteAndGoneOwnersHearNothing) {
    runScene();
    RenderTexture* rt = picture(1);
    Outcome kept, dropped;
    Node* owner = Node::create();
    owner->retain();
    // The third argument ties the callback to the node: once the owner is gone the save still
    // stops being pending, but the callback is not run.
    ASSERT_TRUE(rt->saveToFileAsync("owned.png", record(dropped), owner));
    owner->release();  // gone before the completion
    ASSERT_TRUE(settle());
    EXPECT_EQ(dropped.calls, 0);

    ASSERT_TRUE(rt->saveToFileAsync("late.png", record(kept)));
    // shutdown() returns only when the write is finished, which is why late.png can be read below
    // although settle() was not called.
    ScreenCapture::getInstance()->shutdown();
    EXPECT_EQ(ScreenCapture::getInstance()->getPendingCount(), 0u);
    // Gives a completion that was wrongly kept the chance to run before the count is checked.
    harness_->frames(2);
    EXPECT_EQ(kept.calls, 0) << "completions are dropped at shutdown";
    int w = 0, h = 0;
    EXPECT_EQ(pixelOf(harness_->writableDir() + "late.png", 0, 0, w, h).b, 1);
    EXPECT_EQ(w, 640);
}

}  // namespace
}  // namespace draw_test
