/*
 * Loads sheets of named frames and answers lookups by name. Two tables work together: frames_
 * holds the frame that currently answers to a name, while sheets_ keeps each loaded sheet's own
 * frames, so that a name can go back to another sheet when its present owner is removed. Both
 * loading paths end in addFrames, which reads the whole sheet before it touches either table.
 */
#include "engine/sprite/SpriteFrameCache.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MissingAsset.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistNumbers.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Keeps the trailing slash so a file name can be appended directly: "ui/a.plist" gives "ui/". A
// path without a slash gives an empty string, which leaves the appended name bare.
std::string directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();  // outlives every node
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(plist);
    if (path.empty()) {
        reportMissingAsset(AssetKind::Picture, plist);
        return false;
    }
    const ValueMap root = files->getValueMapFromFile(path);
    auto it = root.find("texture");
    const std::string textureName = it == root.end() ? std::string() : it->second.asString();
    if (textureName.empty()) {
        log("frame cache: sheet %s names no texture", plist.c_str());
        return false;
    }
    // The sheet's image sits beside it; a bare name also goes through the search order.
    TextureCache* textures = TextureCache::getInstance();
    Texture* texture = nullptr;
    const std::string beside = directoryOf(path) + textureName;
    if (files->isFileExist(beside)) {
        // The cache is asked first under the name the sheet gives, so the image is read from disk
        // only when no texture is held under that name.
        texture = textures->getTextureForKey(textureName);
        if (!texture) {
            texture = Texture::createWithFile(beside, textures->getContentScale());
            if (texture) textures->addTexture(texture, textureName);
        }
    } else {
        texture = textures->addImage(textureName);
    }
    if (!texture) {
        log("frame cache: texture %s of %s cannot be read", textureName.c_str(), plist.c_str());
        return false;
    }
    return addFrames(plist, root, texture);
}

// The null check matters because SpriteFrame::init refuses a null texture, and no frame could be
// made from the sheet.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture* texture) {
    if (!texture) return false;
    const ValueMap root = FileUtils::getInstance()->getValueMapFromFile(plist);
    return addFrames(plist, root, texture);
}

bool SpriteFrameCache::addFrames(const std::string& plist, const ValueMap& root, Texture* texture) {
    auto framesIt = root.find("frames");
    if (framesIt == root.end() || framesIt->second.getType() != Value::Type::Map) {
        log("frame cache: sheet %s has no frames", plist.c_str());
        return false;
    }
    // Read the whole sheet first: one bad number refuses it and leaves the cache as it was.
    std::vector<std::pair<std::string, RefPtr<SpriteFrame>>> read;
    for (const auto& [name, value] : framesIt->second.asValueMap()) {
        const ValueMap& f = value.asValueMap();
        PlistNumbers n(f);
        const Rect rect(n.get("x"), n.get("y"), n.get("w"), n.get("h"));
        const Vec2 offset(n.get("offsetX"), n.get("offsetY"));
        const Size source(n.get("sourceWidth"), n.get("sourceHeight"));
        // One check after all eight reads covers them together; the reader remembers the offending
        // key for the log.
        if (!n.ok()) {
            log("frame cache: sheet %s refused: \"%s\" of frame %s is not a finite number",
                plist.c_str(), n.badKey().c_str(), name.c_str());
            return false;
        }
        // A frame without a size is only skipped; unlike a bad number, it does not refuse the rest
        // of the sheet.
        if (rect.size.width <= 0 || rect.size.height <= 0) {
            log("frame cache: frame %s of %s has no size", name.c_str(), plist.c_str());
            continue;
        }
        auto rotated = f.find("rotated");
        read.emplace_back(name, SpriteFrame::create(texture, rect,
                                                    rotated != f.end() && rotated->second.asBool(),
                                                    offset, source));
    }
    // This comes after reading, so a refused sheet keeps its old frames, and before the new record
    // is made, because it erases the record under the same key. Names that the new version of the
    // sheet no longer holds disappear here.
    removeSpriteFramesFromFile(plist);
    Sheet& sheet = sheets_[plist];
    // A reloaded sheet gets a fresh number and so counts as the latest.
    sheet.loadOrder = ++loads_;
    for (auto& [name, frame] : read) {
        // The newest load takes the name from whoever held it. The second copy in sheet.frames
        // survives when a later sheet takes the name in turn.
        frames_[name] = {frame, plist};
        sheet.frames[name] = frame;
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return sheets_.count(plist) != 0;
}

// Such a frame lives in frames_ alone, so removing a sheet leaves it in place, but a sheet loaded
// later with the same name replaces it for good.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame && !name.empty()) frames_[name] = {frame, std::string()};
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.frame.get();
}

// The sheet's own copy stays in sheets_: the sheet still counts as loaded, and its frame can
// return if another sheet takes the name and is then removed.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

// Searches linearly and returns the alphabetically first match. Rotation, offset and original size
// are not compared.
std::string SpriteFrameCache::getNameOfFrame(const SpriteFrame* frame) const {
    if (!frame) return {};
    for (const auto& [name, entry] : frames_)
        if (entry.frame->getTexture() == frame->getTexture() &&
            entry.frame->getRectInPixels() == frame->getRectInPixels())
            return name;
    return {};
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = sheets_.find(plist);
    if (it == sheets_.end()) return;
    // The frames are moved out and the record erased before the loop, so the search for another
    // holder cannot find the sheet being removed.
    const std::map<std::string, RefPtr<SpriteFrame>> own = std::move(it->second.frames);
    sheets_.erase(it);
    // A name that a later sheet or addSpriteFrame took over belongs to that one now.
    for (const auto& named : own) {
        const std::string& name = named.first;
        auto entry = frames_.find(name);
        if (entry == frames_.end() || entry->second.sheet != plist) continue;
        // Example: sheets A, B and C, loaded in that order, all hold "x". Removing C hands "x" to
        // B; removing A afterwards changes nothing, as the entry then belongs to B.
        auto holder = sheets_.end();  // the latest loaded sheet that holds the name too
        for (auto sheet = sheets_.begin(); sheet != sheets_.end(); ++sheet)
            if (sheet->second.frames.count(name) &&
                (holder == sheets_.end() || sheet->second.loadOrder > holder->second.loadOrder))
                holder = sheet;
        if (holder != sheets_.end())
            entry->second = {holder->second.frames.at(name), holder->first};
        else
            frames_.erase(entry);
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    sheets_.clear();
}

}  // namespace engine
