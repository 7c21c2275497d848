/*
 * Carries the game's requests over to the Android activity and brings simple answers back.
 * Requests travel either as a command word through the bridge's message box or as a call to a
 * static Java method found by name and signature. Results that come later go to a receiver, which
 * the game places in a delegate slot beforehand. A few services need no Java at all: pack prices
 * come from a table, and the master data and share image are plain file copies.
 */
#include "platform/AppPlatform.h"

#include <cstring>
#include <vector>

#include "economy/WingPack.h"
#include "engine/base/Log.h"
#include "engine/jni/JavaBridge.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "platform/AdMovieDelegate.h"
#include "platform/AdmobDelegate.h"
#include "platform/InappPurchaseDelegate.h"
#include "platform/PlatformCommand.h"
#include "platform/ShareDelegate.h"

using namespace engine;

namespace {

constexpr int kLastActionWithInterstitial = 6;  // no interstitial once the week is used up
constexpr float kTallLayoutHeight = 480;        // design height above which the banner shows
constexpr const char* kShareCopyName = "screenshot.png";
constexpr const char* kMasterDataName = "data.db";

// Links the event names used in the game to the ids that are sent. A new event needs a row here,
// or sendTrackingEvent drops it.
struct TrackingEvent {
    const char* name;  // analytics event name the scenes pass
    const char* id;    // fixed id sent with "send_tracking_id"
};
constexpr TrackingEvent kTrackingEvents[] = {
    {"tracking_event_id_fever_movie", "66881"}, {"tracking_event_id_hensai_movie", "66882"},
    {"tracking_event_id_slot_add", "66883"},    {"tracking_event_id_doubleup_movie", "66884"},
    {"tracking_event_id_show_omake", "67267"},
};

bool findMethod(JavaBridge::MethodInfo& info, const char* name, const char* signature) {
    return JavaBridge::getStaticMethodInfo(info, AppPlatform::kActivityClass, name, signature);
}

// The bridge takes the payload first and the command word second, the reverse of this helper's own
// order. Commands without a payload send an empty text.
void sendCommand(const char* word, const std::string& message = "") {
    JavaBridge::messageBox(message.c_str(), word);
}

// Serves methods without arguments that return a boolean, which is what "()Z" spells in JNI. A
// method that is not found gives false, the same as a real no.
bool callBool(const char* name) {
    JavaBridge::MethodInfo info;
    if (!findMethod(info, name, "()Z")) return false;
    return JavaBridge::getInstance()->callStaticBooleanMethod(info);
}

// The signature must fit the arguments in number and type, because Java methods are looked up by
// name and signature together: "(Ljava/lang/String;)V" is one string in and nothing back. If the
// lookup fails, the result is an empty string.
std::string callString(const char* name, const JavaArgs& args, const char* signature) {
    JavaBridge::MethodInfo info;
    if (!findMethod(info, name, signature)) return "";
    return JavaBridge::getInstance()->callStaticStringMethod(info, args);
}

void callVoid(const char* name, const JavaArgs& args, const char* signature) {
    JavaBridge::MethodInfo info;
    if (!findMethod(info, name, signature)) return;
    JavaBridge::getInstance()->callStaticVoidMethod(info, args);
}

}  // namespace

bool AppPlatform::isInstalledApp(const std::string& packageName) {
    JavaBridge::MethodInfo info;
    if (!findMethod(info, "checkIntalledApp_Java", "(Ljava/lang/String;)Z")) return false;
    return JavaBridge::getInstance()->callStaticBooleanMethod(info, {packageName});
}

void AppPlatform::openURL(const std::string& url) {
    sendCommand(PlatformCommand::ShowSite, url);
}

void AppPlatform::openMail(const std::string& to, const std::string& subject,
                           const std::string& body, const std::string& /*extra*/) {
    callVoid("sendMail_Java", {to, subject, body},
             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
}

void AppPlatform::requestReview() {
    sendCommand(PlatformCommand::RequestReview);
}

void AppPlatform::snsPost(ShareDelegate* delegate, int kind, const std::string& text,
                          const std::string& link, const std::string& imagePath) {
    // The receiver is registered before the request goes out, so a quick answer already finds it.
    ShareDelegate::setSlot(delegate);
    FileUtils* files = FileUtils::getInstance();
    const std::string writable = files->getWritablePath();
    log("writable path %s", writable.c_str());

    std::vector<uint8_t> image;
    files->getDataFromFile(imagePath, image);  // unreadable: an empty copy
    log("data size %lu", static_cast<unsigned long>(image.size()));
    // The copy always has the same name, so each share overwrites the last one and the folder does
    // not fill up. A failed read or write is not fatal: the text and link are still passed on.
    const std::string copyPath = writable + kShareCopyName;
    if (!files->writeDataToFile(image, copyPath))
        log("share image copy could not be written: %s", copyPath.c_str());
    // Swapping with an empty vector gives the image's memory back before the Java call; clearing
    // it would keep the capacity.
    std::vector<uint8_t>().swap(image);

    callVoid("shareSNS_Java", {kind, text, link, copyPath},
             "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
}

std::string AppPlatform::createSha256(const char* text) {
    // A null text is hashed as an empty one, since a string cannot be built from a null pointer.
    return callString("createSha256", {std::string(text ? text : "")},
                      "(Ljava/lang/String;)Ljava/lang/String;");
}

void AppPlatform::doShare(const std::string&, const std::string&, const std::string&) {}

void AppPlatform::initInterstitialAd() {
    sendCommand(PlatformCommand::LoadInterstitial);
}

// True means the request was sent, not that an ad appeared. An action count of 6 still sends it, 7
// returns false, and a caller waiting for the end of an ad should wait only after true.
bool AppPlatform::showInterstitialAd(int actionCount) {
    if (actionCount > kLastActionWithInterstitial) return false;
    sendCommand(PlatformCommand::ShowInterstitial);
    return true;
}

void AppPlatform::setInterstitialDelegate(AdmobDelegate* delegate) {
    AdmobDelegate::setSlot(delegate);
}

void AppPlatform::initBannerAd() {}

void AppPlatform::showBannerAd() {
    // The comparison is strict: a design height of 480 hides the banner and 568 shows it. Hiding
    // is requested actively, so a banner left over from before goes away too.
    if (Director::getInstance()->getWinSize().height > kTallLayoutHeight) {
        sendCommand(PlatformCommand::ShowAdView);
    } else {
        hideBannerAd();
    }
}

void AppPlatform::hideBannerAd() {
    sendCommand(PlatformCommand::HideAdView);
}

bool AppPlatform::isShowBannerAd() {
    return callBool("isShowBannerAd_Java");
}

void AppPlatform::setAdMovieDelegate(AdMovieDelegate* delegate) {
    AdMovieDelegate::setSlot(delegate);
}

bool AppPlatform::isStartAdMovie() {
    return true;
}

bool AppPlatform::isAdMovie() {
    return callBool("isLoadVideo_Java");
}

bool AppPlatform::startAdMovie() {
    // Asks first whether a video is loaded, so false tells the caller that nothing will play. True
    // only says the request was sent; whether the reward was earned is learned separately.
    if (!isAdMovie()) return false;
    sendCommand(PlatformCommand::ShowAdMovie);
    return true;
}

bool AppPlatform::isAdMovieEnd() {
    return callBool("isAdMovieEnd_Java");
}

bool AppPlatform::isAdMovieReward() {
    return callBool("isAdMovieReward_Java");
}

void AppPlatform::showAdNative() {
    log("showAdNative call");
    sendCommand(PlatformCommand::ShowNativeAdView);
}

void AppPlatform::hideAdNative() {
    log("hideAdNative call");
    sendCommand(PlatformCommand::HideNativeAdView);
}

bool AppPlatform::checkAdNative() {
    log("checkAdNative");
    return callBool("ischeckAdNative");
}

std::string AppPlatform::getUUID() {
    return callString("getUUID", {}, "()Ljava/lang/String;");
}

std::string AppPlatform::getAppVer() {
    std::string version = callString("getAppVer", {}, "()Ljava/lang/String;");
    log("app ver %s", version.c_str());
    return version;
}

void AppPlatform::setPurchaseDelegate(InappPurchaseDelegate* delegate) {
    InappPurchaseDelegate::setSlot(delegate);
}

void AppPlatform::buyItem(const char* productId, const std::string& /*text*/) {
    // A null product id becomes an empty string before it crosses to Java. The price shown to the
    // player does not come from here but from getItemPrice.
    callVoid("requestPurchasing_Java", {std::string(productId ? productId : "")},
             "(Ljava/lang/String;)V");
}

int AppPlatform::getItemPrice(const std::string& productId) {
    // The price is read from the game's own pack table. An id without a pack gives 0, so 0 means
    // unknown here and not free.
    const WingPack* pack = findWingPack(productId.c_str());
    return pack ? pack->price : 0;
}

void AppPlatform::sendTrackingEvent(const std::string& name) {
    for (const TrackingEvent& event : kTrackingEvents) {
        // Compares the text, not the pointer, so the name may come from anywhere. The first match
        // ends the search, and a name without a row sends nothing and logs nothing.
        if (name == event.name) {
            log("send tracking event %s", event.id);
            sendCommand(PlatformCommand::SendTrackingId, event.id);
            return;
        }
    }
}

void AppPlatform::sendGrowthTag(const std::string& key, const std::string& value) {
    callVoid("GBMsendTag", {key, value}, "(Ljava/lang/String;Ljava/lang/String;)V");
}

void AppPlatform::sendGrowthEvent(const std::string& eventId) {
    callVoid("GBMsendEventId", {eventId}, "(Ljava/lang/String;)V");
}

std::string AppPlatform::getCacheDirectoryPath() {
    return FileUtils::getInstance()->getWritablePath();
}

void AppPlatform::init_db() {
    FileUtils* files = FileUtils::getInstance();
    const std::string copyPath = files->getWritablePath() + kMasterDataName;
    // An existing copy is kept as it is, even if the bundled file differs, so the copying happens
    // once per installation or after the copy has been deleted.
    if (files->isFileExist(copyPath)) return;
    std::vector<uint8_t> data;
    // When the bundled file cannot be read, no empty copy is written. An empty file would pass the
    // check above on the next start and block any later attempt.
    if (!files->getDataFromFile(kMasterDataName, data)) {
        log("master data asset missing: %s", kMasterDataName);
        return;
    }
    if (!files->writeDataToFile(data, copyPath)) log("could not copy %s", kMasterDataName);
}

void AppPlatform::showExit() {
    sendCommand(PlatformCommand::ShowExitDialog);
}

void AppPlatform::startLifeAlarm(int, const std::string&) {}

void AppPlatform::stopLifeAlarm() {}
