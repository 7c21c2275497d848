// The desktop stand-in for the app's Java part: registers the activity's static methods on
// the engine's Java bridge and receives its command words. Store, share, video,
// interstitial and exit dialog answer a moment later through the game's exported
// callbacks, always from a scheduler timer on the main loop, never inside the call.
// Settings: "storeCancels" (purchases cancel), "installedApps" (comma-separated names).
#pragma once

#include <functional>
#include <string>

class DesktopJavaPart {
public:
    static constexpr const char* kActivityClass = "com/brevik/app/quentor/tarnix2/TamblorActivity";
    static constexpr const char* kDeviceIdFile = "device_id.txt";  // in the writable directory

    static constexpr float kStoreSeconds = 1.0f;         // purchase sheet until its outcome
    static constexpr float kShareSeconds = 1.0f;         // share sheet until it is posted
    static constexpr float kVideoSeconds = 3.0f;         // reward video length
    static constexpr float kInterstitialSeconds = 2.0f;  // interstitial until dismissed
    static constexpr float kExitDialogSeconds = 0.5f;    // exit dialog until confirmed

    // Registers every method and the command receiver; the destructor takes them away and
    // drops what is still pending.
    DesktopJavaPart();
    ~DesktopJavaPart();
    DesktopJavaPart(const DesktopJavaPart&) = delete;
    DesktopJavaPart& operator=(const DesktopJavaPart&) = delete;

    // Lower-case hex SHA-256 of the text's bytes.
    static std::string sha256Hex(const std::string& text);
    // The identifier kept in the writable directory, made on first use.
    std::string deviceId();
    bool isBannerShown() const { return bannerShown_; }

private:
    void registerMethods();
    void onCommand(const std::string& word, const std::string& message);
    // Runs fn once, delay seconds from now, on the main loop.
    void later(float delay, std::function<void()> fn);
    void startPurchase(const std::string& productId);
    void startVideo();
    void askAdOrder();
    bool isInstalled(const std::string& packageName) const;

    std::string deviceId_;        // cached identifier, empty until read
    bool bannerShown_ = false;    // the banner is on screen
    bool videoPlaying_ = false;   // a reward video is on screen
    bool videoEnded_ = false;     // the last video shown was closed
    bool videoRewarded_ = false;  // the last closed video earned its reward
    unsigned pendingCount_ = 0;   // makes each pending timer key unique
};
