/*
 * Turns admin requests into changes of the scripted replies and the stored game state. The handler
 * picks an action by path; the action checks its parameters and then calls the scripts or the
 * store, so a rejected request changes nothing. Successful changes answer "ok", except that a new
 * owabi returns its number.
 */
#include "server/AdminApi.h"

#include "server/GameApi.h"

namespace standin {
namespace {

constexpr int kLowestStatus = 100;
constexpr int kHighestStatus = 599;

Reply ok() {
    return Reply::text("ok");
}
Reply badRequest(const std::string& message) {
    return {400, message + "\n"};
}

}  // namespace

// Paths are compared exactly, including case, and an unknown one gets the not-found reply.
Reply AdminApi::handle(const std::string& path, const FormBody& params) {
    if (path == "maintenance") {
        // Anything but "1" switches maintenance off, including a missing parameter.
        scripts_.setMaintenance(params.get("on") == "1");
        return ok();
    }
    if (path == "reset") {
        scripts_.reset();
        store_.reset();
        return ok();
    }
    if (path == "script") return script(params);
    if (path == "requests") return requests(params);
    if (path == "owabi") return owabi(params);
    if (path == "yesterday_gift") return yesterdayGift(params);
    if (path == "yoyaku") return yoyaku(params);
    if (path == "promo_app") return promoApp(params);
    if (path == "jackpot") return jackpot(params);
    return Reply::notFound();
}

// The reply is built up completely before setScript is called, so a bad value leaves an earlier
// script for the same path in place. Parameters that are absent keep the defaults of
// ScriptedReply.
Reply AdminApi::script(const FormBody& params) {
    const std::string path = params.get("path");
    if (path.empty()) return badRequest("path missing");
    // Clearing comes first, so other parameters sent along with it are neither checked nor used.
    if (params.get("clear") == "1") {
        scripts_.clearScript(path);
        return ok();
    }
    ScriptedReply reply;
    reply.body = params.get("body");
    // Asking has first separates absent from malformed: without a status the default stays, while
    // "status=" or "status=abc" is answered with 400. Delay and times work the same way.
    if (params.has("status")) {
        const std::optional<int> status = params.getInt("status");
        if (!status || *status < kLowestStatus || *status > kHighestStatus)
            return badRequest("status must be 100 to 599");
        reply.status = *status;
    }
    if (params.has("delay_ms")) {
        const std::optional<int> delay = params.getInt("delay_ms");
        if (!delay || *delay < 0 || *delay > kMaxDelayMs)
            return badRequest("delay_ms must be 0 to 60000");
        reply.delayMs = *delay;
    }
    if (params.has("times")) {
        const std::optional<int> times = params.getInt("times");
        if (!times || *times < 0) return badRequest("times must be 0 or more");
        reply.times = *times;
    }
    scripts_.setScript(path, reply);
    return ok();
}

Reply AdminApi::requests(const FormBody& params) {
    // The list is copied into the reply before it is cleared; the other way round, the caller
    // would get an empty list.
    Reply reply{200, scripts_.requestsAsJsonLines(), "application/x-ndjson; charset=utf-8"};
    if (params.get("clear") == "1") scripts_.clearRequests();
    return reply;
}

Reply AdminApi::owabi(const FormBody& params) {
    // A missing uno becomes 0, but one that is present and unreadable stays empty and is refused
    // below.
    const std::optional<int> uno = params.has("uno") ? params.getInt("uno") : 0;
    const std::optional<int> addpoint = params.getInt("addpoint");
    if (!uno || *uno < 0 || !addpoint) return badRequest("uno and addpoint must be numbers");
    const int owabiNo =
        store_.addOwabi(*uno, params.get("title"), params.get("message"), *addpoint);
    if (owabiNo <= 0) return {500, "not stored\n"};
    return Reply::text(std::to_string(owabiNo));
}

Reply AdminApi::yesterdayGift(const FormBody& params) {
    const std::optional<int> uno = params.getInt("uno");
    const std::optional<int> level = params.getInt("level");
    const std::optional<int> gno = params.getInt("gno");
    const std::optional<int> money = params.getInt("money");
    if (!uno || !level || !gno || !money || *money < 0)
        return badRequest("uno, level, gno and money must be numbers");
    // Booked under yesterday's day number, the one the game's ranking and yesterday queries ask
    // for, so the gift shows up at once.
    store_.addKyabaGift(GameApi::dayNumber(-1), *uno, *level, *gno, *money);
    return ok();
}

Reply AdminApi::yoyaku(const FormBody& params) {
    const std::string uid = params.get("uid");
    const std::optional<int> res = params.getInt("res");
    if (uid.empty() || !res) return badRequest("uid and res needed");
    store_.setYoyaku(uid, *res);
    return ok();
}

Reply AdminApi::promoApp(const FormBody& params) {
    // Only the package name is required; the other three fields are stored empty when absent.
    if (params.get("packagename").empty()) return badRequest("packagename missing");
    store_.addPromoApp({params.get("appId"), params.get("urlscheme"), params.get("packagename"),
                        params.get("storeId")});
    return ok();
}

Reply AdminApi::jackpot(const FormBody& params) {
    const std::optional<int> sno = params.getInt("sno");
    const std::optional<int> pool = params.getInt("pool");
    // The store is called only once both numbers are known, and its refusal gives the same 400 as
    // a missing number.
    if (!sno || !pool || !store_.setJackpotPool(*sno, *pool))
        return badRequest("sno must be a machine stake and pool a number");
    return ok();
}

}  // namespace standin
