// One covered area of the daily scratch card: a mark under a grey cover held in a render
// texture, which a 30 x 30 eraser brush clears (alpha only) each frame while the area is
// being scratched. The area keeps the box of its strokes and counts as fully scratched once
// that box spans 1.2 times its size both ways. It knows nothing of winning or paying.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"

namespace engine {
class RenderTexture;
class Touch;
}  // namespace engine

class ScratchLayer : public engine::ColorLayer {
public:
    static constexpr int kMarkTag = 1;
    static constexpr int kCoverSpriteTag = 2;
    static constexpr int kMarkZ = 0;
    static constexpr int kCoverZ = 5;
    static constexpr float kBrushSide = 30;   // design units
    static constexpr float kFullRate = 1.2f;  // stroke box over the area, both ways
    static constexpr const char* kSizeFrame = "scratch_mark2.png";  // gives the area its size
    static constexpr engine::Color3B kCoverColor{166, 166, 166};

    static ScratchLayer* create();
    bool init() override;
    // Erases under the brush while scratched and not disabled.
    void update(float dt) override;

    // Shows the mark and lays a fresh whole cover over it.
    void setBackgroundImage(const std::string& frameName);
    // Swaps the mark's picture; the cover stays as it is.
    void changeBackgroundImage(const std::string& frameName);
    // No more touches and no more erasing; the cover keeps its state.
    void setDisableTouch();

    virtual bool getScratched() const { return scratched_; }
    virtual void setScratched(bool scratched) { scratched_ = scratched; }
    virtual bool getAtari() const { return atari_; }
    virtual void setAtari(bool atari) { atari_ = atari; }
    virtual bool getAllScratched() const { return allScratched_; }
    virtual void setAllScratched(bool all) { allScratched_ = all; }
    virtual int getKind() const { return kind_; }
    virtual void setKind(int kind) { kind_ = kind; }

    bool isTouchDisabled() const { return touchDisabled_; }
    // The stroke box in the area's own coordinates.
    engine::Rect getStrokeBox() const;
    engine::RenderTexture* getCoverTexture() const { return coverTexture_; }

private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void addStroke(engine::Vec2 at);

    bool scratched_ = false;     // the first scratching move has come
    bool atari_ = false;         // hides the winning mark (set by the card)
    bool allScratched_ = false;  // the stroke box has reached the full rate both ways
    int kind_ = 0;               // spare property
    float strokeMinX_ = 0, strokeMinY_ = 0, strokeMaxX_ = 0, strokeMaxY_ = 0;  // area space
    bool touchDisabled_ = false;                     // set by setDisableTouch
    engine::RenderTexture* coverTexture_ = nullptr;  // child at kCoverZ
    engine::RefPtr<engine::Sprite> brush_;           // the eraser, drawn into the cover
};
