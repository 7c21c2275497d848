/*
 * Passes changes of a letter's colour, opacity or visibility on to the parent Label, which
 * recomposes its texture when it is next needed.
 */
#include "engine/label/LabelLetter.h"

#include "engine/label/Label.h"

namespace engine {

LabelLetter* LabelLetter::create(int index) { return createAndInit<LabelLetter>(index); }

bool LabelLetter::init(int index) {
    index_ = index;
    return Sprite::init();
}

void LabelLetter::notifyLabel() {
    // Without a Label as parent, nothing is notified.
    if (auto* label = dynamic_cast<Label*>(getParent())) label->letterChanged();
}

void LabelLetter::setColor(const Color3B& color) {
    // An equal value returns early and spares the label a recomposition.
    if (color == color_) return;
    Sprite::setColor(color);
    notifyLabel();
}

void LabelLetter::setOpacity(uint8_t opacity) {
    if (opacity == opacity_) return;
    Sprite::setOpacity(opacity);
    notifyLabel();
}

void LabelLetter::setVisible(bool visible) {
    if (visible == visible_) return;
    Sprite::setVisible(visible);
    notifyLabel();
}

}  // namespace engine
