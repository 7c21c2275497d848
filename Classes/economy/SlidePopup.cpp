/*
 * Opens and closes a sliding popup made of a dimmer and a panel inside it. open returns the panel;
 * close takes the dimmer, the panel's parent, and uses its node name to record that closing has
 * begun.
 */
#include "economy/SlidePopup.h"

#include "engine/scene/Node.h"
#include "ui/ModalLayer.h"
#include "ui/PopupPanel.h"
#include "ui/PopupSlide.h"

using namespace engine;

namespace {
constexpr const char* kClosingName = "closing";  // a dimmer once its close began
constexpr int kPanelZ = 1;
}  // namespace

Node* SlidePopup::open(Node* parent, float widthScale, float heightScale, const Tags& tags) {
    ModalLayer* dimmer = PopupPanel::addDimmer(parent, tags.dimmerZ, tags.dimmerTag);
    if (!dimmer) return nullptr;
    return PopupPanel::slideIn(dimmer, widthScale, heightScale, kPanelZ, tags.panelTag);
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
        // With no panel there is nothing to slide, so removal is immediate; the reference keeps
        // the dimmer alive while then runs.
        RefPtr<Node> keep(dimmer);
        finish();
        return;
    }
    PopupSlide::slideOut(panel, dimmer->getContentSize().height, std::move(finish));
}
