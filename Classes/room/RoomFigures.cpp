/*
 * Turns a life level into the family's pictures, their places and their movement. place picks the
 * level's row in a table of formulas and evaluates one for the actual sizes of background and
 * figure, so the layout follows the pictures. idle builds the looping animation from the names
 * that frameName makes. addProps measures the table and the chair from the father's position, so
 * his place has to be known before it is called.
 */
#include "room/RoomFigures.h"

#include <cstdio>
#include <functional>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"

using namespace engine;

namespace {

// Below the father's z of 7 at levels 4 and 5, so he covers the table or chair, but above his 3 at
// level 10, where the sofa covers him.
constexpr int kPropZ = 4;
constexpr float kChairShiftLeft = 10;
constexpr float kPropDropOfHeight = 4;  // props stand a quarter of their height low
constexpr int kTableLevel = 4;          // repayment day only
constexpr int kChairLevel = 5;          // repayment day only
constexpr int kSofaLevel = 10;          // both modes
constexpr int kFallbackLevel = 5;       // places of a level outside 1 to 10

struct Cycle {
    int alternations = 1;  // times the two frames play
    float frameSeconds = 0;
    float pauseSeconds = 0;
};
constexpr Cycle kFatherCycle{1, 0.75f, 3.0f};
constexpr Cycle kWifeCycle{5, 0.375f, 2.0f};
constexpr Cycle kQuickWifeCycle{10, 0.075f, 2.0f};  // level 2
constexpr int kQuickWifeLevel = 2;
constexpr Cycle kChildCycle{5, 0.75f, 1.75f};

// W, H the background's size; w, h the figure's. Divisions run in double precision from
// the single-precision sizes and are rounded back.
struct Dims {
    double W, H, w, h;
};
using Where = Vec2 (*)(const Dims&);
// clang-format off
#define AT(xExpr, yExpr) [](const Dims& d) { \
    const double W = d.W, H = d.H, w = d.w, h = d.h; \
    (void)W; (void)H; (void)w; (void)h; \
    return Vec2(float(xExpr), float(yExpr)); }

// Each position is a lambda without captures, which converts to the plain function pointer Where;
// its formula can use just the four sizes that AT unpacks. The z values differ by level because
// the figures overlap differently in each room.
struct Row {
    Where father;
    int fatherZ;
    Where wife;
    int wifeZ;
    Where child;
    int childZ;
};

// Levels 1 to 10; the level-9 father rises by his width/14, as his picture needs.
const Row kRows[] = {
    {AT(W / 2, H / 2 - h), 7, AT(W - w / 1.4, H / 2 + h / 4), 6, AT(w / 1.4, H / 2 - h / 6), 5},
    {AT(W / 2, H / 2), 5, AT(W - w / 1.2, H / 2 - h / 3.5), 8, AT(w / 1.6, H / 2 - h / 2), 5},
    {AT(w / 1.6, H / 2 - h / 3), 7, AT(W - w + 5, H / 2 - h / 2.8), 6, AT(W / 2 - 5, H / 2), 4},
    {AT(W / 2, H / 2 - h / 3), 7, AT(W - w, H / 2 + h / 3), 6, AT(W / 2 + w / 4, H / 2 + h / 1.2), 5},
    {AT(w / 1.2, H / 2 - h / 3), 7, AT(W / 2 + w / 1.3, H / 2 + h / 2.5), 6, AT(W - w / 1.85, H / 2 + h / 1.1), 5},
    {AT(W / 2 - w / 8, H / 2 + h / 4), 5, AT(W - 1.2 * w, H / 2 + h / 5), 6, AT(W / 2 - w / 10, H / 2 - h / 1.8), 5},
    {AT(W - w / 2.5, H / 2), 7, AT(W - w / 1.8, H / 2 - h / 6), 8, AT(w / 1.6, H / 2 - h / 3), 5},
    {AT(W / 2 - w / 6, H / 2), 4, AT(W - w / 1.2, H / 2 - h / 8), 6, AT(1.5 * w, H / 2 - 1.1 * h), 5},
    {AT(W / 2, H / 2 + w / 14), 7, AT(W - w / 2, H / 2 + h / 3.2), 6, AT(w / 1.5, H / 2 - 1.5 * h), 5},
    {AT(W / 2 - w / 4, H / 2 + h / 16), 3, AT(W / 2 + w / 1.2, H / 2 - h / 6), 6, AT(W - w / 1.8, H / 2 - h / 2), 5},
};
#undef AT
// clang-format on

const char* stem(RoomFigures::Figure figure) {
    switch (figure) {
        case RoomFigures::Figure::Father:
            return "oyaji";
        case RoomFigures::Figure::Wife:
            return "wife";
        case RoomFigures::Figure::Child:
            return "child";
    }
    // Reached when the value is none of the enumerators; without it the function could end with no
    // return value.
    return "";
}

Cycle cycleOf(RoomFigures::Figure figure, int level) {
    switch (figure) {
        case RoomFigures::Figure::Father:
            return kFatherCycle;
        case RoomFigures::Figure::Wife:
            return level == kQuickWifeLevel ? kQuickWifeCycle : kWifeCycle;
        case RoomFigures::Figure::Child:
            return kChildCycle;
    }
    return kFatherCycle;
}

// The position comes from a callback because it depends on the prop's own size, which is known
// once the sprite exists. A missing frame leaves the prop out and the room goes on without it.
void addProp(Node* background, const char* frame, std::function<Vec2(Size)> where) {
    Sprite* prop = Sprite::createWithSpriteFrameName(frame);
    if (!prop) return;
    prop->setPosition(where(prop->getContentSize()));
    background->addChild(prop, kPropZ);
}

}  // namespace

bool RoomFigures::hasPictures(int level) {
    return level >= kFirstLevel && level <= kLastLevel;
}

std::string RoomFigures::frameName(Figure figure, int level, int frame) {
    char name[40];
    // The longest stem with two ints of eleven characters makes 38 characters, so the buffer holds
    // any name and its terminator.
    std::snprintf(name, sizeof name, "level%d_%s_%d.png", level, stem(figure), frame);
    return name;
}

RoomFigures::Place RoomFigures::place(Figure figure, int level, Size background, Size own) {
    // Level 12 has no pictures, so it takes level 5's row, index 4; the check keeps the index
    // inside the table.
    const Row& row = kRows[(hasPictures(level) ? level : kFallbackLevel) - kFirstLevel];
    const Dims dims{background.width, background.height, own.width, own.height};
    switch (figure) {
        case Figure::Father:
            return {row.father(dims), row.fatherZ};
        case Figure::Wife:
            return {row.wife(dims), row.wifeZ};
        case Figure::Child:
            return {row.child(dims), row.childZ};
    }
    return {};
}

Action* RoomFigures::idle(Figure figure, int level) {
    const Cycle cycle = cycleOf(figure, level);
    Animation* animation = Animation::create();
    // The frames go in as 1, 2, 1, 2 and so on, ten entries for the wife's five alternations. One
    // missing frame gives up the whole animation, so the caller has to check for null before
    // running it.
    for (int i = 0; i < cycle.alternations; ++i)
        for (int frame = 1; frame <= 2; ++frame)
            if (!animation->addSpriteFrameWithName(frameName(figure, level, frame))) return nullptr;
    animation->setDelayPerUnit(cycle.frameSeconds);
    // Puts back the picture the sprite had before the cycle, so the pause does not freeze on frame
    // 2.
    animation->setRestoreOriginalFrame(true);
    // The delay sits inside the repeated sequence, so the rest follows each cycle and not just the
    // first.
    return RepeatForever::create(
        Sequence::create(Animate::create(animation), DelayTime::create(cycle.pauseSeconds)));
}

void RoomFigures::addProps(Node* background, int level, bool repaymentMode, Vec2 father) {
    const Size area = background->getContentSize();
    if (repaymentMode && level == kTableLevel)
        addProp(background, "level4_table.png", [father](Size own) {
            return Vec2(father.x, father.y - own.height / kPropDropOfHeight);
        });
    if (repaymentMode && level == kChairLevel)
        addProp(background, "level5_chair.png", [father](Size own) {
            // With the father at (200, 240) and a chair 80 high, the chair's centre is at (190,
            // 220).
            return Vec2(father.x - kChairShiftLeft, father.y - own.height / kPropDropOfHeight);
        });
    if (level == kSofaLevel)
        addProp(background, "level10_sofa.png", [area](Size own) {
            // Half the sofa's width in from the right puts its right edge on the background's
            // edge, whatever the picture's size.
            return Vec2(area.width - own.width / 2,
                        area.height / 2 - own.height / kPropDropOfHeight);
        });
}
