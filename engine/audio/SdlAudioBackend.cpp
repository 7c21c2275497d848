/*
 * Plays sound through SDL_mixer, opening the device when a file is first preloaded or played. The
 * music and chunk lookups lead there: each calls open, then tries the cache, then the set of
 * failed paths, and only then loads from disk. Stop, pause and volume calls do not open the
 * device; volumes are remembered and applied once it opens. The backend owns the loaded files and
 * frees them when destroyed.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Rounds to the nearest mixer step: with a maximum of 128, 0.3 gives 38.4 and so 38.
int mixerVolume(float volume) {
    return int(volume * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

SdlAudioBackend::~SdlAudioBackend() {
    if (state_ == State::Open) {
        // Playback is halted before the sounds are freed, and they are freed while the mixer is
        // still open.
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& [path, m] : musics_) Mix_FreeMusic(m);
        for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
        Mix_CloseAudio();
        Mix_Quit();
    }
    // Outside the block above because the subsystem may have been started even though the mixer
    // then failed to open. It is left running if someone else started it.
    if (startedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::open() {
    if (state_ != State::Untried) return state_ == State::Open;
    // Set before the attempts, so each early return below leaves the backend silent and later
    // calls do not retry.
    state_ = State::Silent;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("audio: no sound device (%s); running silent", SDL_GetError());
            return false;
        }
        startedSubsystem_ = true;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);  // formats missing here fail per file, logged
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        log("audio: no sound device (%s); running silent", Mix_GetError());
        Mix_Quit();
        return false;
    }
    // Sized by the channel count the mixer reports, with 0 marking a channel that has no effect
    // id.
    channelIds_.assign(size_t(Mix_AllocateChannels(kEffectChannels)), 0);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    Mix_Volume(-1, mixerVolume(effectsVolume_));
    state_ = State::Open;
    return true;
}

void SdlAudioBackend::reportLoadFailure(const std::string& path) {
    if (failed_.insert(path).second)
        log("audio: cannot load %s (%s)", path.c_str(), Mix_GetError());
}

_Mix_Music* SdlAudioBackend::music(const std::string& path) {
    if (!open()) return nullptr;
    auto it = musics_.find(path);
    if (it != musics_.end()) return it->second;
    // A path that failed once is not read from disk again.
    if (failed_.count(path)) return nullptr;
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) {
        reportLoadFailure(path);
        return nullptr;
    }
    musics_[path] = m;
    return m;
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& path) {
    if (!open()) return nullptr;
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    if (failed_.count(path)) return nullptr;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        reportLoadFailure(path);
        return nullptr;
    }
    chunks_[path] = c;
    return c;
}

void SdlAudioBackend::preloadMusic(const std::string& path) {
    music(path);
}

void SdlAudioBackend::playMusic(const std::string& path, bool loop) {
    Mix_Music* m = music(path);
    if (!m) return;
    // Music takes the number of plays, so 1 means once and -1 means forever. If starting fails,
    // the track stays cached and a later call tries again.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) reportLoadFailure(path);
}

void SdlAudioBackend::stopMusic() {
    if (isOpen()) Mix_HaltMusic();
}

void SdlAudioBackend::pauseMusic() {
    if (isOpen()) Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (isOpen()) Mix_ResumeMusic();
}

bool SdlAudioBackend::isMusicPlaying() const {
    return state_ == State::Open && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    if (isOpen()) Mix_VolumeMusic(mixerVolume(volume));
}

void SdlAudioBackend::preloadEffect(const std::string& path) {
    chunk(path);
}

int SdlAudioBackend::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    // Here the number counts extra repeats, so 0 plays the effect once. Channel -1 asks for the
    // first free one.
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || size_t(channel) >= channelIds_.size()) return 0;  // all channels busy
    const int id = nextEffectId_++;
    // Overwrites the id of the effect that used this channel before, so stopping that old id
    // cannot cut off the new sound.
    channelIds_[size_t(channel)] = id;
    return id;
}

void SdlAudioBackend::stopEffect(int id) {
    if (!isOpen() || id <= 0) return;
    for (size_t ch = 0; ch < channelIds_.size(); ++ch)
        if (channelIds_[ch] == id) {
            // The effect may have ended by itself while its id stayed in the table; then only the
            // entry is cleared.
            if (Mix_Playing(int(ch))) Mix_HaltChannel(int(ch));
            channelIds_[ch] = 0;
        }
}

void SdlAudioBackend::stopAllEffects() {
    // Ids stay in the table, which is harmless because stopEffect checks whether the channel is
    // playing.
    if (isOpen()) Mix_HaltChannel(-1);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    // Channel -1 applies the volume to all effect channels, including sounds already playing.
    if (isOpen()) Mix_Volume(-1, mixerVolume(volume));
}

}  // namespace engine
