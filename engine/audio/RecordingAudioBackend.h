// An AudioBackend for tests: plays nothing and records every call in order, plus the
// resulting state (current music, paused, volumes) so a test can check what a scene asked.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
public:
    enum class Call {
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        MusicVolume,
        PreloadEffect,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        EffectsVolume
    };
    struct Entry {
        Call call;         // what was asked
        std::string path;  // file, for preload and play
        bool loop;         // for play
        float volume;      // for volume calls
        int id;            // effect id, for play and stop of one effect
    };

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return !music_.empty() && !paused_; }
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    const std::vector<Entry>& entries() const { return entries_; }
    // Entries of one kind, in order.
    std::vector<Entry> entriesOf(Call call) const;
    size_t count(Call call) const { return entriesOf(call).size(); }
    const std::string& currentMusic() const { return music_; }
    bool isMusicLooping() const { return musicLoop_; }
    bool isMusicPaused() const { return paused_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;  // every call, in order
    std::string music_;           // playing or paused music, empty when stopped
    bool musicLoop_ = false;      // the current music loops
    bool paused_ = false;         // the current music is paused
    float musicVolume_ = 1;       // 0..1
    float effectsVolume_ = 1;     // 0..1
    int nextEffectId_ = 1;        // ids handed out by playEffect
};

}  // namespace engine
