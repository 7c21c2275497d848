/*
 * Supplies the steps for assembling a popup: make the dimmer, slide a panel in on it, then stack
 * labels. Each step's result feeds the next, as addDimmer returns the parent for slideIn, and
 * addBelow returns an edge to pass as the next label's top.
 */
#include "ui/PopupPanel.h"

#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/NineSliceSprite.h"
#include "ui/BarParts.h"
#include "ui/ModalLayer.h"
#include "ui/PopupSlide.h"

using namespace engine;

ModalLayer* PopupPanel::addDimmer(Node* parent, int z, int tag) {
    ModalLayer* dimmer = ModalLayer::create();
    if (!parent || !dimmer) return nullptr;
    const Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    // The visible centre is a world position, so it is converted to the parent's space; otherwise
    // a parent away from the origin would shift the dimmer.
    dimmer->setPosition(parent->convertToNodeSpace(director->getVisibleOrigin() +
                                                   Vec2(visible.width / 2, visible.height / 2)));
    parent->addChild(dimmer, z, tag);
    return dimmer;
}

Node* PopupPanel::slideIn(Node* dimmer, float widthScale, float heightScale, int z, int tag) {
    Node* panel = NineSliceSprite::createWithSpriteFrameName("popup.png");
    if (!panel) panel = BarParts::frameOrEmpty("popup.png");
    const Size frame = panel->getContentSize();
    panel->setContentSize({frame.width * widthScale, frame.height * heightScale});
    panel->setAnchorPoint({0.5f, 0.5f});
    const Size area = dimmer->getContentSize();
    dimmer->addChild(panel, z, tag);
    PopupSlide::slideIn(panel, area.width / 2, area.height / 2, area.height);
    return panel;
}

float PopupPanel::addBelow(Node* parent, Label* label, float x, float top) {
    if (!label) return top;
    // With top 200 and a label 30 high, the centre goes to 185 and the returned edge is 170.
    const float height = label->getContentSize().height;
    label->setPosition(x, top - height / 2);
    parent->addChild(label);
    return top - height;
}
