/*
 * Turns asset names into file paths and passes sound requests to a backend created on demand. Play
 * and preload calls go through resolve first, and an empty path keeps the request from reaching
 * the backend's loading code. The volumes are kept here as well as in the backend, so a default
 * backend made later starts with the current settings.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/MissingAsset.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// 1.7 becomes 1 and -0.2 becomes 0; NaN fails the comparison and also gives 0.
float clampVolume(float volume) {
    return volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}

}  // namespace

Audio* Audio::getInstance() {
    // Never destroyed; end() closes the device at shutdown.
    static Audio* audio = new Audio();
    return audio;
}

AudioBackend* Audio::getBackend() {
    if (!backend_) {
        backend_ = std::make_unique<SdlAudioBackend>();
        // Covers volumes set before this backend existed, such as those kept across end().
        backend_->setMusicVolume(musicVolume_);
        backend_->setEffectsVolume(effectsVolume_);
    }
    return backend_.get();
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    missing_.clear();
    musicVolume_ = 1;
    effectsVolume_ = 1;
}

// Volumes and reported names are kept, and a later sound call creates a new default backend.
void Audio::end() {
    backend_.reset();
}

std::string Audio::resolve(const std::string& name) {
    std::string path = name.empty() ? "" : FileUtils::getInstance()->fullPathForFilename(name);
    // insert reports true only for a name not yet in the set, so repeated requests look the file
    // up again but do not report it again.
    if (path.empty() && missing_.insert(name).second)
        reportMissingAsset(AssetKind::Sound, name);  // it stays silent
    return path;
}

void Audio::preloadMusic(const std::string& name) {
    const std::string path = resolve(name);
    if (!path.empty()) getBackend()->preloadMusic(path);
}

void Audio::playMusic(const std::string& name, bool loop) {
    const std::string path = resolve(name);
    if (path.empty()) {
        // Otherwise the previous track would keep playing under a scene that asked for another.
        getBackend()->stopMusic();
        return;
    }
    getBackend()->playMusic(path, loop);
}

void Audio::stopMusic() {
    getBackend()->stopMusic();
}
void Audio::pauseMusic() {
    getBackend()->pauseMusic();
}
void Audio::resumeMusic() {
    getBackend()->resumeMusic();
}
bool Audio::isMusicPlaying() {
    return getBackend()->isMusicPlaying();
}

void Audio::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    getBackend()->setMusicVolume(musicVolume_);
}

void Audio::preloadEffect(const std::string& name) {
    const std::string path = resolve(name);
    if (!path.empty()) getBackend()->preloadEffect(path);
}

int Audio::playEffect(const std::string& name, bool loop) {
    const std::string path = resolve(name);
    return path.empty() ? 0 : getBackend()->playEffect(path, loop);
}

void Audio::stopEffect(int id) {
    // Lets callers pass on the 0 from a failed playEffect without checking it.
    if (id > 0) getBackend()->stopEffect(id);
}

void Audio::stopAllEffects() {
    getBackend()->stopAllEffects();
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    getBackend()->setEffectsVolume(effectsVolume_);
}

}  // namespace engine
