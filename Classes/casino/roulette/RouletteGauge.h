// The timing gauge's rules: the widths of its coloured segments by bet and item, where
// each part of the bar lies, the marker's sweep time by table, and the grade
// (`GaugeGrade`) of a marker position. Sizes are the bar image's; the scene lays the nodes.
#pragma once

#include <array>

#include "engine/base/Types.h"

namespace RouletteRules {

// `GaugeGrade`: the tag of the part that holds the marker.
inline constexpr int kGradeNone = 0;
inline constexpr int kGradeRed = 35;
inline constexpr int kGradeYellow = 36;
inline constexpr int kGradeGreen = 37;
inline constexpr int kGradeFirstBomb = 38;
inline constexpr int kGradeLastBomb = 41;
bool isBombGrade(int grade);

// Items that widen the segments (item 4 doubles the payout and widens nothing).
inline constexpr int kItemDoublePayout = 4;
inline constexpr int kItemWidenLittle = 101;  // factor 1.3
inline constexpr int kItemWidenMore = 102;    // factor 1.5
inline constexpr int kItemWidenDouble = 103;  // factor 2.0; also completes tutorial 22
// 1.3, 1.5 and 2.0 for the items 101 to 103, else 1.0.
float wideningFactor(int itemNo);

struct GaugeWidths {
    float red;
    float yellow;
    float green;
    float bomb;  // always 10
};
// (b + 4, b + 9, b + 14) * factor, with the bet allowance b: 0 a number (and any code up to
// 19 or from 50), 1 a column, 4 a row, 5 a colour.
GaugeWidths gaugeWidths(int betArea, int itemNo);

// One part of the bar: its tag (the grade) and horizontal extent.
struct GaugePart {
    int grade;
    float centreX;
    float width;
};
// The seven parts in the order a stop tests them: bombs 38 to 41, red, yellow, green. Their
// centres lie at fractions of the bar from its left end: bombs 0.10, 0.40, 0.65, 0.90, green
// 0.25, yellow 0.50, red 0.75. barX is the bar's centre, barWidth its image width.
std::array<GaugePart, 7> gaugeParts(float barX, float barWidth, const GaugeWidths& widths);

// The grade of a marker at markerX: the first part in test order whose extent holds it,
// edges included; kGradeNone when none does.
int gaugeGrade(const std::array<GaugePart, 7>& parts, float markerX);

// The centre of a part of a grade (the forced stop of the first gauge moves to red's).
float partCentreX(const std::array<GaugePart, 7>& parts, int grade);

// Seconds for one sweep from end to end: table 3 0.5, table 2 0.6, any other 0.7.
float sweepSeconds(int table);

// Layout on the board (bw, bh; VH the visible height; gh the bar image's height).
inline constexpr float kGaugeBarLift = 100.0f;        // bar centre at VH - 2 * gh - 100
inline constexpr float kGaugePartInset = 10.0f;       // parts are gh - 10 high
inline constexpr float kGaugeStopY = 174.0f;          // STOP at (bw / 2, 174)
inline constexpr float kGaugeItemIconInsetX = 30.0f;  // item icon at (bw - 30, bh - 130)
inline constexpr float kGaugeItemIconInsetY = 130.0f;

// The first gauge zooms the wheel and the ball in over 0.2 s; a retry keeps the zoom and
// puts the ball back where the first spiral ended.
inline constexpr float kGaugeZoom = 1.6f;
inline constexpr float kGaugeZoomSeconds = 0.2f;
inline constexpr engine::Vec2 kGaugeWheelShift = {0, -120};
inline constexpr engine::Vec2 kGaugeBallShift = {-4, -70};
inline constexpr float kRetryBallAngle = -23.6f;  // radians
inline constexpr float kRetryBallRadius = 80.0f;
// The retry's ball: windowCentre + (cos, sin)(-23.6) * 80 + the zoom's ball shift.
engine::Vec2 retryBallPosition(engine::Vec2 windowCentre);

}  // namespace RouletteRules
