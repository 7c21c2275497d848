/*
 * Collects sprite frames from pointers, cached names or image files, all ending in addSpriteFrame,
 * which holds a counted reference to each in playing order.
 */
#include "engine/sprite/Animation.h"

#include "engine/base/MissingAsset.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace engine {

Animation* Animation::create() { return createAndInit<Animation>(); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* a = create();
    // Null entries are skipped, so they add no gap and do not count in getDuration().
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->delayPerUnit_ = delayPerUnit;
    a->loops_ = loops;
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

bool Animation::addSpriteFrameWithName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        // The list is left unchanged, and later frames close up over the missing one.
        reportMissingAsset(AssetKind::Frame, name);
        return false;
    }
    addSpriteFrame(frame);
    return true;
}

bool Animation::addSpriteFrameWithFile(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    // The frame covers the whole texture.
    addSpriteFrame(SpriteFrame::create(texture));
    return true;
}

}  // namespace engine
