// Cross-promotion and pre-registration checks: the replies leave flags in the key-value
// store ("isReward", "isYoyakuReward", "isYoyakuUID") and keep "applist.svd", the promoted
// apps already found installed, so each install is tagged and rewarded once.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/net/HttpResponse.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "platform/AppPlatform.h"
#include "state/JsonReply.h"
#include "state/ServerRequest.h"
#include "state/Util.h"

using namespace engine;

namespace {

constexpr const char* kAppListFile = "applist.svd";
constexpr const char* kRewardFile = "rewardInfo.svd";

// The result is a plain concatenation, so the name must be relative to the writable directory.
std::string writablePath(const char* name) { return FileUtils::getInstance()->getWritablePath() + name; }

// A property list from the writable directory; empty when the file is missing.
ValueMap readWritableMap(const char* name, bool& found) {
    const std::string path = writablePath(name);
    // The flag tells a missing file from one that reads as an empty map, since both give back a
    // map without entries.
    found = FileUtils::getInstance()->isFileExist(path);
    return found ? FileUtils::getInstance()->getValueMapFromFile(path) : ValueMap();
}

// A missing key gives an empty string, so callers cannot tell it from a key stored with an empty
// value.
std::string mapString(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second.asString();
}

// Rebuilds the installed list from the server's array: a package is kept when it was already known
// or is found installed now. With a and b known and a reply naming a and c, c being installed, the
// new file holds a and c. Package b drops out because the server no longer lists it.
void onAppList(HttpResponse* response) {
    ServerRequest::logCompletedWithStatus(response);
    if (!response->isSucceed()) return;
    const std::string body = response->getResponseDataString();
    // This reply leaves before any write, so the stored list survives. An empty array does go on
    // and replaces the file with an empty list.
    if (body == "-1") return;
    rapidjson::Document document;
    if (!JsonReply::parse(body, document)) return;
    if (!document.IsArray()) {
        log("parse error!!");
        return;
    }

    bool found = false;
    // The found flag is not looked at for the offer: without the file both strings stay empty, and
    // the reward test below then fails. The flag is used again for the next read.
    const ValueMap offer = readWritableMap(kRewardFile, found);
    const std::string offerAppId = mapString(offer, "appId");
    const std::string offerLimit = mapString(offer, "limit");

    std::vector<std::string> known;
    const ValueMap list = readWritableMap(kAppListFile, found);
    if (found) {
        log("applist.svd OK");
        auto it = list.find("listArray");
        if (it != list.end())
            for (const Value& v : it->second.asValueVector()) known.push_back(v.asString());
    } else {
        log("applist.svd NG\n");
    }
    for (const std::string& name : known) log("install list => %s", name.c_str());

    log("data array size => %d", int(document.Size()));
    ValueVector newList;
    bool rewarded = false;
    for (const auto& app : document.GetArray()) {
        const std::string appId = JsonReply::stringMember(app, "appId");
        const std::string scheme = JsonReply::stringMember(app, "urlscheme");
        const std::string package = JsonReply::stringMember(app, "packagename");
        const std::string storeId = JsonReply::stringMember(app, "storeId");
        log("%s,%s,%s,%s", appId.c_str(), scheme.c_str(), package.c_str(), storeId.c_str());
        if (package.empty()) continue;
        // Known packages are carried over without asking the platform, so an app that was removed
        // later stays in the list and is not tagged again while the server still names it.
        if (std::find(known.begin(), known.end(), package) != known.end()) {
            newList.emplace_back(package);
            continue;
        }
        const bool installed = AppPlatform::isInstalledApp(package);
        log(installed ? "%s is installed." : "%s is not installed.", scheme.c_str());
        // An app without an id is not recorded either, so it can still be tagged when a later
        // reply gives its id.
        if (!installed || appId.empty()) continue;
        AppPlatform::sendGrowthTag("vyxappTag" + appId, "1");
        newList.emplace_back(package);
        // Reached only for packages not known before, so a later reply does not reward an app
        // already on the list. An empty limit is refused before it gets to pastTimeCheck.
        if (appId == offerAppId && !offerLimit.empty() && Util::pastTimeCheck(offerLimit) < 0) {
            rewarded = true;
            log("rewardcheck on appId=%s", offerAppId.c_str());
        }
    }

    // The file is replaced as a whole, not appended to, which is why the loop had to copy the
    // known packages into the new list.
    ValueMap written;
    written["listArray"] = Value(std::move(newList));
    if (!FileUtils::getInstance()->writeValueMapToFile(written, writablePath(kAppListFile)))
        log("applist.svd could not be written");
    // The flag is set once after the loop, however many entries matched the offer.
    if (rewarded) {
        KeyValueStore::getInstance()->setBoolForKey("isReward", true);
        KeyValueStore::getInstance()->flush();
    }
}

void onYoyakuInfo(HttpResponse* response) {
    ServerRequest::logCompletedWithStatus(response);
    if (!response->isSucceed()) return;
    const std::string body = response->getResponseDataString();
    // Both codes leave the store untouched, including the uid that checkYoyakuInfo reads.
    if (body == "-1" || body == "-999") return;
    logDebug("ret message => >>%s<<", body.c_str());
    rapidjson::Document document;
    if (!JsonReply::parse(body, document)) return;
    if (!document.IsArray()) {
        log("parse error!!");
        return;
    }
    log("data array size => %d", int(document.Size()));
    KeyValueStore* store = KeyValueStore::getInstance();
    // The elements share one key, so with several of them the result of the last one stays. An
    // empty array changes nothing in the store.
    for (const auto& element : document.GetArray()) {
        store->setIntegerForKey("isYoyakuReward", JsonReply::intMember(element, "res"));
        store->setStringForKey("isYoyakuUID", "");
        store->flush();
    }
}

}  // namespace

// Sends the same request whatever is stored. The comparison with the saved list and the offer
// happens in onAppList when the reply comes.
void Util::checkInstalledApp() {
    ServerRequest::post(ServerRequest::promoServer() + "getlist.php", ServerRequest::promoForm(),
                        "getlist", onAppList);
}

// The request needs the stored uid: with an empty one nothing is sent, and the reward value stays
// as it was.
void Util::checkYoyakuInfo() {
    const std::string uid = KeyValueStore::getInstance()->getStringForKey("isYoyakuUID", "");
    if (uid.empty()) return;
    FormBody body = ServerRequest::promoForm();
    body.add("aid", ServerRequest::kPromoAppId)
        .add("uid", uid)
        .add("os", ServerRequest::kPlatformAndroid);
    ServerRequest::post(ServerRequest::promoServer() + "yoyakuinfo.php", body, "yoyakuinfo",
                        onYoyakuInfo);
}
