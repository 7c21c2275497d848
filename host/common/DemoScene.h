// The engine demo the hosts run until the game is linked in: a background, sheet sprites
// (one spinning, one turning about the vertical axis), a nine-slice popup that slides in
// with a back ease and holds a wrapped Japanese label with one red letter, a bouncing menu
// button that slides the popup out and in, a name box to type into, and a particle effect.
// Escape (back) ends it.
#pragma once

#include "engine/scene/Scene.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/ui/EditBox.h"

namespace host {

class DemoScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static DemoScene* create();
    bool init() override;

    bool isPopupShown() const { return popupShown_; }
    engine::EditBox* getNameBox() const { return nameBox_; }

private:
    void addSprites();
    void addPopup();
    void addButton();
    void addNameBox();
    void addParticles();
    void togglePopup();
    void bounce(engine::Node* node);

    engine::NineSliceSprite* popup_ = nullptr;  // child
    engine::EditBox* nameBox_ = nullptr;        // child
    bool popupShown_ = false;                   // slid in (or sliding in)
};

}  // namespace host
