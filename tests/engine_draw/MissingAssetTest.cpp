// Every way of asking for an absent picture, frame or sound reaches the missing-asset
// observer (what the headless runner's --strict counts); present ones do not.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/MissingAsset.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "tests/engine_draw/DrawFixture.h"

using namespace engine;

namespace draw_test {
namespace {

// The fixture turns each missing-asset report into an entry of reports_, so a test asks for
// something and then reads what was recorded. The recording backend stands in for real audio
// output, which lets the sound requests run on a machine without a sound device.
class MissingAssetTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        Audio::getInstance()->setBackend(std::make_unique<RecordingAudioBackend>());
        // The lambda captures the fixture, so it must not outlive it; TearDown unsets it before
        // anything else is taken down.
        setMissingAssetObserver(
            [this](AssetKind kind, const std::string& name) { reports_.emplace_back(kind, name); });
    }
    void TearDown() override {
        setMissingAssetObserver(nullptr);
        Audio::getInstance()->setBackend(nullptr);
        // The caches are singletons that outlast the test. A sheet left in them would make its
        // frame names present for whichever test runs next.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        DrawTest::TearDown();
    }
    std::vector<std::pair<AssetKind, std::string>> reports_;
};

TEST_F(MissingAssetTest, AbsentAssetsAreReportedByKindAndName) {
    struct Case {
        const char* what;
        std::function<void()> ask;
        AssetKind kind;
        const char* name;
    };
    // A sheet that cannot be found counts as a Picture under the name of its plist.
    const Case cases[] = {
        {"image file", [] { Sprite::create("no_such.png"); }, AssetKind::Picture, "no_such.png"},
        {"sheet", [] { SpriteFrameCache::getInstance()->addSpriteFramesWithFile("no_such.plist"); },
         AssetKind::Picture, "no_such.plist"},
        {"frame", [] { Sprite::createWithSpriteFrameName("no_frame.png"); }, AssetKind::Frame,
         "no_frame.png"},
        {"nine-slice frame",
         [] { NineSliceSprite::createWithSpriteFrameName("no_frame.png", Rect()); },
         AssetKind::Frame, "no_frame.png"},
        {"animation frame", [] { Animation::create()->addSpriteFrameWithName("no_frame.png"); },
         AssetKind::Frame, "no_frame.png"},
        {"effect", [] { Audio::getInstance()->playEffect("no_such.mp3"); }, AssetKind::Sound,
         "no_such.mp3"},
        {"music", [] { Audio::getInstance()->playMusic("no_music.mp3"); }, AssetKind::Sound,
         "no_music.mp3"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a size of 1 means this request alone reported exactly once,
        // even if it passed through several layers. The size check is an ASSERT because
        // reports_[0] is read right after it.
        reports_.clear();
        c.ask();
        ASSERT_EQ(reports_.size(), 1u) << c.what;
        EXPECT_EQ(reports_[0].first, c.kind) << c.what;
        EXPECT_EQ(reports_[0].second, c.name) << c.what;
    }
}

TEST_F(MissingAssetTest, PresentAssetsAreNotReported) {
    // The sheet has to load first, or demo_coin.png would itself be a missing frame.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist"));
    Sprite::createWithSpriteFrameName("demo_coin.png");
    Sprite::create("demo_background.png");
    Audio::getInstance()->playEffect("sound/se/infl.mp3");
    Audio::getInstance()->playMusic("sound/bgm/home.mp3");
    EXPECT_TRUE(reports_.empty());
}

}  // namespace
}  // namespace draw_test
