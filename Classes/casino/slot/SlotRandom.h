// Where the slot machine's random numbers come from. The standard source draws from the
// game's one seeded generator (Util::getRand); tests derive a source with scripted values.
#pragma once

class SlotRandom {
public:
    virtual ~SlotRandom() = default;

    // A non-negative int for the reel shuffle, which takes it modulo the strip length.
    virtual int shuffleDraw();
    // A uniform int from min to max, both included.
    virtual int getRand(int min, int max);

    // The game's generator, shared by every machine.
    static SlotRandom& standard();
};
