// A picture stretched in nine patches: the corners keep their size, the edges stretch along
// one axis and the middle along both, so a popup frame can take any content size. Cap
// insets name the middle patch (design units, origin at the picture's top-left); the
// default is the middle third of each side. When the size is smaller than the corners,
// the corners shrink in proportion. Assumes untrimmed frames; rotated frames are handled.
#pragma once

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"
#include "engine/sprite/SpriteFrame.h"

namespace engine {

class NineSliceSprite : public Node {
public:
    NineSliceSprite();
    // Null when the file or frame cannot be found.
    static NineSliceSprite* create(const std::string& file);
    static NineSliceSprite* create(const std::string& file, const Rect& capInsets);
    static NineSliceSprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());
    static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    // An empty rect restores the default (middle third).
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }
    // The size drawn (same as the content size).
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    // The picture's own size in design units.
    Size getOriginalSize() const;
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }

    void draw(Renderer& renderer, const DrawContext& own) override;

private:
    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;  // design units, origin top-left of the picture
    BlendFunc blend_;
};

}  // namespace engine
