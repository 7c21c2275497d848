/*
 * Builds the slot screens' blinking arrow and their labels, with popupText layered on gameLabel.
 */
#include "casino/slot/SlotParts.h"

#include "engine/actions/Actions.h"
#include "engine/label/Label.h"
#include "ui/Fonts.h"

using namespace engine;

namespace {

constexpr Color3B kPopupInk{0, 0, 0};
constexpr float kPopupTextMargin = 20;  // the panel's width less the text's

}  // namespace

void SlotParts::blinkForever(Node* arrow) {
    arrow->setVisible(false);
    // The endless blink is started from the callback as an action of its own, so this sequence
    // stays finite and ends once the arrow shows.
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

Label* SlotParts::popupText(const std::string& text, float panelWidth, float size) {
    Label* label = gameLabel(text, size, kPopupInk);
    // gameLabel passes on a failed creation as null, so callers must check the result.
    if (!label) return nullptr;
    label->setAlignment(TextHAlignment::LEFT);
    // A panel 300 wide wraps its text at 280.
    label->setMaxLineWidth(panelWidth - kPopupTextMargin);
    return label;
}
