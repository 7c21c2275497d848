/*
 * Turns random draws into a spin and supplies the geometry to show it, as pure functions that keep
 * no state. spinDraw picks the candidate and takes its offset from the band tables; lastTurn and
 * stoppedRotation turn that pair into wheel angles, and pointerPos goes back from an angle to a
 * pocket. For the ball, the caller keeps the angle and on each tick asks isBallRunOver, ballTarget
 * and then nextBallAngle.
 */
#include "casino/roulette/RouletteSpin.h"

#include <cmath>

namespace RouletteRules {

namespace {

constexpr int kHalfTurn = 180;
constexpr int kFullTurn = 360;
constexpr int kPointerPos = 10;  // a turn of (10 - p) brings the pocket at p under the pointer

// Offset bands: draws up to `last` give `offset`, tested in order.
struct Band {
    int last;
    int offset;
};
// Bounds must ascend, since offsetIn takes the first band that holds the draw. A draw of 16 fails
// 14, passes 18 and gives 1.
constexpr Band kNumberBands[] = {{14, 2}, {18, 1}, {20, 0}};
constexpr Band kColumnBands[] = {{6, 2}, {14, 1}, {16, -1}, {20, 0}};
constexpr Band kRowBands[] = {{2, 2}, {8, 1}, {13, -1}, {20, 0}};
constexpr Band kColourBands[] = {{1, 2}, {6, 1}, {14, -1}, {20, 0}};

constexpr int kCoveredByNumber = 1;
constexpr int kCoveredByColumn = 3;
constexpr int kCoveredByRow = 6;
constexpr int kCoveredByColour = 9;

template <size_t N>
int offsetIn(const Band (&bands)[N], int draw) {
    for (const Band& band : bands) {
        if (draw <= band.last) return band.offset;
    }
    return 0;
}

// Ball bands: above `above` radians the ball runs at `radius` with `step`.
struct BallBand {
    double above;
    BallStep ball;
};
// Bounds must descend: ballStep returns the first one the angle is above. An angle equal to a
// bound falls to the next band inwards.
constexpr BallBand kBallBands[] = {
    {-6.3, {130.0f, 0.2f}},
    {-12.6, {120.0f, 0.2f}},
    {-18.9, {100.0f, 0.12f}},
    {-22.2, {90.0f, 0.08f}},
};
constexpr BallStep kInnermostBall = {80.0f, 0.04f};

// Label spacing on the number frame, by the count of covered numbers.
constexpr float kLabelGap = 40.0f;
constexpr float kColourLabelGap = 20.0f;
constexpr float kColumnFirstLabel = -40.0f;  // from the frame's middle
constexpr float kRowFirstLabel = -100.0f;
constexpr float kColourFirstLabel = -80.0f;

}  // namespace

int wheelOffset(int coveredCount, int draw) {
    switch (coveredCount) {
        case kCoveredByNumber:
            return offsetIn(kNumberBands, draw);
        case kCoveredByColumn:
            return offsetIn(kColumnBands, draw);
        case kCoveredByRow:
            return offsetIn(kRowBands, draw);
        case kCoveredByColour:
            return offsetIn(kColourBands, draw);
        default:
            return 0;
    }
}

SpinDraw spinDraw(const WheelTable& table, const std::vector<int>& covered, int indexDraw,
                  int offsetDraw) {
    SpinDraw draw;
    // An index outside the list leaves hitNo at 0, so an empty list is harmless here.
    if (indexDraw >= 0 && size_t(indexDraw) < covered.size()) draw.hitNo = covered[indexDraw];
    draw.hitPos = pocketPos(table, draw.hitNo);
    draw.wheelDiff = wheelOffset(int(covered.size()), offsetDraw);
    return draw;
}

int lastTurn(int wheelDiff, int hitPos) {
    int turn = stoppedRotation(wheelDiff, hitPos);
    // For a pocket at 100 with offset 2 the stopped rotation is 40 - 100 + 10 = -50, so the wheel
    // turns -410. At 200 it is -150 and needs no extra turn.
    return hitPos >= kHalfTurn ? turn : turn - kFullTurn;
}

int stoppedRotation(int wheelDiff, int hitPos) {
    return kPocketDegrees * wheelDiff - hitPos + kPointerPos;
}

int pointerPos(int rotation) {
    int pos = (kPointerPos - rotation) % kFullTurn;
    // The remainder of a negative number is negative or zero in C++: rotation 50 gives -40, which
    // becomes 320.
    return pos < 0 ? pos + kFullTurn : pos;
}

BallStep ballStep(float angle) {
    for (const BallBand& band : kBallBands) {
        if (double(angle) > band.above) return band.ball;
    }
    return kInnermostBall;
}

bool isBallRunOver(float angle) {
    return double(angle) < kBallEndAngle;
}

float nextBallAngle(float angle) {
    return angle - ballStep(angle).step;
}

engine::Vec2 ballTarget(float angle, engine::Vec2 centre) {
    float radius = ballStep(angle).radius;
    return {centre.x + float(std::cos(angle)) * radius, centre.y + float(std::sin(angle)) * radius};
}

float coveredLabelX(int coveredCount, int index, float frameWidth) {
    float middle = frameWidth / 2;
    switch (coveredCount) {
        case kCoveredByColumn:
            // A frame 200 wide puts the three labels at 60, 100 and 140, evenly about the middle.
            return middle + kColumnFirstLabel + kLabelGap * index;
        case kCoveredByRow:
            return middle + kRowFirstLabel + kLabelGap * index;
        case kCoveredByColour:
            return middle + kColourFirstLabel + kColourLabelGap * index;
        default:
            return middle;
    }
}

}  // namespace RouletteRules
