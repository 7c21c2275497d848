/*
 * Turns finger strokes into holes in a cover. The touch handlers only move the brush and widen the
 * stroke box; the erasing itself happens in update, which draws the brush into the cover texture
 * once a frame. setBackgroundImage makes the cover and the brush and starts those updates, so
 * before it runs strokes are recorded but nothing is erased. The first move sets scratched_, which
 * lets update erase, and setDisableTouch stops both halves.
 */
#include "room/ScratchLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "state/Util.h"

using namespace engine;

namespace {

constexpr Color4B kClear{0, 0, 255, 0};    // the area itself draws nothing
constexpr Color3B kBrushColor{255, 0, 0};  // only its alpha matters
constexpr float kClearAlpha = 1.0f;        // the cover starts opaque
constexpr float kRateTolerance = 1e-4f;    // float noise of converted touch points

}  // namespace

ScratchLayer* ScratchLayer::create() {
    return createAndInit<ScratchLayer>();
}

bool ScratchLayer::init() {
    if (!initWithColor(kClear)) return false;
    setAnchorPositions(true);
    setAnchorPoint({0.5f, 0.5f});
    Sprite* mark = Sprite::createWithSpriteFrameName(kSizeFrame);
    if (mark) {
        const Size size = mark->getContentSize();
        setContentSize(size);
        mark->setPosition(size.width / 2, size.height / 2);
        addChild(mark, kMarkZ, kMarkTag);
    } else {
        // Without the mark sprite the area has no size, and onTouchBegan refuses every touch.
        setContentSize({});
    }
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch) { onTouchMoved(touch); };
    // Lifting the finger resets nothing, so a later touch goes on widening the same stroke box.
    listener->onTouchEnded = [](Touch*) {};
    listener->onTouchCancelled = [](Touch*) {};
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
    return true;
}

void ScratchLayer::setBackgroundImage(const std::string& frameName) {
    auto* mark = static_cast<Sprite*>(getChildByTag(kMarkTag));
    if (!mark) return;
    Util::replaceSpriteImageFromCache(mark, frameName);

    const Size size = getContentSize();
    const int w = int(size.width), h = int(size.height);
    Sprite* cover = Sprite::create();
    cover->setTextureRect({0, 0, size.width, size.height});
    cover->setColor(kCoverColor);
    cover->setPosition(size.width / 2, size.height / 2);
    cover->setTag(kCoverSpriteTag);

    brush_ = Sprite::create();
    brush_->setTextureRect({0, 0, kBrushSide, kBrushSide});
    brush_->setColor(kBrushColor);
    brush_->setBlendFunc(BlendFunc::ERASE);

    // coverTexture_ is a plain pointer to a child, so the old cover must leave the tree before the
    // pointer is overwritten.
    if (coverTexture_) coverTexture_->removeFromParent();
    coverTexture_ = RenderTexture::create(w, h);
    if (!coverTexture_) return;
    coverTexture_->setPosition(mark->getPosition());
    // Erasing lowers the alpha and leaves the grey as it was, so the texture has to be blended by
    // its own alpha for the mark to show through.
    coverTexture_->getSprite()->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    addChild(coverTexture_, kCoverZ);
    coverTexture_->clear(0, 0, 0, kClearAlpha);
    coverTexture_->visitNode(cover);
    scheduleUpdate();
}

void ScratchLayer::changeBackgroundImage(const std::string& frameName) {
    if (auto* mark = static_cast<Sprite*>(getChildByTag(kMarkTag)))
        Util::replaceSpriteImageFromCache(mark, frameName);
}

void ScratchLayer::setDisableTouch() {
    Director::getInstance()->getEventDispatcher()->removeEventListenersForNode(this);
    touchDisabled_ = true;
    log(" %d is disabled", getTag());
}

Rect ScratchLayer::getStrokeBox() const {
    return {strokeMinX_, strokeMinY_, strokeMaxX_ - strokeMinX_, strokeMaxY_ - strokeMinY_};
}

// Accepting a touch only places the brush; on an untouched area a tap without a move erases
// nothing and does not count as scratching.
bool ScratchLayer::onTouchBegan(Touch* touch) {
    if (touchDisabled_) return false;
    const Vec2 at = convertToNodeSpace(touch->getLocation());
    Node* mark = getChildByTag(kMarkTag);
    if (!mark || !mark->getBoundingBox().containsPoint(at)) return false;
    logDebug("touched => %d", getTag());
    if (brush_) brush_->setPosition(at);
    return true;
}

void ScratchLayer::onTouchMoved(Touch* touch) {
    const Vec2 at = convertToNodeSpace(touch->getLocation());
    if (brush_) brush_->setPosition(at);
    addStroke(at);
    // Set after addStroke, which reads the flag to recognise the first point. Set earlier, the box
    // would grow from its initial zeros and take in the area's corner.
    scratched_ = true;
}

// Measures the extent of the strokes, not the surface erased. An area 100 x 50 is full once the
// box spans 120 x 60; as the brush adds 30 each way, its centres must lie 90 and 30 apart. Moves
// may run outside the area, which is how the box can outgrow it. The first point only starts the
// box, and a full box is frozen.
void ScratchLayer::addStroke(Vec2 at) {
    const float half = kBrushSide / 2;
    if (!scratched_) {
        strokeMinX_ = at.x - half;
        strokeMaxX_ = at.x + half;
        strokeMinY_ = at.y - half;
        strokeMaxY_ = at.y + half;
        return;
    }
    if (allScratched_) return;
    strokeMinX_ = std::min(strokeMinX_, at.x - half);
    strokeMaxX_ = std::max(strokeMaxX_, at.x + half);
    strokeMinY_ = std::min(strokeMinY_, at.y - half);
    strokeMaxY_ = std::max(strokeMaxY_, at.y + half);
    const Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    const float rateX = (strokeMaxX_ - strokeMinX_) / size.width;
    const float rateY = (strokeMaxY_ - strokeMinY_) / size.height;
    logDebug("rate_x => %f, rate_y => %f", rateX, rateY);
    if (rateX >= kFullRate - kRateTolerance && rateY >= kFullRate - kRateTolerance)
        allScratched_ = true;
}

void ScratchLayer::update(float) {
    if (touchDisabled_ || !scratched_ || !coverTexture_ || !brush_) return;
    coverTexture_->begin();
    // Only alpha may be written here, or the brush could change the cover's colour too; the full
    // mask is put back before the pass ends.
    coverTexture_->setColorMask(false, false, false, true);
    coverTexture_->visitNode(brush_.get());
    coverTexture_->setColorMask(true, true, true, true);
    coverTexture_->end();
}
