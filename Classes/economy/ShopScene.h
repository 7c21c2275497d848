// The item shop over the running scene. For now an empty overlay with its own status bar:
// a tap closes it, and over the room the room's item column is listed anew.
#pragma once

#include "ui/OverlayLayer.h"

class ShopScene : public OverlayLayer {
public:
    static constexpr int kStatusBarZ = 8;
    static constexpr int kStatusBarTag = 5;

    static ShopScene* create();
    bool init() override;
    void close() override;
};
