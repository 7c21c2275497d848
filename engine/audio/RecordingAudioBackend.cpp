/*
 * Appends one entry per command and updates a small model of the music state, without touching
 * files or a device. Each play request counts as successful, so a test sees what was asked for,
 * not whether it could sound. Queries leave no entry, and clearing the entries leaves the modelled
 * state and the id counter as they are.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

void RecordingAudioBackend::preloadMusic(const std::string& path) {
    entries_.push_back({Call::PreloadMusic, path, false, 0, 0});
}

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    entries_.push_back({Call::PlayMusic, path, loop, 0, 0});
    music_ = path;
    musicLoop_ = loop;
    // A new track starts unpaused even if the one before it was paused.
    paused_ = false;
}

void RecordingAudioBackend::stopMusic() {
    entries_.push_back({Call::StopMusic, "", false, 0, 0});
    music_.clear();
    paused_ = false;
}

void RecordingAudioBackend::pauseMusic() {
    entries_.push_back({Call::PauseMusic, "", false, 0, 0});
    // The call is recorded either way, but without music there is nothing to pause, so the flag
    // stays false.
    if (!music_.empty()) paused_ = true;
}

void RecordingAudioBackend::resumeMusic() {
    entries_.push_back({Call::ResumeMusic, "", false, 0, 0});
    paused_ = false;
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    entries_.push_back({Call::MusicVolume, "", false, volume, 0});
    musicVolume_ = volume;
}

void RecordingAudioBackend::preloadEffect(const std::string& path) {
    entries_.push_back({Call::PreloadEffect, path, false, 0, 0});
}

int RecordingAudioBackend::playEffect(const std::string& path, bool loop) {
    // Ids count up from 1 and are not reused, leaving 0 free to mean that nothing plays.
    const int id = nextEffectId_++;
    entries_.push_back({Call::PlayEffect, path, loop, 0, id});
    return id;
}

void RecordingAudioBackend::stopEffect(int id) {
    entries_.push_back({Call::StopEffect, "", false, 0, id});
}

void RecordingAudioBackend::stopAllEffects() {
    entries_.push_back({Call::StopAllEffects, "", false, 0, 0});
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    entries_.push_back({Call::EffectsVolume, "", false, volume, 0});
    effectsVolume_ = volume;
}

// Returns copies, so the result stays valid after clear() or further calls.
std::vector<RecordingAudioBackend::Entry> RecordingAudioBackend::entriesOf(Call call) const {
    std::vector<Entry> out;
    for (const Entry& e : entries_)
        if (e.call == call) out.push_back(e);
    return out;
}

}  // namespace engine
