#include "server/StandInServer.h"

#include <httplib.h>

#include <chrono>

#include "engine/base/Log.h"
#include "server/AdminApi.h"
#include "server/FormBody.h"
#include "server/GameApi.h"
#include "server/PromoApi.h"
#include "server/Signature.h"

namespace standin {
namespace {

// The game's maintenance reply.
constexpr const char* kMaintenanceReply = "-999";
// Largest request body accepted, bytes, form bodies included (read here, not by the
// library, whose own limit for form bodies is lower); a longer one gets status 413.
constexpr size_t kMaxBodyBytes = 64 * 1024;
constexpr int kStatusTooLarge = 413;

constexpr const char* kGamePrefix = "api/";
constexpr const char* kPromoPrefix = "promo/";
constexpr const char* kAdminPrefix = "admin/";
constexpr const char* kStorePage = "store.php";

// A text shorter than the prefix compares unequal, so "api" does not match "api/".
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Cuts at the first '?' of the request target: "/api/a.php?x=1&y=2" gives "x=1&y=2", and a target
// without one gives an empty string.
std::string queryOf(const httplib::Request& request) {
    const size_t mark = request.target.find('?');
    return mark == std::string::npos ? std::string() : request.target.substr(mark + 1);
}

}  // namespace

// The handlers use store_ and scripts_, which are declared before them in the class and so are
// destroyed after them.
StandInServer::StandInServer(Options options) : options_(std::move(options)) {
    game_ = std::make_unique<GameApi>(store_, Signature(options_.uploadSalt));
    promo_ = std::make_unique<PromoApi>(store_, options_.promoAccessKey);
    admin_ = std::make_unique<AdminApi>(store_, scripts_);
}

StandInServer::~StandInServer() {
    stop();
}

// Calling it while running changes nothing and returns true. On failure running_ stays false, so a
// later call can try again.
bool StandInServer::start(std::string* error) {
    if (running_) return true;
    std::string dbError;
    if (!store_.open(options_.dbPath, &dbError)) {
        if (error) *error = "cannot open database " + options_.dbPath + ": " + dbError;
        return false;
    }
    {
        // Cleared for a start that follows a stop; left set, it would end each scripted delay at
        // once.
        std::lock_guard lock(stopMutex_);
        stopping_ = false;
    }
    http_ = std::make_unique<httplib::Server>();
    http_->set_payload_max_length(kMaxBodyBytes);
    http_->set_keep_alive_max_count(1);  // close after each reply: stop() never waits on idle clients
    http_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, request.body, response);
    });
    http_->Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                             const httplib::ContentReader& reader) {
        std::string body;
        bool tooLong = false;
        // The library refuses a declared length over the limit before any byte is read.
        const bool read = reader([&](const char* data, size_t length) {
            // The length is tested before the append, so body never grows past 65536 bytes. Once
            // tooLong is set it stays set, and returning false ends the read.
            tooLong = tooLong || body.size() + length > kMaxBodyBytes;
            if (!tooLong) body.append(data, length);
            return !tooLong;
        });
        if (!read || tooLong) {
            response.status = kStatusTooLarge;
            return;
        }
        serve(request, body, response);
    });

    // Binding comes before the thread starts, so the port is known and a bind failure can be
    // reported to the caller. Both branches leave -1 in port_ on failure.
    if (options_.port == 0) {
        port_ = http_->bind_to_any_port(options_.host);
    } else {
        port_ = http_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
    }
    if (port_ <= 0) {
        if (error)
            *error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
        port_ = 0;
        http_.reset();
        return false;
    }
    running_ = true;
    // Shared between this call and the thread, so the flag outlives whichever finishes first. It
    // ends the wait below if the loop returns without ever being seen running.
    auto loopEnded = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([this, loopEnded] {
        http_->listen_after_bind();
        *loopEnded = true;
    });
    // stop() only reaches a loop that runs, so start returns once it does.
    while (!http_->is_running() && !*loopEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// The order matters: delays are woken first, because a handler still sleeping would hold up the
// join, and http_ is destroyed only after the thread that uses it has ended.
void StandInServer::stop() {
    if (!running_) return;
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    http_->stop();
    if (thread_.joinable()) thread_.join();
    http_.reset();
    running_ = false;
    port_ = 0;
}

std::string StandInServer::baseUrl() const {
    return "http://" + options_.host + ":" + std::to_string(port_) + "/";
}

void StandInServer::reset() {
    scripts_.reset();
    store_.reset();
}

std::vector<ReceivedRequest> StandInServer::requestsTo(const std::string& path) const {
    // serve records paths in this normalized form, so the wanted path has to go through the same
    // step to match.
    const std::string wanted = ServerScripts::normalizePath(path);
    std::vector<ReceivedRequest> matching;
    for (ReceivedRequest& request : scripts_.requests())
        if (request.path == wanted) matching.push_back(std::move(request));
    return matching;
}

int StandInServer::seedOwabi(int uno, const std::string& title, const std::string& message,
                             int addpoint) {
    return store_.addOwabi(uno, title, message, addpoint);
}

void StandInServer::seedYesterdayGift(int uno, int level, int girlNo, int money) {
    store_.addKyabaGift(GameApi::dayNumber(-1), uno, level, girlNo, money);
}

// The predicate is tested before sleeping and after each wake-up, so a delay that begins after
// stop has set the flag ends at once. wait_for gives the predicate's value, true when stopping,
// hence the negation.
bool StandInServer::waitDelay(int milliseconds) {
    std::unique_lock lock(stopMutex_);
    return !stopSignal_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                 [this] { return stopping_; });
}

// Runs on the library's threads, possibly several at a time. Admin calls return before
// recordRequest, so they do not show up in the request log. With the admin option off, an "admin/"
// path is treated like an unknown one: it is logged and, unless scripted, gets the not-found
// reply.
void StandInServer::serve(const httplib::Request& request, const std::string& body,
                          httplib::Response& response) {
    const std::string path = ServerScripts::normalizePath(request.path);
    const std::string query = queryOf(request);
    Reply reply;

    if (startsWith(path, kAdminPrefix) && options_.admin) {
        // Here the query is parsed first and the body fills in; the game and promotion branch
        // below does it the other way round.
        FormBody params(query, true);
        params.addMissing(FormBody(body, true));
        reply = admin_->handle(path.substr(std::char_traits<char>::length(kAdminPrefix)), params);
        response.status = reply.status;
        response.set_content(reply.body, reply.contentType.c_str());
        return;
    }

    // Recorded before any delay, so a request can be seen in the log while its reply is still held
    // back. seq ties the reply to this entry later.
    const int64_t seq = scripts_.recordRequest(request.method, path, query, body);
    // Bodies carry the access key and signatures: the log names the call only.
    engine::logDebug("server: %s /%s (%zu bytes)", request.method.c_str(), path.c_str(),
                     body.size());
    // The store page goes to the game handler but lacks the "api/" prefix, so the maintenance
    // reply does not apply to it.
    const bool isGame = startsWith(path, kGamePrefix) || path == kStorePage;
    if (std::optional<ScriptedReply> scripted = scripts_.takeScript(path)) {
        // The delay is capped at the admin limit. If the server stops meanwhile, the call returns
        // with no reply recorded or filled in.
        if (scripted->delayMs > 0 && !waitDelay(std::min(scripted->delayMs, AdminApi::kMaxDelayMs)))
            return;
        reply = {scripted->status, scripted->body};
    } else if (startsWith(path, kGamePrefix) && scripts_.maintenance()) {
        reply = Reply::text(kMaintenanceReply);
    } else {
        FormBody form(body);
        form.addMissing(FormBody(query));
        if (isGame) {
            reply = game_->handle(path, form, body);
        } else if (startsWith(path, kPromoPrefix)) {
            reply = promo_->handle(path.substr(std::char_traits<char>::length(kPromoPrefix)), form);
        } else {
            reply = Reply::notFound();
        }
    }
    scripts_.recordReply(seq, reply.status, reply.body);
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType.c_str());
}

}  // namespace standin
