/*
 * Answers the activity's static Java calls and the game's command words with log lines, a few
 * settings and timed callbacks. Calls come in through the handlers set up in registerMethods,
 * command words through onCommand. Work with an outcome goes through later, whose timer then calls
 * an exported callback. The video and banner flags are written by the commands and timers and read
 * back by the registered query methods, so both routes must work on the same object. Handlers and
 * timers hold a pointer to this object, which is why the destructor has to undo what the
 * constructor and later set up.
 */
#include "host/javapart/DesktopJavaPart.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>
#include <sstream>

#include "app/PlatformCallbacks.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/jni/JavaBridge.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "platform/PlatformCommand.h"

#ifndef ZEL_APP_VERSION
#define ZEL_APP_VERSION "0.0.0"
#endif

using namespace engine;

namespace {

constexpr size_t kDeviceIdBytes = 16;  // 128 random bits, shown as a UUID

// Both loops stop where b meets e, so a string of nothing but white space gives an empty result.
// The casts matter because isspace is undefined for a negative char, which a byte above 127 can
// be.
std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Ignores case and surrounding white space, so " Yes " counts as on. Text outside the four
// accepted words counts as off, so a mistyped value is not reported.
bool settingIsOn(const std::string& key) {
    std::string v = trim(Settings::getInstance().getString(key));
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
    return v == "1" || v == "true" || v == "yes" || v == "on";
}

// Writes the high half of each byte first, so the byte 0x3f becomes "3f" and n bytes give 2n
// characters.
std::string hex(const unsigned char* bytes, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0xf];
    }
    return out;
}

std::string newDeviceId() {
    unsigned char bytes[kDeviceIdBytes];
    // RAND_bytes returns 1 only on success. Otherwise each byte is filled from its own
    // random_device call, of which the lowest eight bits are kept.
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        std::random_device device;
        for (auto& b : bytes) b = static_cast<unsigned char>(device());
    }
    // The mask clears the upper four bits before the new ones are set, so 0xab becomes 0x4b here.
    // The next line fixes only the top two bits, turning 0xff into 0xbf. The other 122 bits stay
    // random.
    bytes[6] = (bytes[6] & 0x0f) | 0x40;  // version 4
    bytes[8] = (bytes[8] & 0x3f) | 0x80;  // variant
    std::string h = hex(bytes, sizeof bytes);
    // The 32 digits are cut into groups of 8, 4, 4, 4 and 12. Byte 6 starts at digit 12 and byte 8
    // at digit 16, so the third group begins with 4 and the fourth with 8, 9, a or b.
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) +
           "-" + h.substr(20);
}

}  // namespace

// The first request for the ad order is queued with no delay instead of being made here, so it
// runs from the scheduler and not inside the constructor.
DesktopJavaPart::DesktopJavaPart() {
    registerMethods();
    JavaBridge::getInstance()->setMessageBoxHandler(
        [this](const std::string& word, const std::string& message) { onCommand(word, message); });
    // The video-reward class asks for the ad networks' order once it is set up.
    later(0, [this] { askAdOrder(); });
}

// Handlers, message receiver and timers all captured this, so each of the three must be gone
// before the members are. A purchase or video still pending is dropped without its callback.
DesktopJavaPart::~DesktopJavaPart() {
    JavaBridge::getInstance()->unregisterClass(kActivityClass);
    JavaBridge::getInstance()->setMessageBoxHandler(nullptr);
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

// Hashes by length, not up to a zero byte, so embedded zeros count. The result has 64 characters,
// or none if the digest call fails, which callers must tell apart from a hash.
std::string DesktopJavaPart::sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        log("java part: sha-256 failed");
        return "";
    }
    return hex(digest, length);
}

// Looks in the member first, then in the file, and makes a new identifier only if both are empty.
// The file is therefore read at most once for each object.
std::string DesktopJavaPart::deviceId() {
    if (!deviceId_.empty()) return deviceId_;
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->getWritablePath() + kDeviceIdFile;
    // Trimming takes off the newline written below, so the identifier is the same in the run that
    // made it and in later ones. A file holding only white space is treated like a missing one.
    std::string stored = files->isFileExist(path) ? trim(files->getStringFromFile(path)) : "";
    if (stored.empty()) {
        stored = newDeviceId();
        // A failed write is logged but not fatal: the new identifier still serves this object from
        // the cache, while a later run finds no file and makes a different one.
        if (!files->writeStringToFile(stored + "\n", path))
            log("java part: device id could not be kept in %s", path.c_str());
        logDebug("java part: new device id %s", stored.c_str());
    }
    deviceId_ = stored;
    return deviceId_;
}

// The counter goes up before use, giving "javapart#1", "javapart#2" and so on, so two waiting
// actions don't share a key. Passing this as the target is what lets the destructor cancel them
// together.
void DesktopJavaPart::later(float delay, std::function<void()> fn) {
    const std::string key = "javapart#" + std::to_string(++pendingCount_);
    Director::getInstance()->getScheduler()->schedule([fn = std::move(fn)](float) { fn(); }, this,
                                                      key, delay, 0);
}

// Reads the setting at each call, so a changed list counts at once. With "com.a, com.b" the name
// "com.b" matches after trimming; case must agree. An empty name is refused first, since it would
// otherwise match the gap in "com.a,,com.b".
bool DesktopJavaPart::isInstalled(const std::string& packageName) const {
    std::stringstream list(Settings::getInstance().getString("installedApps"));
    std::string item;
    while (std::getline(list, item, ','))
        if (!packageName.empty() && trim(item) == packageName) return true;
    return false;
}

// Every method goes under the one activity class, so a single unregisterClass call removes them
// all. The signature is in JNI form, arguments in brackets and then the result:
// "(Ljava/lang/String;)Z" takes a string and returns a boolean. A handler may index only as many
// arguments as its signature lists, and void methods return an empty result.
void DesktopJavaPart::registerMethods() {
    JavaBridge* bridge = JavaBridge::getInstance();
    auto add = [&](const char* name, const char* signature, JavaBridge::Handler handler) {
        bridge->registerStaticMethod(kActivityClass, name, signature, std::move(handler));
    };

    add("checkIntalledApp_Java", "(Ljava/lang/String;)Z", [this](const JavaArgs& a) -> JavaResult {
        bool installed = isInstalled(a[0].asString());
        log("java part: %s is %sinstalled", a[0].asString().c_str(), installed ? "" : "not ");
        return installed;
    });
    add("sendMail_Java", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        [](const JavaArgs& a) -> JavaResult {
            log("java part: mail to %s, subject \"%s\"", a[0].asString().c_str(),
                a[1].asString().c_str());
            logDebug("java part: mail body %s", a[2].asString().c_str());
            return {};
        });
    add("shareSNS_Java", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        [this](const JavaArgs& a) -> JavaResult {
            log("java part: share (kind %d) \"%s\" %s with %s", a[0].asInt(),
                a[1].asString().c_str(), a[2].asString().c_str(), a[3].asString().c_str());
            // The call returns before the share is reported. The timer's function captures
            // nothing, so it doesn't depend on the arguments, which may be gone by then.
            later(kShareSeconds, [] {
                log("java part: share posted");
                Java_com_brevik_app_quentor_tarnix2_TamblorActivity_shareOK(nullptr, nullptr);
            });
            return {};
        });
    add("createSha256", "(Ljava/lang/String;)Ljava/lang/String;",
        [](const JavaArgs& a) -> JavaResult { return sha256Hex(a[0].asString()); });
    add("getUUID", "()Ljava/lang/String;",
        [this](const JavaArgs&) -> JavaResult { return deviceId(); });
    add("getAppVer", "()Ljava/lang/String;",
        [](const JavaArgs&) -> JavaResult { return std::string(ZEL_APP_VERSION); });
    add("requestPurchasing_Java", "(Ljava/lang/String;)V", [this](const JavaArgs& a) -> JavaResult {
        startPurchase(a[0].asString());
        return {};
    });
    // A video counts as loaded whenever none is playing, even before the first one was requested.
    add("isLoadVideo_Java", "()Z",
        [this](const JavaArgs&) -> JavaResult { return !videoPlaying_; });
    // This answer and the reward answer below stay true after a video until startVideo clears
    // them, so asking does not use them up.
    add("isAdMovieEnd_Java", "()Z", [this](const JavaArgs&) -> JavaResult { return videoEnded_; });
    add("isAdMovieReward_Java", "()Z",
        [this](const JavaArgs&) -> JavaResult { return videoRewarded_; });
    add("isShowBannerAd_Java", "()Z",
        [this](const JavaArgs&) -> JavaResult { return bannerShown_; });
    add("GBMsendTag", "(Ljava/lang/String;Ljava/lang/String;)V",
        [](const JavaArgs& a) -> JavaResult {
            log("java part: growth tag %s=%s", a[0].asString().c_str(), a[1].asString().c_str());
            return {};
        });
    add("GBMsendEventId", "(Ljava/lang/String;)V", [](const JavaArgs& a) -> JavaResult {
        log("java part: growth event %s", a[0].asString().c_str());
        return {};
    });
    add("ischeckAdNative", "()Z", [](const JavaArgs&) -> JavaResult { return true; });
}

// The setting is read when the sheet opens, so changing it during the wait does not alter this
// purchase. The product name is captured by value because the reference may not outlive the call.
void DesktopJavaPart::startPurchase(const std::string& productId) {
    const bool cancels = settingIsOn("storeCancels");
    log("java part: store sheet for %s", productId.c_str());
    later(kStoreSeconds, [productId, cancels] {
        if (cancels) {
            log("java part: purchase of %s cancelled", productId.c_str());
            Java_com_brevik_app_quentor_tarnix2_TamblorActivity_onCancel(nullptr, nullptr);
        } else {
            log("java part: purchase of %s done", productId.c_str());
            Java_com_brevik_app_quentor_tarnix2_TamblorActivity_onSuccess(nullptr, nullptr,
                                                                          productId.c_str());
        }
    });
}

// A request during playback is dropped, not queued, so one timer at a time owns the video flags.
// Clearing the ended and rewarded flags keeps the previous video's result from being taken for
// this one's.
void DesktopJavaPart::startVideo() {
    if (videoPlaying_) {
        log("java part: a reward video is already playing");
        return;
    }
    log("java part: reward video starts");
    videoPlaying_ = true;
    videoEnded_ = false;
    videoRewarded_ = false;
    later(kVideoSeconds, [this] {
        log("java part: reward video watched, reward granted");
        // All three flags change before the callback, so a game that queries them from inside it
        // sees the finished state, and a new video started there is not turned away as already
        // playing.
        videoPlaying_ = false;
        videoEnded_ = true;
        videoRewarded_ = true;
        Java_com_brevik_app_quentor_tarnix2_TamblorActivity_completeAdMovie(nullptr, nullptr);
        askAdOrder();  // the next video is prepared
    });
}

// The exported function hands over an array that this method must release, or null, which ends the
// method early. Elements 3, 1 and 2 are logged as "3,1,2".
void DesktopJavaPart::askAdOrder() {
    ZelJavaIntArray* order =
        Java_com_brevik_app_quentor_tarnix2_VyxVideoReward_setPriorityArray(nullptr, nullptr);
    if (!order) {
        log("java part: no ad order");
        return;
    }
    std::string text;
    for (int32_t i = 0; i < order->length; ++i) {
        if (i > 0) text += ',';
        text += std::to_string(order->elements[i]);
    }
    log("java part: ad order [%s]", text.c_str());
    // The release must come after the last read of the elements; text already holds its own copy.
    ZelJavaReleaseIntArray(order);
}

// Compares the word with each known command in turn. The message matters only for the page and
// tracking commands, and an unknown word is logged and otherwise ignored. Loading an interstitial
// has no callback, while showing one reports its dismissal later.
void DesktopJavaPart::onCommand(const std::string& word, const std::string& message) {
    if (word == PlatformCommand::ShowSite) {
        log("java part: open page %s", message.c_str());
    } else if (word == PlatformCommand::RequestReview) {
        log("java part: review dialog");
    } else if (word == PlatformCommand::LoadInterstitial) {
        log("java part: interstitial loaded");
    } else if (word == PlatformCommand::ShowInterstitial) {
        log("java part: interstitial shown");
        later(kInterstitialSeconds, [] {
            log("java part: interstitial dismissed");
            Java_com_brevik_app_quentor_tarnix2_TamblorActivity_dissmissInterstitial(nullptr,
                                                                                     nullptr);
        });
    } else if (word == PlatformCommand::ShowExitDialog) {
        log("java part: exit dialog");
        later(kExitDialogSeconds, [] {
            log("java part: exit confirmed");
            Java_com_brevik_app_quentor_tarnix2_TamblorActivity_exitApp(nullptr, nullptr);
        });
    } else if (word == PlatformCommand::ShowAdMovie) {
        startVideo();
    } else if (word == PlatformCommand::ShowAdView) {
        // Only the flag records the banner, so showing it twice needs just one hide.
        bannerShown_ = true;
        log("java part: banner shown");
    } else if (word == PlatformCommand::HideAdView) {
        bannerShown_ = false;
        log("java part: banner hidden");
    } else if (word == PlatformCommand::ShowNativeAdView) {
        log("java part: native ad shown");
    } else if (word == PlatformCommand::HideNativeAdView) {
        log("java part: native ad hidden");
    } else if (word == PlatformCommand::SendTrackingId) {
        log("java part: tracking event %s", message.c_str());
    } else {
        log("java part: unknown command %s", word.c_str());
    }
}
