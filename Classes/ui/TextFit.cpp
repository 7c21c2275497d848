/*
 * Sets a label's text at the wanted size, then measures and shrinks it until it fits or reaches
 * the floor.
 */
#include "ui/TextFit.h"

#include "engine/label/Label.h"

using namespace engine;

namespace TextFit {

void setText(Label* label, const std::string& text, const Size& box, float fontSize,
             float minFontSize) {
    if (!label) return;
    label->setFontSize(fontSize);
    if (box.width > 0) label->setDimensions(box.width, 0);
    label->setString(text);
    if (box.width <= 0 || box.height <= 0) return;
    float size = fontSize;
    // The floor is tested before each step: from 8 with a floor of 7, the sizes go 8, 7.5, 7 and
    // stop.
    while (label->getContentSize().height > box.height && size - kFontSizeStep >= minFontSize) {
        size -= kFontSizeStep;
        label->setFontSize(size);
    }
}

}  // namespace TextFit
