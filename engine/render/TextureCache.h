// Textures by file name. The cache holds one reference per entry; removing an entry (or all)
// only drops that reference, so sprites and frames that still draw a texture keep it alive,
// and a later get of the same file decodes a fresh copy. Names go through FileUtils' search
// order; the key is the name as given.
#pragma once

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
    // Registers a texture under a key (replacing an entry of the same key).
    void addTexture(Texture* texture, const std::string& key);
    // Null when the key is not cached.
    Texture* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture* texture);
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    std::map<std::string, RefPtr<Texture>> textures_;  // key -> texture
};

}  // namespace engine
