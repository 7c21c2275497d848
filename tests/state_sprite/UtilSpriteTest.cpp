// Sprite swaps, sheet loading, the music switch, the button bounce and coloured letters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/actions/Sequence.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "state/Util.h"
#include "tests/support/Harness.h"

using namespace engine;
using Call = RecordingAudioBackend::Call;

// Checks Util's helpers for music, sprite sheets, picture swaps and coloured letters by their
// effect on engine objects. Sound goes to a recording backend, so the tests count calls and read
// the current track, while actions run frame by frame in a scene held by the harness. Audio owns
// the backend, and the fixture keeps a plain pointer to read it. Two derived fixtures add
// parameters for the bracket highlight: one for which letters change, one for how they draw under
// a tint.
class UtilSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, because the local pointer is empty afterwards. It may be used
        // only until TearDown gives Audio another backend.
        audio = backend.get();
        Audio::getInstance()->setBackend(std::move(backend));
        // Music files the recording backend can "play".
        soundDir = harness.writableDir() + "sounds/";
        std::filesystem::create_directories(soundDir);
        for (const char* name : {"home.mp3", "hensai.mp3"}) std::ofstream(soundDir + name) << "x";
        FileUtils::getInstance()->setSearchResolutionsOrder({"HD"});
        scene = Scene::create();
        harness.run(scene);
    }
    // Audio is a shared object that outlives the fixture, so the recording backend is taken out
    // here and does not reach the next test.
    void TearDown() override { Audio::getInstance()->setBackend(nullptr); }
    // An empty name stands for no music and must stay empty; with the folder put in front it would
    // turn into a path.
    void setMusic(const std::string& name) { Util::setBackgroundMusic(name.empty() ? "" : soundDir + name); }

    testing_support::Harness harness;
    RecordingAudioBackend* audio = nullptr;
    std::string soundDir;
    Scene* scene = nullptr;
};

TEST_F(UtilSpriteTest, MusicSwitchesOnlyWhenTheNameChanges) {
    setMusic("home.mp3");
    // The same name again must not restart the track, so the count stays at 1.
    setMusic("home.mp3");
    EXPECT_EQ(audio->count(Call::PlayMusic), 1u);
    setMusic("hensai.mp3");
    EXPECT_EQ(audio->count(Call::PlayMusic), 2u);
    EXPECT_EQ(audio->currentMusic(), soundDir + "hensai.mp3");
    EXPECT_TRUE(audio->isMusicLooping());
    setMusic("");
    EXPECT_TRUE(audio->currentMusic().empty());
    EXPECT_EQ(Util::getCurrentBGM(), "");
}

TEST_F(UtilSpriteTest, WithTheMusicSwitchOffTheNameIsKeptButNothingPlays) {
    Util::setBGM(false);
    setMusic("home.mp3");
    EXPECT_EQ(audio->count(Call::PlayMusic), 0u);
    // getCurrentBGM() gives the track that was asked for, which is not always one that is playing.
    EXPECT_EQ(Util::getCurrentBGM(), soundDir + "home.mp3");
}

TEST_F(UtilSpriteTest, ButtonIsBackAtScaleOneAfterTheBounce) {
    Node* button = Node::create();
    scene->addChild(button);
    button->runAction(Util::buttonScaleAction());
    // Six frames make one leg of the bounce: up to 1.03, down to 0.97 and back to 1. A change to
    // the length of a leg in buttonScaleAction() shifts all three readings.
    harness.frames(6);
    EXPECT_FLOAT_EQ(button->getScale(), 1.03f);
    harness.frames(6);
    EXPECT_FLOAT_EQ(button->getScale(), 0.97f);
    harness.frames(6);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    // The action has to end by itself; one left running could go on changing the scale.
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
}

TEST_F(UtilSpriteTest, SheetsLoadAndUnloadEmptiesTheTextureCacheEvenWithNoSheets) {
    Util::loadSpriteFrame({"demo_sheet.plist"});
    EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("demo_coin.png"), nullptr);
    Sprite* sprite = Sprite::create("demo_popup.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_GT(TextureCache::getInstance()->getTextureCount(), 0u);
    // With no sheet named, the texture cache is still emptied, but the frames of demo_sheet.plist
    // stay. They go only when that sheet is named in the second call.
    Util::unloadSpriteFrame({});
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
    EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("demo_coin.png"), nullptr);
    Util::unloadSpriteFrame({"demo_sheet.plist"});
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("demo_coin.png"), nullptr);
}

TEST_F(UtilSpriteTest, ImageSwapsTakeTheNewPictureAndUnknownNamesChangeNothing) {
    Sprite* sprite = Sprite::create("demo_button.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(10, 20);
    // The size is how this test sees a swap, so it needs pictures of different sizes. The position
    // must not move with the picture.
    const Size before = sprite->getContentSize();
    Util::replaceSpriteImage(sprite, "demo_popup.png");
    EXPECT_NE(sprite->getContentSize(), before);
    EXPECT_EQ(sprite->getPosition(), Vec2(10, 20));
    const Size popup = sprite->getContentSize();
    // All three helpers get a name that does not exist; the sprite must keep the size of the popup
    // picture through each call.
    Util::replaceSpriteImage(sprite, "no_such_picture.png");
    Util::replaceSpriteImageFromCache(sprite, "no_such_frame.png");
    Util::replaceSpriteImageFromCache2(sprite, "no_such_frame.png");
    EXPECT_EQ(sprite->getContentSize(), popup);
    Util::loadSpriteFrame({"demo_sheet.plist"});
    Util::replaceSpriteImageFromCache2(sprite, "demo_coin.png");
    EXPECT_EQ(sprite->getContentSize(),
              SpriteFrameCache::getInstance()->getSpriteFrameByName("demo_coin.png")->getOriginalSize());
}

// Letters are counted by character from 0, with brackets and blanks included: in "あ[いう]え" the blue
// ones are 2 and 3.
struct BracketCase {
    const char* text;
    int first;  // first blue letter, -1 for none
    int last;   // last blue letter
};

class BracketColourTest : public UtilSpriteTest, public ::testing::WithParamInterface<BracketCase> {};

TEST_P(BracketColourTest, OnlyTheLettersInsideTheLastBracketsTurnBlue) {
    const BracketCase c = GetParam();
    Label* label = Label::createWithTTF(c.text, "fonts/DuvedaRazir.ttf", 20);
    ASSERT_NE(label, nullptr);
    Util::colorBracketedPart(label);
    for (int i = 0; i < label->getStringLength(); ++i) {
        Sprite* letter = label->getLetter(i);
        if (!letter) continue;  // blanks have no letter
        const bool blue = c.first >= 0 && i >= c.first && i <= c.last;
        EXPECT_EQ(letter->getColor(), blue ? Color3B(0, 0, 255) : Color3B::WHITE) << c.text << " " << i;
    }
}

// Of two pairs only the last counts: in "[a] と [b c]" the second bracket opens at 6, so 7 to 9
// turn blue, with a blank at 8. Nothing turns blue when "]" stands before "[", when there are no
// brackets or when the pair is empty.
INSTANTIATE_TEST_SUITE_P(
    Texts, BracketColourTest,
    ::testing::Values(BracketCase{"あ[いう]え", 2, 3}, BracketCase{"[a] と [b c]", 7, 9},
                      BracketCase{"閉じ]て[開く", -1, -1}, BracketCase{"括弧なし", -1, -1},
                      BracketCase{"[]空", -1, -1}, BracketCase{"[一/二]", 1, 3}));

struct TintCase {
    Color4B text;  // the label's text colour
    Color3B tint;  // its node colour
};

class BracketTintTest : public UtilSpriteTest, public ::testing::WithParamInterface<TintCase> {};

// What a letter draws in: its own colour times the label's node colour.
Color3B drawnColour(Label* label, int index) {
    // The index must belong to a visible letter, since a blank has no letter to read.
    const Color3B letter = label->getLetter(index)->getColor();
    const Color3B tint = label->getColor();
    // The products are computed as int, so 255 * 255 does not overflow before the division. A
    // white letter gives the tint itself: 255 * 128 / 255 = 128.
    return {uint8_t(letter.r * tint.r / 255), uint8_t(letter.g * tint.g / 255),
            uint8_t(letter.b * tint.b / 255)};
}

TEST_P(BracketTintTest, TheHighlightDrawsBlueAndTheRestKeepsItsLookUnderAnyTint) {
    const TintCase c = GetParam();
    Label* label = Label::createWithTTF("鍵[入場パス]が要る", "fonts/DuvedaRazir.ttf", 20);
    ASSERT_NE(label, nullptr);
    label->setTextColor(c.text);
    label->setColor(c.tint);
    // Read after both colours are set and before the highlight: this is the look that the letters
    // outside the brackets must keep.
    const Color3B before = drawnColour(label, 0);
    Util::colorBracketedPart(label);
    EXPECT_EQ(drawnColour(label, 0), before);
    EXPECT_EQ(drawnColour(label, 1), before);  // the bracket itself
    // 鍵 is letter 0 and "[" is 1, so 入場パス covers 2 to 5; "]" is 6 and が is 7.
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(drawnColour(label, i), Util::kHighlightBlue) << i;
    EXPECT_EQ(drawnColour(label, 7), before);
}

// The red and the black tint have no blue part: a blue letter under (255, 0, 0) would draw as (0,
// 0, 0). In these cases colouring the letter alone is not enough to make it show blue.
INSTANTIATE_TEST_SUITE_P(Tints, BracketTintTest,
                         ::testing::Values(TintCase{{255, 255, 255, 255}, {255, 0, 0}},
                                           TintCase{{0, 0, 0, 255}, {255, 255, 255}},
                                           TintCase{{255, 255, 255, 255}, {0, 0, 0}},
                                           TintCase{{200, 100, 50, 255}, {128, 200, 255}}));

TEST_F(UtilSpriteTest, ChangeLabelColorColoursTheFirstOccurrenceOnly) {
    Label* label = Label::createWithTTF("借金 ¥500 と ¥500", "fonts/DuvedaRazir.ttf", 20);
    ASSERT_NE(label, nullptr);
    Util::changeLabelColor(label, "¥500", Color3B(0, 0, 255));
    // 借, 金 and a blank take 0 to 2, so the first ¥500 covers 3 to 6 and the second one starts at
    // 10.
    EXPECT_EQ(label->getLetter(3)->getColor(), Color3B(0, 0, 255));
    EXPECT_EQ(label->getLetter(6)->getColor(), Color3B(0, 0, 255));
    EXPECT_EQ(label->getLetter(10)->getColor(), Color3B::WHITE);
    EXPECT_EQ(label->getLetter(0)->getColor(), Color3B::WHITE);
    Util::changeLabelColor(label, "ない", Color3B(255, 0, 0));  // absent: nothing
    // An empty text matches at the start of any string, yet it must not colour anything either.
    Util::changeLabelColor(label, "", Color3B(255, 0, 0));
    EXPECT_EQ(label->getLetter(0)->getColor(), Color3B::WHITE);
}
