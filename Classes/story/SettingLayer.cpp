#include "story/SettingLayer.h"

#include "state/GameIds.h"

SettingLayer* SettingLayer::create() {
    return engine::createAndInit<SettingLayer>();
}

bool SettingLayer::init() {
    return initWithSceneId(SceneId::kSetting);
}
