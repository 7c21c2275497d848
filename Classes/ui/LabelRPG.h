// A TTF label that types its text out one UTF-8 character per tick of the timer
// "textTimer", keeping the text's top-left corner pinned beside the anchor position, and
// can show the rest at once. Only TTF labels type; a second start restarts the typing.
#pragma once

#include <string>

#include "engine/label/Label.h"

class LabelRPG : public engine::Label {
public:
    // The text argument is not shown (texts come through setStringWithRunText); the label
    // is always left- and top-aligned. Null when the font file cannot be used.
    static LabelRPG* createWithTTF(const engine::TTFConfig& config, const std::string& text,
                                   engine::TextHAlignment hAlignment, float maxLineWidth);

    // Stores the anchor position and moves the label to it.
    void setOriginalPosition(const engine::Vec2& position);
    // Starts typing the text out, one character every interval seconds.
    void setStringWithRunText(const std::string& text, float interval);
    // True while part of the text is still to come.
    bool isMessageRemain() const;
    // Stops the typing and shows the whole text (without moving the label).
    void showAllMessage();

    unsigned getShownBytes() const { return shownBytes_; }
    const engine::Vec2& getOriginalPosition() const { return originalPosition_; }

    static constexpr const char* kTimerKey = "textTimer";
    static constexpr unsigned kShowAllExtraBytes = 10;

private:
    void typeNext(float dt);
    bool isTrueTypeLabel() const;

    unsigned shownBytes_ = 0;        // bytes of the full text on show
    std::string fullText_;           // the text being typed
    engine::Vec2 originalPosition_;  // where the typed text is pinned
};
