// The other menu, pushed from the status popup (SceneId 15 while open): the settings popup
// (nickname change on the game server, player ID, sound and push switches), the support
// popup (mail and support page) and the credits page. The return button restores the
// SceneId it found and pops the menu.
#pragma once

#include <string>

#include "engine/scene/Scene.h"
#include "state/TextTable.h"

namespace engine {
class HttpResponse;
class Label;
class MenuItemSprite;
}  // namespace engine

class OtherScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static OtherScene* create();
    bool init() override;

    engine::MenuItemSprite* createMenuItem(const std::string& text);
    void showSettingLayer();
    void checkInput();
    void registUser(const std::string& name);

    int getPreviousSceneId() const { return previousSceneId_; }

    static constexpr int kBackgroundTag = 1;
    static constexpr int kPopupTag = 2;
    static constexpr int kPanelTag = 3;
    static constexpr int kNameBoxTag = 7;
    static constexpr int kMessageTag = 8;
    static constexpr int kPopupZ = 6;
    static constexpr int kNameMaxInput = 20;
    static constexpr const char* kSettingsRowName = "other_settings";
    static constexpr const char* kSupportRowName = "other_support";
    static constexpr const char* kCreditsRowName = "other_credits";
    static constexpr const char* kReturnButtonName = "other_return";
    static constexpr const char* kOkButtonName = "other_ok";
    static constexpr const char* kSoundSwitchName = "other_sound";
    static constexpr const char* kPushSwitchName = "other_push";
    static constexpr const char* kCloseButtonName = "other_close";
    static constexpr const char* kMailButtonName = "other_mail";
    static constexpr const char* kSupportPageButtonName = "other_support_page";
    static constexpr const char* kMailSubject = "アプリについて";
    static constexpr const char* kPlatformName = "Android";

private:
    void showSupportLayer();
    void closeSettings();
    void closeSupport();
    // The message line of the open settings popup, or null when it is closed.
    engine::Label* messageLine() const;
    void onNameReply(engine::HttpResponse* response, const std::string& name);
    static void setSwitchImages(engine::MenuItemSprite* item, bool on);

    int previousSceneId_ = 0;  // SceneId current when the menu was built
    TextTable texts;           // "othertext"
};
