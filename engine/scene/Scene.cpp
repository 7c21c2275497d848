/*
 * Builds the full-screen containers and the solid colour layer. Layer and Scene copy the
 * director's window size in init, so the director needs its size before either is created.
 * ColorLayer keeps its RGB in color_ and its alpha in opacity_, then draws with the colour and
 * opacity handed to it in the draw context.
 */
#include "engine/scene/Scene.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() {
    anchorPoint_ = {0.5f, 0.5f};
    anchorPositions_ = false;
}

Layer* Layer::create() { return createAndInit<Layer>(); }

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Scene::Scene() {
    anchorPoint_ = {0.5f, 0.5f};
    anchorPositions_ = false;
}

Scene* Scene::create() { return createAndInit<Scene>(); }

Scene* Scene::createWithChild(Node* child) {
    // Checked before create(), so a null child never leaves an empty scene behind.
    if (!child) return nullptr;
    Scene* scene = create();
    if (scene) scene->addChild(child);
    return scene;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

ColorLayer* ColorLayer::create(const Color4B& color) {
    return createAndInit<ColorLayer>([&](ColorLayer& layer) { return layer.initWithColor(color); });
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    return createAndInit<ColorLayer>(
        [&](ColorLayer& layer) { return layer.initWithColor(color, width, height); });
}

bool ColorLayer::initWithColor(const Color4B& color) {
    // Read once here; the two-size overload below stores it like a size given by the caller.
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    color_ = {color.r, color.g, color.b};
    opacity_ = color.a;
    setContentSize({width, height});
    return true;
}

void ColorLayer::draw(Renderer& renderer, const DrawContext& own) {
    // Tests the context's opacity, not opacity_, because that is the value the fill uses.
    if (own.opacity == 0) return;
    renderer.fillRect({0, 0, contentSize_.width, contentSize_.height}, own.transform,
                      {own.color, own.opacity});
}

}  // namespace engine
