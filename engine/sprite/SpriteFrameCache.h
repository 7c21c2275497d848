// Named sprite frames, mostly from sheet files in our plist format: a root dictionary with
// "texture" (the sheet image's file name) and "frames", a dictionary from frame name to
// {x, y, w, h, rotated, offsetX, offsetY, sourceWidth, sourceHeight} in texture pixels
// (w and h are the picture's own, unrotated size). Depends on FileUtils and TextureCache.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/sprite/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds every frame of a sheet; false (nothing added) when the sheet or its texture
    // cannot be read or a number in it is not finite. Loading the same sheet again
    // replaces its frames.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same, with the sheet's texture given.
    bool addSpriteFramesWithFile(const std::string& plist, Texture* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when the name is not cached.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // The name of a cached frame showing the same part of the same texture as frame; empty
    // when none does.
    std::string getNameOfFrame(const SpriteFrame* frame) const;
    // Removes the frames a sheet added and still owns (not those of the same name that
    // another sheet or addSpriteFrame has put in their place since). A name that another
    // loaded sheet also holds goes back to that sheet's frame (the latest loaded of them).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    bool addFrames(const std::string& plist, const ValueMap& root, Texture* texture);

    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string sheet;  // the sheet that added it; empty for addSpriteFrame
    };
    struct Sheet {
        std::map<std::string, RefPtr<SpriteFrame>> frames;  // its own, by name
        uint64_t loadOrder = 0;                             // higher: loaded later
    };
    std::map<std::string, Entry> frames_;  // name -> frame
    std::map<std::string, Sheet> sheets_;  // sheet file -> its frames
    uint64_t loads_ = 0;                   // sheets loaded so far
};

}  // namespace engine
