// The exported callbacks. They run on the engine's main thread only (see the header):
// the Java part, or its stand-in, hands every call to the main loop first.
#include "app/PlatformCallbacks.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "economy/WingPack.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "platform/AdMovieDelegate.h"
#include "platform/AdmobDelegate.h"
#include "platform/InappPurchaseDelegate.h"
#include "platform/ShareDelegate.h"
#include "state/IntRange.h"
#include "state/Util.h"

using namespace engine;

namespace {

constexpr const char* kRewardFileName = "rewardInfo.svd";
// TitleScene reads the same key and runs its pre-registration check when the stored text is not
// empty, so the two spellings must stay equal.
constexpr const char* kYoyakuKey = "isYoyakuUID";
constexpr const char* kKindMoney = "m";
constexpr const char* kKindGoldWing = "g";
constexpr int kPriorityAdType = 1;  // reward-video networks
constexpr int kPriorityOs = 2;      // this platform's number on the promotion server

// Building a std::string from a null pointer is undefined, so null becomes "" here. The result is
// a copy and stays valid after the borrowed text is gone.
std::string textOf(ZelJavaString s) {
    return s ? std::string(s) : std::string();
}

// The decimal integer at the start of the text (0 when there is none), held to int range.
int leadingInt(const std::string& text) {
    // strtoll stops at the first character that is not part of the number and saturates instead of
    // wrapping, and the clamp then narrows the result: "12abc" gives 12, "abc" gives 0 and
    // "3000000000" gives 2147483647.
    return clampToInt(std::strtoll(text.c_str(), nullptr, 10));
}

// A save row is a {priority, adno} pair.
template <typename Row>
int adnoOf(const Row& row) {
    // The choice is made at compile time, so a row type needs either a member called second or an
    // index operator, not both. The untaken branch is discarded and need not compile for that
    // type.
    if constexpr (requires { row.second; }) {
        return row.second;
    } else {
        return row[1];
    }
}

}  // namespace

extern "C" {

// Counterpart of the calloc calls in setPriorityArray, so both blocks go back through free. The
// elements go first because the struct holds the pointer to them; an empty array has null
// elements, which free accepts.
void ZelJavaReleaseIntArray(ZelJavaIntArray* array) {
    if (!array) return;
    std::free(array->elements);
    std::free(array);
}

void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_dissmissInterstitial(ZelJavaEnv*,
                                                                              ZelJavaObject) {
    // The slot may be empty when the callback arrives; the result is then dropped. The ad movie,
    // cancel and share callbacks follow the same pattern.
    if (AdmobDelegate* d = AdmobDelegate::getSlot()) d->dissmissInterstitial();
}

void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_completeAdMovie(ZelJavaEnv*,
                                                                         ZelJavaObject) {
    if (AdMovieDelegate* d = AdMovieDelegate::getSlot()) d->completeAdMovie();
}

void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_cancelAdMovie(ZelJavaEnv*, ZelJavaObject) {
    if (AdMovieDelegate* d = AdMovieDelegate::getSlot()) d->cancelAdMovie();
}

void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_onSuccess(ZelJavaEnv*, ZelJavaObject,
                                                                   ZelJavaString productId) {
    // Copied once, so the log, the delegate and the fallback below work on the same non-null text.
    const std::string id = textOf(productId);
    log("call delegate onSuccess [%s]", id.c_str());
    // A registered delegate takes over the purchase, and the return keeps it from being credited a
    // second time by the fallback below.
    if (InappPurchaseDelegate* d = InappPurchaseDelegate::getSlot()) {
        d->onSuccess(id.c_str());
        return;
    }
    // The store has charged: with no pack screen to receive it the purchase is credited here.
    Util::addGoldWing(wingsOfPack(id.c_str()));
}

void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_onCancel(ZelJavaEnv*, ZelJavaObject) {
    // Unlike onSuccess there is no fallback: with no delegate a cancel changes nothing.
    if (InappPurchaseDelegate* d = InappPurchaseDelegate::getSlot()) d->onCancel();
}

void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_exitApp(ZelJavaEnv*, ZelJavaObject) {
    Director::getInstance()->end();
}

void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_addCoin(ZelJavaEnv*, ZelJavaObject) {}

void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_shareOK(ZelJavaEnv*, ZelJavaObject) {
    if (ShareDelegate* d = ShareDelegate::getSlot()) d->shareOK();
}

void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_shareCancel(ZelJavaEnv*, ZelJavaObject) {
    if (ShareDelegate* d = ShareDelegate::getSlot()) d->shareCancel();
}

ZelJavaIntArray* Java_com_brevik_app_quentor_tarnix2_VyxVideoReward_setPriorityArray(
    ZelJavaEnv*, ZelJavaObject) {
    const auto rows = Util::getAdPriorityArray(kPriorityAdType, kPriorityOs);
    // calloc leaves length 0 and elements null, so this block is already a valid empty array.
    // Callers can tell "no priorities" (an array of length 0) from "out of memory" (null).
    auto* array = static_cast<ZelJavaIntArray*>(std::calloc(1, sizeof(ZelJavaIntArray)));
    if (!array) return nullptr;
    // calloc for zero elements may itself return null, which would look like a failure, so an
    // empty list skips the allocation.
    if (!rows.empty()) {
        array->elements = static_cast<int32_t*>(std::calloc(rows.size(), sizeof(int32_t)));
        if (!array->elements) {
            // The struct is not returned on this path, so it must be released here or it would
            // leak.
            std::free(array);
            return nullptr;
        }
    }
    // length serves as the write index and ends as the count: rows with adno 5, 2 and 9 give
    // elements {5, 2, 9} and length 3. The order of the rows is kept.
    for (const auto& row : rows) array->elements[array->length++] = adnoOf(row);
    return array;
}

void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_setUniqueID(ZelJavaEnv*, ZelJavaObject,
                                                                     ZelJavaString uid) {
    const std::string id = textOf(uid);
    KeyValueStore* store = KeyValueStore::getInstance();
    store->setStringForKey(kYoyakuKey, id);
    store->flush();
    // The general log records just the fact; the id itself goes to the debug log.
    log("set isYoyakuUID");
    logDebug("set isYoyakuUID=%s", id.c_str());
}

void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_setPoint(ZelJavaEnv*, ZelJavaObject,
                                                                  ZelJavaString kind,
                                                                  ZelJavaString amount) {
    log("call setPoint");
    const std::string what = textOf(kind);
    const int n = leadingInt(textOf(amount));
    // The kind picks the currency: "m" with "250" adds 250 money and "g" with "3" adds 3 wings.
    // Any other kind, including a null one, changes nothing.
    if (what == kKindMoney) {
        Util::addMoney(n);  // a negative sum is not written
    } else if (what == kKindGoldWing) {
        Util::addGoldWing(n);
    }
}

void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_makeRewardInfoFile(
    ZelJavaEnv*, ZelJavaObject, ZelJavaString appId, ZelJavaString reward, ZelJavaString value,
    ZelJavaString limit) {
    log("call makeRewardInfoFile");
    ValueMap info;
    // The four values are stored as text, numbers included, without being parsed or checked; a
    // null argument is stored as "".
    info["appId"] = textOf(appId);
    info["reward"] = textOf(reward);
    info["value"] = textOf(value);
    info["limit"] = textOf(limit);
    logDebug("appId=%s reward=%s value=%s limit=%s", info["appId"].asString().c_str(),
             info["reward"].asString().c_str(), info["value"].asString().c_str(),
             info["limit"].asString().c_str());
    // Replaced atomically: a failed write keeps the earlier reward file whole.
    const std::string path = FileUtils::getInstance()->getWritablePath() + kRewardFileName;
    // The function returns nothing to the Java part, so a failed write shows up in the log alone.
    if (!FileUtils::getInstance()->writeValueMapToFile(info, path))
        log("reward file could not be written: %s", path.c_str());
}

}  // extern "C"
