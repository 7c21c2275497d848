// Scenes and layers: full-screen nodes whose position names their bottom-left corner
// (the anchor does not count for positioning unless setAnchorPositions(true)).
// ColorLayer fills its rectangle; its opacity is its own colour's alpha.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    Layer();
    static Layer* create();
    bool init() override;

};

class Scene : public Node {
public:
    Scene();
    static Scene* create();
    // A new scene holding the node (a screen's layer); null when the node is null.
    static Scene* createWithChild(Node* child);
    bool init() override;

};

class ColorLayer : public Layer {
public:
    ColorLayer() = default;
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);

    void setOpacity(uint8_t opacity) override { opacity_ = opacity; }
    Color4B getColor4B() const { return {color_, opacity_}; }
    void draw(Renderer& renderer, const DrawContext& own) override;

};

}  // namespace engine
