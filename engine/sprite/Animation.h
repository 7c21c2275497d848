// The frames of a frame animation with a delay per frame (seconds), a loop count and
// whether the sprite gets its original frame back when the animation ends or is stopped.
// Played by the Animate action.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/sprite/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    void addSpriteFrame(SpriteFrame* frame);
    // Adds a cached frame by name; false when there is none.
    bool addSpriteFrameWithName(const std::string& name);
    // Adds a whole image file as a frame; false when it cannot be read.
    bool addSpriteFrameWithFile(const std::string& file);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    // Seconds of one loop.
    float getDuration() const { return delayPerUnit_ * float(frames_.size()); }

    Animation() = default;  // made through create()
    bool init() { return true; }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0.1f;          // seconds each frame shows
    unsigned loops_ = 1;                 // times the frames play
    bool restoreOriginalFrame_ = false;  // give the sprite its frame back at the end
};

}  // namespace engine
