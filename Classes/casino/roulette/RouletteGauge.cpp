/*
 * Turns a bet and an item into a timing gauge and grades where the marker stops. The widths from
 * gaugeWidths go into gaugeParts, which lays them along the bar, and the resulting array is what
 * gaugeGrade and partCentreX search. Nothing is stored between calls, so the caller must grade
 * against the same parts it drew.
 */
#include "casino/roulette/RouletteGauge.h"

#include <cmath>

#include "casino/roulette/RouletteAreas.h"

namespace RouletteRules {

namespace {

constexpr float kBombWidth = 10.0f;
constexpr float kRedBase = 4.0f;  // widths before the bet allowance and the factor
constexpr float kYellowBase = 9.0f;
constexpr float kGreenBase = 14.0f;

constexpr float kNumberAllowance = 0.0f;
constexpr float kColumnAllowance = 1.0f;
constexpr float kRowAllowance = 4.0f;
constexpr float kColourAllowance = 5.0f;

constexpr float kFactor101 = 1.3f;
constexpr float kFactor102 = 1.5f;
constexpr float kFactor103 = 2.0f;

// Where each part's centre lies along the bar, in test order.
struct PartPlace {
    int grade;
    float fraction;
};
// The order decides overlaps: bombs come first, so a bomb wins wherever a widened colour reaches
// into it. gaugeParts reads exactly seven entries.
constexpr PartPlace kPartPlaces[] = {
    {38, 0.10f},        {39, 0.40f},           {40, 0.65f},          {41, 0.90f},
    {kGradeRed, 0.75f}, {kGradeYellow, 0.50f}, {kGradeGreen, 0.25f},
};

constexpr int kTable2 = 2;
constexpr int kTable3 = 3;
constexpr float kSweepTable3 = 0.5f;
constexpr float kSweepTable2 = 0.6f;
constexpr float kSweepOther = 0.7f;

float allowance(int betArea) {
    switch (areaKindOf(betArea)) {
        case AreaKind::Column:
            return kColumnAllowance;
        case AreaKind::Row:
            return kRowAllowance;
        case AreaKind::Colour:
            return kColourAllowance;
        case AreaKind::Number:
        case AreaKind::None:
            break;
    }
    return kNumberAllowance;
}

float widthOf(int grade, const GaugeWidths& widths) {
    switch (grade) {
        case kGradeRed:
            return widths.red;
        case kGradeYellow:
            return widths.yellow;
        case kGradeGreen:
            return widths.green;
        default:
            return widths.bomb;
    }
}

}  // namespace

bool isBombGrade(int grade) {
    return grade >= kGradeFirstBomb && grade <= kGradeLastBomb;
}

float wideningFactor(int itemNo) {
    switch (itemNo) {
        case kItemWidenLittle:
            return kFactor101;
        case kItemWidenMore:
            return kFactor102;
        case kItemWidenDouble:
            return kFactor103;
        default:
            return 1.0f;
    }
}

GaugeWidths gaugeWidths(int betArea, int itemNo) {
    float b = allowance(betArea);
    float m = wideningFactor(itemNo);
    // A colour bet with item 102 gives red (5 + 4) * 1.5 = 13.5, yellow 21 and green 28.5. The
    // bomb width is left out of the factor.
    return {(b + kRedBase) * m, (b + kYellowBase) * m, (b + kGreenBase) * m, kBombWidth};
}

std::array<GaugePart, 7> gaugeParts(float barX, float barWidth, const GaugeWidths& widths) {
    std::array<GaugePart, 7> parts{};
    // A bar 200 wide centred at 160 starts at 60, which puts red's centre at 60 + 0.75 * 200 =
    // 210.
    float left = barX - barWidth / 2;
    for (size_t i = 0; i < parts.size(); ++i) {
        const PartPlace& place = kPartPlaces[i];
        parts[i] = {place.grade, left + place.fraction * barWidth, widthOf(place.grade, widths)};
    }
    return parts;
}

int gaugeGrade(const std::array<GaugePart, 7>& parts, float markerX) {
    for (const GaugePart& part : parts) {
        float half = part.width / 2;
        // A red part 8 wide centred at 210 holds 206 to 214, both included.
        if (markerX >= part.centreX - half && markerX <= part.centreX + half) return part.grade;
    }
    return kGradeNone;
}

float partCentreX(const std::array<GaugePart, 7>& parts, int grade) {
    for (const GaugePart& part : parts) {
        if (part.grade == grade) return part.centreX;
    }
    // Reached only for a grade that is not among the parts, such as kGradeNone.
    return 0.0f;
}

float sweepSeconds(int table) {
    if (table == kTable3) return kSweepTable3;
    if (table == kTable2) return kSweepTable2;
    return kSweepOther;
}

engine::Vec2 retryBallPosition(engine::Vec2 windowCentre) {
    // The angle comes to about 1.53 radians after whole turns, almost straight up. The ball lands
    // near (-1, 10) from the window's centre once the shift is added.
    engine::Vec2 onCircle(std::cos(kRetryBallAngle), std::sin(kRetryBallAngle));
    return windowCentre + onCircle * kRetryBallRadius + kGaugeBallShift;
}

}  // namespace RouletteRules
