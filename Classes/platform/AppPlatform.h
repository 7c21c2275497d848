// The one way from the game to the app's Java part: static calls of the activity class
// through the engine's Java bridge, and command words through the message-box call.
// A missing Java method costs nothing: queries answer false, texts "", other calls do
// nothing. Late results come back through the exported callbacks to the registered
// delegates. Main thread only.
#pragma once

#include <string>

class AdMovieDelegate;
class AdmobDelegate;
class InappPurchaseDelegate;
class ShareDelegate;

class AppPlatform {
public:
    AppPlatform() = delete;

    // The activity class that every static call targets.
    static constexpr const char* kActivityClass = "com/brevik/app/quentor/tarnix2/TamblorActivity";

    // --- Installed apps, pages, mail, review -----------------------------------------
    static bool isInstalledApp(const std::string& packageName);
    static void openURL(const std::string& url);
    // The fourth text is not passed on.
    static void openMail(const std::string& to, const std::string& subject, const std::string& body,
                         const std::string& extra);
    static void requestReview();

    // --- Share and digests -------------------------------------------------------------
    // Registers the delegate, copies the image to "screenshot.png" in the writable
    // directory and posts kind, text, link and the copy's path.
    static void snsPost(ShareDelegate* delegate, int kind, const std::string& text,
                        const std::string& link, const std::string& imagePath);
    static std::string createSha256(const char* text);
    static void doShare(const std::string& text, const std::string& link,
                        const std::string& imagePath);

    // --- Interstitial and banner ads ---------------------------------------------------
    static void initInterstitialAd();
    // Sends the request while the week has actions left (the action count at most 6).
    static bool showInterstitialAd(int actionCount);
    static void setInterstitialDelegate(AdmobDelegate* delegate);
    static void initBannerAd();
    // "show_adview" on the tall layout, otherwise hides the banner.
    static void showBannerAd();
    static void hideBannerAd();
    static bool isShowBannerAd();

    // --- Reward video ------------------------------------------------------------------
    static void setAdMovieDelegate(AdMovieDelegate* delegate);
    static bool isStartAdMovie();
    static bool isAdMovie();
    // Sends "show_ad_movie" when a video is loaded.
    static bool startAdMovie();
    static bool isAdMovieEnd();
    static bool isAdMovieReward();

    // --- Native ad ---------------------------------------------------------------------
    static void showAdNative();
    static void hideAdNative();
    static bool checkAdNative();

    // --- Device, app and store ---------------------------------------------------------
    static std::string getUUID();
    static std::string getAppVer();
    static void setPurchaseDelegate(InappPurchaseDelegate* delegate);
    // The text is not passed on; the outcome comes back through the purchase callbacks.
    static void buyItem(const char* productId, const std::string& text);
    // Yen price of a gold-wing pack; 0 for an unknown id.
    static int getItemPrice(const std::string& productId);

    // --- Analytics -----------------------------------------------------------------------
    static void sendTrackingEvent(const std::string& name);
    static void sendGrowthTag(const std::string& key, const std::string& value);
    static void sendGrowthEvent(const std::string& eventId);

    // --- Kept for completeness -----------------------------------------------------------
    static std::string getCacheDirectoryPath();
    // Copies the asset "data.db" to the writable directory when no copy is there.
    static void init_db();
    static void showExit();
    static void startLifeAlarm(int seconds, const std::string& text);
    static void stopLifeAlarm();
};
