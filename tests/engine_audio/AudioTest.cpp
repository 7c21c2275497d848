// Audio through its public API on the recording backend (what played, looped, paused,
// stopped, at which volume), missing files reported once and silent, and the SDL_mixer
// backend on the dummy driver and on a driver that cannot open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::Harness;
using Call = RecordingAudioBackend::Call;

namespace {

constexpr int kSampleRate = 8000;  // samples per second
constexpr int kSampleCount = 800;  // 0.1 s

// A short mono 16-bit PCM WAV file.
void writeWav(const std::filesystem::path& path) {
    // Opening an output stream does not create folders, so they have to exist first.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes in the machine's own order. WAV fields are little-endian, so this relies on
    // a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // 800 samples of 2 bytes, 1600 in all.
    const uint32_t dataBytes = kSampleCount * 2;
    out.write("RIFF", 4);
    // The RIFF size leaves out the 8 bytes before its own content: 36 more header bytes and 1600
    // of data give 1636 for a file of 1644 bytes.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // Length of the format block that follows, the size used for plain PCM.
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    // Bytes per second: 8000 samples of 2 bytes.
    u32(kSampleRate * 2);
    // Bytes per sample frame, which is 2 for one 16-bit channel.
    u16(2);
    // Bits per sample.
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // A sawtooth that restarts after 40 samples, 200 times a second. Its peak of 39 * 400 = 15600
    // stays within the signed 16-bit range.
    for (int i = 0; i < kSampleCount; ++i) u16(uint16_t((i % 40) * 400));
}

// A temporary asset tree with two sounds; made before the harness points at it.
struct SoundAssets {
    SoundAssets() {
        // The process id keeps parallel test runs apart, and the object's address keeps two live
        // objects in one process apart.
        root = std::filesystem::temp_directory_path() /
               ("zelvorin-audio-" + std::to_string(::getpid()) + "-" +
                std::to_string(reinterpret_cast<uintptr_t>(this)));
        writeWav(root / "bgm" / "room.wav");
        writeWav(root / "se" / "tap.wav");
    }
    ~SoundAssets() {
        // Taking the error code makes remove_all report failure through it instead of throwing for
        // that, which in a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::string path(const std::string& name) const { return (root / name).string(); }
    std::filesystem::path root;
};

// Copies just the path, so the assets must outlive the harness that reads from it.
Harness::Options withAssets(const SoundAssets& assets) {
    Harness::Options options;
    options.assetRoot = assets.root.string();
    return options;
}

class AudioTest : public ::testing::Test {
protected:
    // The harness can read assets_ here because members are built in the order they are declared,
    // so the files are on disk by then.
    AudioTest() : harness_(withAssets(assets_)) {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, because the unique_ptr is empty afterwards. Audio then owns the
        // backend and the tests look into it through rec_.
        rec_ = backend.get();
        audio()->setBackend(std::move(backend));
    }
    // Audio is a singleton that outlives the test, so the recording backend is taken off it. This
    // runs before the harness and the assets are destroyed.
    ~AudioTest() override { audio()->setBackend(nullptr); }

    static Audio* audio() { return Audio::getInstance(); }

    // Must stay above harness_: built before it and deleted after it.
    SoundAssets assets_;
    Harness harness_;
    RecordingAudioBackend* rec_ = nullptr;
};

TEST_F(AudioTest, MusicPlaysLoopsPausesResumesAndStops) {
    audio()->preloadMusic("bgm/room.wav");
    audio()->playMusic("bgm/room.wav", true);
    EXPECT_TRUE(audio()->isMusicPlaying());
    // Ends the test on a wrong count, since the next line reads entry 0.
    ASSERT_EQ(rec_->count(Call::PlayMusic), 1u);
    // The game passes a name relative to the asset root, while the backend has to receive the full
    // path.
    EXPECT_EQ(rec_->entriesOf(Call::PlayMusic)[0].path, assets_.path("bgm/room.wav"));
    EXPECT_TRUE(rec_->isMusicLooping());
    EXPECT_EQ(rec_->entriesOf(Call::PreloadMusic)[0].path, assets_.path("bgm/room.wav"));

    audio()->pauseMusic();
    // A paused track does not count as playing, but it is still loaded and can be resumed.
    EXPECT_FALSE(audio()->isMusicPlaying());
    EXPECT_TRUE(rec_->isMusicPaused());
    audio()->resumeMusic();
    EXPECT_TRUE(audio()->isMusicPlaying());
    audio()->stopMusic();
    EXPECT_FALSE(audio()->isMusicPlaying());
    // Stopping forgets the track, unlike pausing.
    EXPECT_EQ(rec_->currentMusic(), "");

    audio()->playMusic("bgm/room.wav", false);
    EXPECT_FALSE(rec_->isMusicLooping());
}

TEST_F(AudioTest, EffectsGetIdsLoopAndStop) {
    const int once = audio()->playEffect("se/tap.wav");
    const int looped = audio()->playEffect("se/tap.wav", true);
    // Ids are positive, which leaves 0 free to mean that nothing was played.
    EXPECT_GT(once, 0);
    EXPECT_NE(once, looped);
    const auto plays = rec_->entriesOf(Call::PlayEffect);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_TRUE(plays[1].loop);
    EXPECT_EQ(plays[1].path, assets_.path("se/tap.wav"));

    audio()->stopEffect(looped);
    audio()->stopAllEffects();
    // Stopping everything is recorded as a call of its own, so the count of single stops stays at
    // 1.
    ASSERT_EQ(rec_->count(Call::StopEffect), 1u);
    EXPECT_EQ(rec_->entriesOf(Call::StopEffect)[0].id, looped);
    EXPECT_EQ(rec_->count(Call::StopAllEffects), 1u);
}

TEST_F(AudioTest, VolumesAreClampedToTheUnitRange) {
    struct Case {
        float asked;     // what the game sets
        float expected;  // what is kept and passed on
    };
    // One value inside the range, one above, one below and the lower bound itself.
    for (const Case c : {Case{0.5f, 0.5f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{0, 0}}) {
        audio()->setMusicVolume(c.asked);
        audio()->setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(audio()->getMusicVolume(), c.expected) << c.asked;
        // Checked in the backend too, because a clamped getter alone would not show what was
        // passed on.
        EXPECT_FLOAT_EQ(rec_->musicVolume(), c.expected) << c.asked;
        EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), c.expected) << c.asked;
        EXPECT_FLOAT_EQ(rec_->effectsVolume(), c.expected) << c.asked;
    }
}

TEST_F(AudioTest, MissingFileIsLoggedOnceAndSilent) {
    // A real track has to be playing first, so that the failed request further down has something
    // to silence.
    audio()->playMusic("bgm/room.wav", true);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(audio()->playEffect("se/none.wav"), 0);
    EXPECT_EQ(audio()->playEffect("se/none.wav"), 0);
    // The third use of the same missing file, by another method, must not add a log line either.
    audio()->preloadEffect("se/none.wav");
    audio()->playMusic("bgm/none.wav");
    const std::string logged = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(rec_->count(Call::PlayEffect), 0u);
    EXPECT_EQ(rec_->count(Call::PreloadEffect), 0u);
    // That one call is the real track; the missing one never reached the backend.
    EXPECT_EQ(rec_->count(Call::PlayMusic), 1u);
    EXPECT_FALSE(audio()->isMusicPlaying()) << "the old track does not go on";
    size_t effectLines = 0;
    // Counts how often the name appears, continuing one character past the last match.
    for (size_t at = logged.find("se/none.wav"); at != std::string::npos;
         at = logged.find("se/none.wav", at + 1))
        ++effectLines;
    EXPECT_EQ(effectLines, 1u) << logged;
    EXPECT_NE(logged.find("bgm/none.wav"), std::string::npos);
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    // These tests use no harness, so the backend gets full paths straight from here.
    SoundAssets assets_;
};

TEST_F(SdlAudioBackendTest, PlaysOnTheDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver is chosen through the environment, so the variable has to be set before the
    // device is opened.
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.open());
    backend.setMusicVolume(0.5f);
    backend.playMusic(assets_.path("bgm/room.wav"), true);
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.pauseMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
    backend.resumeMusic();
    backend.stopMusic();
    EXPECT_FALSE(backend.isMusicPlaying());

    // Looped, because the 0.1 s sound could otherwise be over before it is stopped by id.
    const int id = backend.playEffect(assets_.path("se/tap.wav"), true);
    EXPECT_GT(id, 0);
    backend.stopEffect(id);
    backend.stopAllEffects();
    // No such file was written to the asset tree, so no id is given.
    EXPECT_EQ(backend.playEffect(assets_.path("se/broken.wav"), false), 0);
}

TEST_F(SdlAudioBackendTest, EveryGeneratedSoundDecodes) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.open());
    // The project's own assets, whose root is set at build time, not the temporary tree.
    const std::filesystem::path sounds = std::filesystem::path(ZEL_ASSET_ROOT) / "sound";
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sounds)) {
        if (entry.path().extension() != ".mp3") continue;
        ++checked;
        const std::string path = entry.path().string();
        // The folder decides the route: files directly in "bgm" are played as music, the others as
        // effects.
        if (entry.path().parent_path().filename() == "bgm") {
            backend.playMusic(path, true);
            EXPECT_TRUE(backend.isMusicPlaying()) << path;
            backend.stopMusic();
        } else {
            EXPECT_GT(backend.playEffect(path, false), 0) << path;
            backend.stopAllEffects();  // more effects than mixing channels
        }
    }
    // Without this, a folder with no matching files would let the test pass without decoding
    // anything.
    EXPECT_GT(checked, 0) << sounds;
}

TEST_F(SdlAudioBackendTest, DeviceThatCannotOpenRunsSilent) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ::testing::internal::CaptureStderr();
    {
        // Scoped so that the backend is destroyed before the log is read, and lines written on the
        // way out count too.
        SdlAudioBackend backend;
        // open() is not called first, so the backend has to try the device by itself on this first
        // use.
        backend.playMusic(assets_.path("bgm/room.wav"), true);
        EXPECT_TRUE(backend.isSilent());
        EXPECT_FALSE(backend.isMusicPlaying());
        EXPECT_EQ(backend.playEffect(assets_.path("se/tap.wav"), false), 0);
        // Calls with nothing to return must also cope with a silent backend, and add no log line.
        backend.stopAllEffects();
        backend.setEffectsVolume(0.3f);
    }
    const std::string logged = ::testing::internal::GetCapturedStderr();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Exactly one line, although several calls needed the device.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
}

}  // namespace
