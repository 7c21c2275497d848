// The offer of the wing packs when the player lacks gold wings: a popup that slides in
// from above with two lines of "goldwingasktext" (and the debt under them), a buy button
// that pushes the wing-pack scene and a close button; either slides the popup out, after
// which the offer removes itself. It swallows every touch while it is up. The caller
// places it at the centre of the visible area and adds it to its own layer.
#pragma once

#include <string>

#include "engine/scene/Scene.h"
#include "state/TextTable.h"

class GoldWingAskLayer : public engine::ColorLayer {
public:
    ~GoldWingAskLayer() override;
    static GoldWingAskLayer* create();
    bool init() override;
    void update(float dt) override;

    // "0" for zero or fewer seconds, else text 4 (h, m, s) or text 5 (m, s).
    std::string convertSecToHour(int seconds);
    // Shows the share wait on the popup's children tagged 3 and 4, when they exist.
    void updateSnsPostRemain(float dt);

    // The first press of either button (the offer acts on it only).
    bool isAnswered() const { return answered_; }

    static constexpr int kPopupTag = 2;
    static constexpr int kPopupZ = 1;
    static constexpr int kSnsRemainTag = 3;
    static constexpr int kSnsReadyTag = 4;
    static constexpr float kPopupWidthFactor = 1.1f;
    static constexpr float kFontSize = 18;
    static constexpr float kSignColumns = 6;      // the sign stands this many widths left of centre
    static constexpr float kSignRows = 3;         // and this many heights below the top
    static constexpr float kFirstLineShift = 10;  // first line right of centre
    static constexpr float kButtonGap = 20;

private:
    void answer(bool buy);

    engine::Size window_;  // the window size at build
    TextTable texts_;      // "goldwingasktext"
    bool answered_ = false;
};
