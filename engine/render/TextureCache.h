// Textures by file name. The cache holds one reference per entry; removing an entry (or all)
// only drops that reference, so sprites and frames that still draw a texture keep it alive,
// and a later get of the same file decodes a fresh copy. Names go through FileUtils' search
// order; the key is the name as given. Textures are given the cache's content scale (the
// director passes its own down). The decryption key of enciphered compressed
// textures is only stored here: our asset tree holds no enciphered texture.
#pragma once

#include <array>
#include <cstdint>
#include <future>
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();

    // The cached texture of a file, decoded on first use; null when it cannot be read.
    Texture* addImage(const std::string& name);
    // Starts decoding the file on a worker thread, so a picture wanted soon costs the frame
    // loop nothing; finishPreloads makes it a texture. Nothing happens when it is cached or
    // on its way already. An addImage of it meanwhile waits for the decode instead of
    // decoding again.
    void preloadImage(const std::string& name);
    // Turns the finished decodes into cached textures; the director calls it every frame.
    void finishPreloads();
    bool isPreloading(const std::string& name) const { return preloads_.count(name) != 0; }
    // Registers a texture under a key (replacing an entry of the same key).
    void addTexture(Texture* texture, const std::string& key);
    // Null when the key is not cached.
    Texture* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture* texture);
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }
    // Pixels per design unit of the textures it decodes; cached ones take the new scale too.
    void setContentScale(float scale);
    float getContentScale() const { return contentScale_; }
    // The 128-bit key of enciphered compressed textures, as four 32-bit parts, part 0 first.
    void setDecryptionKey(uint32_t part0, uint32_t part1, uint32_t part2, uint32_t part3) {
        decryptionKey_ = {part0, part1, part2, part3};
    }
    const std::array<uint32_t, 4>& getDecryptionKey() const { return decryptionKey_; }

private:
    TextureCache() = default;
    // Caches the decoded surface (owned on entry) under the name; null when there is none.
    Texture* adopt(const std::string& name, SDL_Surface* surface);

    std::map<std::string, RefPtr<Texture>> textures_;  // key -> texture
    std::map<std::string, std::future<SDL_Surface*>> preloads_;  // name -> decode on its way
    std::array<uint32_t, 4> decryptionKey_{};           // texture key parts, part 0 first
    float contentScale_ = 1;                            // pixels per design unit
};

}  // namespace engine
