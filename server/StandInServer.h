// The stand-in for the game's API server ("/api/...", "/store.php") and the maker's
// cross-promotion server ("/promo/...") on one loopback port, with admin endpoints
// ("/admin/...", only when Options::admin is set: loopback tests and demos) and the same
// controls as a C++ API for in-process tests.
// cpp-httplib serves on its own threads; state lives in ServerStore (SQLite). Order of a
// request: logged, then a scripted reply if one is set, then "-999" for "/api/" paths under
// maintenance, then the real endpoint.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/ServerScripts.h"
#include "server/ServerStore.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace standin {

class AdminApi;
class GameApi;
class PromoApi;

class StandInServer {
public:
    struct Options {
        std::string host = "127.0.0.1";   // loopback only
        int port = 0;                     // 0 picks a free port
        std::string dbPath = ":memory:";  // SQLite file of the state
        std::string uploadSalt;           // salt of the signed uploads
        std::string promoAccessKey;       // access key "k" of the cross-promotion server
        bool admin = false;               // serve "/admin/..." (tests and demos only)
    };

    explicit StandInServer(Options options);
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    // Opens the state, binds the port and serves on a thread of its own; requests can be sent
    // as soon as it returns true.
    bool start(std::string* error = nullptr);
    // Stops serving; scripted delays still waiting end at once.
    void stop();
    bool isRunning() const { return running_; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT/" and its "promo/" address.
    std::string baseUrl() const;
    std::string promoUrl() const { return baseUrl() + "promo/"; }

    // Controls for tests.
    void setMaintenance(bool on) { scripts_.setMaintenance(on); }
    void setScript(const std::string& path, const ScriptedReply& reply) {
        scripts_.setScript(path, reply);
    }
    void clearScript(const std::string& path) { scripts_.clearScript(path); }
    // Maintenance off, no scripts, empty request log, state back to its defaults.
    void reset();
    std::vector<ReceivedRequest> requests() const { return scripts_.requests(); }
    void clearRequests() { scripts_.clearRequests(); }
    // The requests to one path ("api/getowabi.php"), oldest first.
    std::vector<ReceivedRequest> requestsTo(const std::string& path) const;

    // Seeding. uno 0 offers the gift to every player; the result is the gift's number.
    int seedOwabi(int uno, const std::string& title, const std::string& message, int addpoint);
    // A club gift given yesterday (feeds yesterday's number ones, gifts and rankings).
    void seedYesterdayGift(int uno, int level, int girlNo, int money);
    void seedYoyaku(const std::string& uid, int res) { store_.setYoyaku(uid, res); }
    void addPromoApp(const PromoApp& app) { store_.addPromoApp(app); }
    bool setJackpotPool(int sno, int64_t pool) { return store_.setJackpotPool(sno, pool); }

    ServerStore& store() { return store_; }
    ServerScripts& scripts() { return scripts_; }

private:
    void serve(const httplib::Request& request, const std::string& body,
               httplib::Response& response);
    // Waits for a scripted delay; false when the server stops meanwhile.
    bool waitDelay(int milliseconds);

    Options options_;
    ServerStore store_;
    ServerScripts scripts_;
    std::unique_ptr<GameApi> game_;
    std::unique_ptr<PromoApi> promo_;
    std::unique_ptr<AdminApi> admin_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;                // runs the accept loop
    std::atomic<bool> running_{false};  // between start and stop
    int port_ = 0;                      // bound port, 0 before start
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;  // wakes scripted delays on stop
    bool stopping_ = false;               // guarded by stopMutex_
};

}  // namespace standin
