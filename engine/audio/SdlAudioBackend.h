// The desktop AudioBackend on SDL2_mixer. The device opens on first use; when it cannot
// (no device, a driver that fails) the backend logs one line and stays silent for good.
// Music and effect files are loaded once and cached by path; a file that fails to load is
// logged once and then ignored. Effect ids map to mixer channels until the channel is reused.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Opens the device if not tried yet; false when running silent.
    bool open();
    bool isSilent() const { return state_ == State::Silent; }
    bool isOpen() const { return state_ == State::Open; }

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    static constexpr int kFrequency = 44100;    // samples per second
    static constexpr int kChannels = 2;         // stereo output
    static constexpr int kChunkSize = 1024;     // samples per mixer buffer
    static constexpr int kEffectChannels = 16;  // effects that can sound at once

private:
    enum class State { Untried, Open, Silent };
    _Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    void reportLoadFailure(const std::string& path);

    State state_ = State::Untried;
    bool startedSubsystem_ = false;              // we initialised SDL's audio subsystem
    std::map<std::string, _Mix_Music*> musics_;  // loaded music by path
    std::map<std::string, Mix_Chunk*> chunks_;   // loaded effects by path
    std::set<std::string> failed_;               // paths whose load failure was logged
    std::vector<int> channelIds_;                // effect id playing on each channel
    int nextEffectId_ = 1;                       // next id handed out
    float musicVolume_ = 1;                      // 0..1
    float effectsVolume_ = 1;                    // 0..1
};

}  // namespace engine
