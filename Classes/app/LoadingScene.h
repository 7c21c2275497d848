// The first scene of a normal launch: starts the save data, hands the engine its texture
// key, asks a new player for consent and a nickname and registers him with the game
// server (offering the nickname again after a failure), then loads the sprite sheets in
// six timed steps under a gauge and replaces itself with the title.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "state/TextTable.h"

namespace engine {
class HttpResponse;
}

class LoadingScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LoadingScene* create();
    bool init() override;

    void showOptin();
    void inputNickname();
    void checkInput();
    void registUser(const std::string& name);
    void startLoadingData();
    void loadData(float dt);
    // The first step's sheets at once, the music off, then the title (nothing calls it).
    void loadDataAll();
    // The names of a directory's entries, sorted; the directory is found as any asset name
    // is. Empty when it cannot be opened (nothing calls it).
    static std::vector<std::string> getDirContents(const std::string& path);

    int getLoadingStep() const { return loadingStep_; }

    // The text key of the first rule a (trimmed) nickname breaks, 0 when it is fine.
    static int nicknameError(const std::string& name);
    // The outcome of a registration reply: the user number (> 0), or a failure.
    enum class Registration { Registered, Failed, Maintenance };
    static Registration readRegistrationReply(const std::string& body, int* uno);
    // Hands the engine the texture key from the settings textureKey0..3.
    static void applyTextureKey();

    // Tags.
    static constexpr int kOptinModalTag = 3;
    static constexpr int kPopupTag = 4;  // consent panel (on its modal layer), nickname panel
    static constexpr int kStatusTag = 7;
    static constexpr int kVersionTag = 8;
    static constexpr int kEditBoxTag = 9;
    static constexpr int kErrorTag = 10;
    static constexpr int kGaugeFrameTag = 11;
    static constexpr int kGaugeBarTag = 12;
    static constexpr int kOkButtonTag = 13;     // the popup's menu
    static constexpr int kOptinButtonTag = 14;  // the consent panel's menu

    // Texts of "loadingtext".
    static constexpr int kTextChecking = 1;
    static constexpr int kTextConsent = 2;
    static constexpr int kTextPlaceholder = 3;
    static constexpr int kTextPrompt = 4;
    static constexpr int kTextTooLong = 5;
    static constexpr int kTextEmpty = 6;
    static constexpr int kTextForbidden = 7;
    static constexpr int kTextRegistering = 8;
    static constexpr int kTextNoDeviceId = 9;
    static constexpr int kTextSent = 10;
    static constexpr int kTextLoading = 11;
    static constexpr int kTextFailed = 13;
    static constexpr int kTextMaintenance = 14;
    static constexpr int kTextRetry = 15;
    static constexpr int kTextSaveUnusable = 16;

    // Timing and rules.
    static constexpr float kOptinDelaySeconds = 2.0f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kFirstStepDelaySeconds = 0.25f;
    static constexpr float kStepDelaySeconds = 0.2f;
    static constexpr int kLoadingSteps = 6;
    static constexpr int kNicknameBoxMaxCharacters = 20;
    static constexpr int kStartLevel = 5;
    static constexpr int kStartMoney = 30000;
    static constexpr int kStartDebt = 100000;
    static constexpr int kStartGoldWings = 5;

private:
    void onOptinAgreed();
    // The music off and the title in place of this scene, at once.
    void openTitle();
    void onRegistrationReply(engine::HttpResponse* response, const std::string& name);
    // After a failed registration the nickname popup comes back with the name typed and
    // the reason in its error label.
    void offerRetry(const std::string& name, int reasonKey);
    void setStatus(int textKey);
    // The nickname popup's error label shows the text (0: none), fitted above the box.
    void showError(int textKey);
    static engine::Size statusBox();

    int loadingStep_ = 0;      // loading steps run so far
    TextTable texts_;          // "loadingtext"
};
