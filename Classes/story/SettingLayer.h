// The status popup over the running scene. For now an empty overlay: a tap closes it.
#pragma once

#include "ui/OverlayLayer.h"

class SettingLayer : public OverlayLayer {
public:
    static SettingLayer* create();
    bool init() override;
};
