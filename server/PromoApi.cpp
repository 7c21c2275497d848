/*
 * Answers three promotion endpoints from the store. A request passes the path check, then the key
 * check, and then goes to one handler that turns store rows into a JSON array. Numbers are written
 * as decimal text because a JsonRow holds only strings. Two handlers just read, while yoyakuInfo
 * also changes the store through claimYoyaku.
 */
#include "server/PromoApi.h"

#include "engine/base/Log.h"
#include "server/JsonText.h"

namespace standin {
namespace {

constexpr const char* kRefused = "-1";

}  // namespace

Reply PromoApi::handle(const std::string& path, const FormBody& form) {
    // An unknown path gets 404 before the key is looked at, and the last return of this method can
    // only mean getadpriority.php.
    if (path != "getlist.php" && path != "yoyakuinfo.php" && path != "getadpriority.php")
        return Reply::notFound();
    if (accessKey_.empty() || form.get("k") != accessKey_) {
        engine::log("server: promo/%s refused: wrong access key", path.c_str());
        return Reply::text(kRefused);
    }
    if (path == "getlist.php") return getList();
    if (path == "yoyakuinfo.php") return yoyakuInfo(form);
    return adPriority();
}

Reply PromoApi::getList() {
    std::vector<JsonRow> rows;
    for (const PromoApp& app : store_.promoApps())
        rows.push_back({{"appId", app.appId},
                        {"urlscheme", app.urlscheme},
                        {"packagename", app.packagename},
                        {"storeId", app.storeId}});
    return Reply::json(JsonText::array(rows));
}

// A known identifier earns its wings once; later questions and unknown identifiers get a
// negative result, so the game stops asking.
Reply PromoApi::yoyakuInfo(const FormBody& form) {
    const std::string uid = form.get("uid");
    if (uid.empty()) return Reply::text(kRefused);
    const std::optional<YoyakuEntry> entry = store_.claimYoyaku(uid);
    int res = kYoyakuUnknown;
    // The entry shows the state before this claim: with res 5 the first question gets 5, the next
    // gets -1, and an unknown uid gets -2.
    if (entry) res = entry->answered ? kYoyakuAlreadyAnswered : entry->res;
    return Reply::json(JsonText::array({{{"res", std::to_string(res)}}}));
}

Reply PromoApi::adPriority() {
    std::vector<JsonRow> rows;
    for (const AdPriority& ad : store_.adPriorities())
        rows.push_back({{"priority", std::to_string(ad.priority)},
                        {"adno", std::to_string(ad.adno)},
                        {"typeno", std::to_string(ad.typeno)},
                        {"os", std::to_string(ad.os)}});
    return Reply::json(JsonText::array(rows));
}

}  // namespace standin
