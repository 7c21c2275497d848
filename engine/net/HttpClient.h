// Asynchronous HTTP GET and POST on libcurl's multi interface, with no thread of ours:
// the client registers a "http" frame service with the Director, and each frame's pump
// advances every transfer without waiting, then runs finished completions on the main
// thread. With nothing in flight the pump returns at once. Timeouts come from Settings
// ("httpConnectTimeout", "httpTotalTimeout", seconds); cookies are opt-in, shared by
// all transfers in memory and saved to a jar file in the writable directory after each
// transfer, by a writer thread (CookieJarWriter) that finishes its writes at exit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

class HttpClient {
public:
    static HttpClient* getInstance();

    // Starts the request; its completion runs in a later frame's pump. A request that cannot
    // be sent (no URL, curl refuses it) completes there too, as a failure with its reason.
    void send(HttpRequest* request);

    // Keeps cookies from one request to the next, stored in <writable path>/<fileName>.
    void enableCookies(const std::string& fileName = "cookies.txt");
    void disableCookies();
    // Empty while cookies are off.
    const std::string& getCookieFilename() const { return cookiePath_; }
    // Blocks until every cookie jar handed to the writer is on disk.
    void flushCookies();

    // Drops every transfer in flight without running its completion; never blocks.
    void cancelAll();
    size_t getPendingCount() const { return transfers_.size() + unsent_.size(); }

    // The frame service body: advances transfers and delivers finished ones.
    void pump();

    static constexpr double kDefaultConnectTimeout = 10;  // seconds
    static constexpr double kDefaultTotalTimeout = 30;    // seconds

private:
    struct Transfer;

    HttpClient();
    ~HttpClient() = default;  // never run: the client lives for the whole process
    void startTransfer(HttpRequest* request);
    // Queues a failed completion for a request that never went out.
    void failUnsent(std::unique_ptr<Transfer> transfer, const std::string& reason);
    std::unique_ptr<Transfer> takeTransfer(void* easy);
    void finish(Transfer& transfer, int curlCode);
    void deliver(std::vector<std::unique_ptr<Transfer>>& done);
    // Hands the cookies the transfer's jar now holds to the writer, when they changed.
    void saveCookies(Transfer& transfer);
    void ensureShare();

    void* multi_ = nullptr;  // CURLM*
    void* share_ = nullptr;  // CURLSH* holding the cookies, made when cookies are on
    std::vector<std::unique_ptr<Transfer>> transfers_;  // in flight
    std::vector<std::unique_ptr<Transfer>> unsent_;     // failed before sending, to deliver
    std::string cookiePath_;                            // jar file; empty while cookies are off
    bool cookieFileLoaded_ = false;                     // the jar was read into the share
    std::string savedJar_;                              // the jar last handed to the writer
    std::string savedJarText_;                          // and the text it was given
    uint64_t generation_ = 0;  // bumped by cancelAll to stop a delivery batch
};

}  // namespace engine
