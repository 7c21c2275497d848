// The node behind one letter of a Label: a Sprite child placed over the glyph. It draws
// nothing itself (the label's texture holds the glyph); its colour, opacity and visibility
// recolour or hide that letter in the label's next rendering.
#pragma once

#include "engine/sprite/Sprite.h"

namespace engine {

class LabelLetter : public Sprite {
public:
    LabelLetter() = default;
    static LabelLetter* create(int index);
    using Sprite::init;
    bool init(int index);
    int getLetterIndex() const { return index_; }

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void setVisible(bool visible) override;
    void draw(Renderer&, const DrawContext&) override {}

private:
    void notifyLabel();
    int index_ = 0;  // UTF-8 character index in the label's text
};

}  // namespace engine
