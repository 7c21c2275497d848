/*
 * Each typing tick moves shownBytes_ past one whole character of fullText_ and shows the text up
 * to there. The same counter tells isMessageRemain whether text is left and typeNext when to stop
 * its timer. The anchor should be set before typing starts, because each step works out the
 * label's position from it.
 */
#include "ui/LabelRPG.h"

#include <algorithm>

using namespace engine;

namespace {

// Bytes of the UTF-8 character that starts with this byte.
unsigned characterLength(unsigned char lead) {
    // Only the lead byte is looked at: 0xC3 gives 2, 0xE3 gives 3.
    if (lead < 0x80) return 1;
    if (lead <= 0xDF) return 2;
    if (lead <= 0xEF) return 3;
    return 4;
}

}  // namespace

LabelRPG* LabelRPG::createWithTTF(const TTFConfig& config, const std::string&, TextHAlignment,
                                  float maxLineWidth) {
    return createAndInit<LabelRPG>([&](LabelRPG& label) {
        if (!label.init() || !label.setTTFConfig(config)) return false;
        label.setAlignment(TextHAlignment::LEFT, TextVAlignment::TOP);
        label.setMaxLineWidth(maxLineWidth);
        return true;
    });
}

void LabelRPG::setOriginalPosition(const Vec2& position) {
    originalPosition_ = position;
    setPosition(position);
}

void LabelRPG::setStringWithRunText(const std::string& text, float interval) {
    if (!isTrueTypeLabel()) return;
    // The old string stays on screen until the first tick, and an empty text never replaces it.
    shownBytes_ = 0;
    fullText_ = text;
    unschedule(kTimerKey);  // a running typing starts over with the new text
    schedule([this](float dt) { typeNext(dt); }, kTimerKey, interval, kRepeatForever, 0);
}

bool LabelRPG::isMessageRemain() const {
    return shownBytes_ < fullText_.size();
}

void LabelRPG::showAllMessage() {
    unschedule(kTimerKey);
    setString(fullText_);
    // Any value at or past the size means finished, so the extra bytes do no harm.
    shownBytes_ = unsigned(fullText_.size()) + kShowAllExtraBytes;
}

void LabelRPG::typeNext(float) {
    if (shownBytes_ >= fullText_.size()) {
        unschedule(kTimerKey);
        return;
    }
    const unsigned next =
        shownBytes_ + characterLength(static_cast<unsigned char>(fullText_[shownBytes_]));
    // The cap keeps a character cut off at the end of the text from pushing the count past it.
    shownBytes_ = std::min(next, unsigned(fullText_.size()));
    setString(fullText_.substr(0, shownBytes_));

    // The text's top-left corner stays half a system-font size right of and below the anchor.
    const Size size = getContentSize();
    const float margin = getSystemFontSize() / 2;
    // The label grows around its centre, so half its new size is added each time to hold the
    // corner still.
    setPosition(originalPosition_.x + margin + size.width / 2,
                originalPosition_.y - size.height / 2 - margin);
}

bool LabelRPG::isTrueTypeLabel() const {
    return systemFontName_.empty() && !ttfConfig_.fontFilePath.empty();
}
