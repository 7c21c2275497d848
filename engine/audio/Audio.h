// The game's sound: background music (one track) and effects, on a swappable backend.
// Names are asset names, found through FileUtils::fullPathForFilename; a missing file is
// logged once per name and plays nothing. Volumes are 0..1 (clamped). The default backend
// is SDL_mixer, made on first use; tests install a RecordingAudioBackend with setBackend.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Audio {
public:
    static Audio* getInstance();

    // --- Music ----------------------------------------------------------------------
    void preloadMusic(const std::string& name);
    // Replaces the current track; a missing file stops the current one and plays nothing.
    void playMusic(const std::string& name, bool loop = true);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying();
    float getMusicVolume() const { return musicVolume_; }
    void setMusicVolume(float volume);

    // --- Effects --------------------------------------------------------------------
    void preloadEffect(const std::string& name);
    // The effect's id (for stopEffect), 0 when nothing plays.
    int playEffect(const std::string& name, bool loop = false);
    void stopEffect(int id);
    void stopAllEffects();
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

    // --- Backend --------------------------------------------------------------------
    // Installs a backend (null: back to the default on next use) and starts afresh:
    // volumes return to 1 and missing names are reported again.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend();
    // Stops everything and closes the device (shutdown).
    void end();

private:
    Audio() = default;
    // Absolute path of an asset name, empty (logged once) when missing.
    std::string resolve(const std::string& name);

    std::unique_ptr<AudioBackend> backend_;  // made on first use
    std::set<std::string> missing_;          // names already reported missing
    float musicVolume_ = 1;                  // 0..1
    float effectsVolume_ = 1;                // 0..1
};

}  // namespace engine
