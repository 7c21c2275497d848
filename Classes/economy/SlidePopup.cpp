#include "economy/SlidePopup.h"

#include "engine/base/Log.h"
#include "engine/sprite/NineSliceSprite.h"
#include "ui/ModalLayer.h"
#include "ui/PopupSlide.h"

using namespace engine;

namespace {
constexpr const char* kPanelFrame = "popup.png";
constexpr const char* kClosingName = "closing";  // a dimmer once its close began
constexpr Size kMissingPanelSize{170, 160};
constexpr int kPanelZ = 1;
}  // namespace

Node* SlidePopup::open(Node* parent, Vec2 at, float widthScale, float heightScale,
                       const Tags& tags) {
    ModalLayer* dimmer = ModalLayer::create();
    if (!dimmer) return nullptr;
    dimmer->setPosition(at);
    parent->addChild(dimmer, tags.dimmerZ, tags.dimmerTag);

    Size own = kMissingPanelSize;
    Node* panel = NineSliceSprite::createWithSpriteFrameName(kPanelFrame);
    if (panel) {
        own = static_cast<NineSliceSprite*>(panel)->getOriginalSize();
    } else {
        log("popup picture %s missing", kPanelFrame);
        panel = Node::create();
        panel->setAnchorPoint({0.5f, 0.5f});
    }
    panel->setContentSize({own.width * widthScale, own.height * heightScale});
    dimmer->addChild(panel, kPanelZ, tags.panelTag);
    const Size d = dimmer->getContentSize();
    PopupSlide::slideIn(panel, d.width / 2, d.height / 2, d.height);
    return panel;
}

void SlidePopup::close(Node* dimmer, int panelTag, std::function<void()> then) {
    if (!dimmer || dimmer->getName() == kClosingName) return;
    dimmer->setName(kClosingName);
    Node* panel = dimmer->getChildByTag(panelTag);
    auto finish = [dimmer, then = std::move(then)] {
        dimmer->removeFromParent();
        if (then) then();
    };
    if (!panel) {
        RefPtr<Node> keep(dimmer);
        finish();
        return;
    }
    PopupSlide::slideOut(panel, dimmer->getContentSize().height, std::move(finish));
}
