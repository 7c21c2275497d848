// The spin's rules: the candidate number and the pointer's offset drawn at its start, the
// wheel's turns that stop it with the offset pocket under the top pointer, the skip's
// stopped orientation, the ball's spiral, and where the bet's numbers stand on the number
// frame. The scene draws the random numbers (Util::getRand) and passes them in.
#pragma once

#include <array>
#include <vector>

#include "casino/roulette/RouletteWheel.h"
#include "engine/base/Types.h"

namespace RouletteRules {

// --- The draw ---------------------------------------------------------------------------
// The scene draws, in this order: an index from 0 to covered - 1, then an offset draw.
inline constexpr int kOffsetDrawMin = 1;
inline constexpr int kOffsetDrawMax = 20;

// The offset (pockets the wheel stops short of the candidate: 2, 1, -1 or 0) for an offset
// draw, by the count of covered numbers: 1 (a number) 1-14 2, 15-18 1, 19-20 0; 3 (a
// column) 1-6 2, 7-14 1, 15-16 -1, 17-20 0; 6 (a row) 1-2 2, 3-8 1, 9-13 -1, 14-20 0; 9 (a
// colour) 1 2, 2-6 1, 7-14 -1, 15-20 0. Any other count gives 0.
int wheelOffset(int coveredCount, int draw);

struct SpinDraw {
    int hitNo = 0;      // the candidate, one of the covered numbers; 0 when none is covered
    int hitPos = 0;     // its angle on the wheel
    int wheelDiff = 0;  // the offset
};
// The candidate at indexDraw of the covered numbers (wheel order) and the offset.
SpinDraw spinDraw(const WheelTable& table, const std::vector<int>& covered, int indexDraw,
                  int offsetDraw);

// --- The wheel's turns ------------------------------------------------------------------
// Five full counter-clockwise turns, then the last turn; seconds of each step (16.6 s).
inline constexpr float kFullTurnDegrees = -360.0f;
inline constexpr std::array<float, 5> kFullTurnSeconds = {1.8f, 2.0f, 2.4f, 2.8f, 3.4f};
inline constexpr float kLastTurnSeconds = 4.2f;

// The last turn, in degrees (positive clockwise): 20 * offset - hitPos + 10, one full turn
// more (-360) when hitPos is below 180, so that the last step always turns the same way.
int lastTurn(int wheelDiff, int hitPos);
// The rotation of the stopped wheel that the skip sets at once: 20 * offset - hitPos + 10.
int stoppedRotation(int wheelDiff, int hitPos);
// The pocket angle (0 to 359) under the top pointer of a wheel turned by rotation degrees:
// a turn of (10 - p) brings the pocket at angle p there.
int pointerPos(int rotation);

// --- The ball ---------------------------------------------------------------------------
inline constexpr float kBallStartAngle = 1.57f;   // radians, at the ball's entry
inline constexpr float kBallTickSeconds = 0.08f;  // the ball timer
inline constexpr float kBallMoveSeconds = 0.1f;   // each move to the next point
inline constexpr double kBallEndAngle = -23.6;    // the run ends below this

struct BallStep {
    float radius;  // distance from the screen's centre
    float step;    // radians the angle falls by on this tick
};
// Radius and step by the angle: above -6.3 130/0.2, above -12.6 120/0.2, above -18.9
// 100/0.12, above -22.2 90/0.08, else 80/0.04 (bounds compared in double precision).
BallStep ballStep(float angle);
// Whether the run has ended: the angle below -23.6 (compared in double precision).
bool isBallRunOver(float angle);
// The angle after this tick's step, in single precision as the scene keeps it.
float nextBallAngle(float angle);

// The point the ball moves to on this tick: centre + (cos a, sin a) * radius.
engine::Vec2 ballTarget(float angle, engine::Vec2 centre);

// --- The number frame -------------------------------------------------------------------
// The x of the index-th covered number's label (ascending, from 0) on a frame frameWidth
// wide: the middle for one number, 40 apart for three and six, 20 apart for nine.
float coveredLabelX(int coveredCount, int index, float frameWidth);

}  // namespace RouletteRules
