// The status popup over the running scene (SceneId 11 while open): the life level on its
// gauge, the repayment streak, the total repaid and the clears, with the ways to the item
// list, the album (after the first clear) and the other menu. Nothing under it gets a touch;
// the close button slides it out and restores the SceneId it found.
#pragma once

#include "engine/scene/Scene.h"
#include "state/TextTable.h"

namespace engine {
class MenuItemSprite;
}

class SettingLayer : public engine::ColorLayer {
public:
    static SettingLayer* create();
    bool init() override;
    void update(float dt) override;

    void showStatusLayer();
    int getPreviousSceneId() const { return previousSceneId_; }

    static constexpr int kDimmerTag = 2;
    static constexpr int kPanelTag = 3;
    static constexpr const char* kItemButtonName = "status_items";
    static constexpr const char* kAlbumButtonName = "status_album";
    static constexpr const char* kOtherButtonName = "status_other";
    static constexpr const char* kCloseButtonName = "status_close";
    static constexpr const char* kLevelIconName = "status_level_icon";

private:
    engine::MenuItemSprite* addRowButton(const char* picture, const char* name);
    void close();

    int previousSceneId_ = 0;  // SceneId current when opened
    TextTable texts;           // "othertext"
    bool closing_ = false;     // the slide out was started
};
