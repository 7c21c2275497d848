/*
 * Maps file names to shared textures and lets decoding run ahead of need. A preloaded name moves
 * from a running decode in preloads_ to a texture in textures_, either when finishPreloads finds
 * it ready or when addImage wants it sooner. Only preload decoding leaves the calling thread; the
 * maps have no lock, so calls belong on one thread.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/base/MissingAsset.h"
#include "engine/platform/FileUtils.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();  // outlives every node
    return cache;
}

// A failed lookup or decode leaves no entry, so the next call tries again.
Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second.get();
    if (auto preload = preloads_.find(name); preload != preloads_.end()) {
        // Blocks until the decode ends. A future gives its result once, so the entry is erased
        // next.
        SDL_Surface* surface = preload->second.get();
        preloads_.erase(preload);
        return adopt(name, surface);
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) {
        reportMissingAsset(AssetKind::Picture, name);
        return nullptr;
    }
    Texture* texture = Texture::createWithFile(path, contentScale_);
    if (!texture) return nullptr;
    texture->setKey(name);
    textures_[name] = texture;
    return texture;
}

void TextureCache::preloadImage(const std::string& name) {
    if (name.empty() || textures_.count(name) || preloads_.count(name)) return;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) {
        reportMissingAsset(AssetKind::Picture, name);
        return;
    }
    // The path is resolved beforehand and captured by value. std::launch::async matters: a
    // deferred task would never report ready to the zero wait in finishPreloads.
    preloads_[name] = std::async(std::launch::async, [path] { return Texture::decodeFile(path); });
}

void TextureCache::finishPreloads() {
    for (auto it = preloads_.begin(); it != preloads_.end();) {
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        // Adopted before erasing, because the name passed is a reference into the entry. A failed
        // decode yields null and is dropped.
        adopt(it->first, it->second.get());
        it = preloads_.erase(it);
    }
}

Texture* TextureCache::adopt(const std::string& name, SDL_Surface* surface) {
    Texture* texture = Texture::createWithSurface(surface, contentScale_);
    if (!texture) return nullptr;
    texture->setKey(name);
    textures_[name] = texture;
    return texture;
}

void TextureCache::addTexture(Texture* texture, const std::string& key) {
    if (!texture || key.empty()) return;
    texture->setKey(key);
    textures_[key] = texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it)
        if (it->second.get() == texture) {
            // Erasing invalidates the iterator, so the search ends at the first match.
            textures_.erase(it);
            return;
        }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::setContentScale(float scale) {
    // Written this way to reject NaN too. Decodes still running take the new scale when adopted.
    if (!(scale > 0)) return;
    contentScale_ = scale;
    for (auto& [key, texture] : textures_) texture->setContentScale(scale);
}

}  // namespace engine
