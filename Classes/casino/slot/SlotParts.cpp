#include "casino/slot/SlotParts.h"

#include "engine/actions/Actions.h"
#include "engine/label/Label.h"
#include "ui/Fonts.h"

using namespace engine;

void SlotParts::blinkForever(Node* arrow) {
    arrow->setVisible(false);
    arrow->runAction(Sequence::create(
        DelayTime::create(kArrowShowSeconds), Show::create(), CallFuncN::create([](Node* node) {
            node->runAction(RepeatForever::create(Sequence::create(
                FadeOut::create(kArrowBlinkSeconds), FadeIn::create(kArrowBlinkSeconds))));
        })));
}

Label* SlotParts::gameLabel(const std::string& text, float size, const Color3B& colour) {
    Label* label = Label::createWithTTF(text, Fonts::kGame, size);
    if (label) label->setColor(colour);
    return label;
}
