/*
 * Drives HTTP requests through curl's multi interface from the frame loop. send builds a Transfer
 * with its own curl handle and adds it to the multi handle, or queues it in unsent_ when it cannot
 * start. pump then advances the transfers, takes out the finished ones, lets finish fill in their
 * responses and saveCookies pass on their cookies, and calls deliver last. Completions run after
 * curl's message loop, so they may call send or cancelAll without disturbing it. The generation
 * counter shared by cancelAll and deliver ends a batch when one of its completions cancels.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/net/CookieJarWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

constexpr const char* kServiceName = "http";
constexpr const char* kUserAgent = "zelvorin/" ZEL_APP_VERSION;
constexpr size_t kDebugBodyChars = 512;  // reply text shown in a debug line

// Reads a timeout in seconds and gives curl whole milliseconds, so 2.5 becomes 2500.
long timeoutMs(const char* key, double fallbackSeconds) {
    double seconds = Settings::getInstance().getDouble(key, fallbackSeconds);
    // Written as a negated comparison so that NaN falls back too, along with zero and negative
    // settings.
    if (!(seconds > 0)) seconds = fallbackSeconds;
    return long(seconds * 1000);
}

const char* methodName(HttpRequest::Type type) {
    return type == HttpRequest::Type::Post ? "POST" : "GET";
}

// The jars' writer; destroyed at exit, after it has written every jar handed to it.
CookieJarWriter& jarWriter() {
    static CookieJarWriter writer;
    return writer;
}

// First line of a saved jar; saveCookies puts one line per cookie below it, in the format curl
// reads back.
constexpr const char* kJarHeader = "# Netscape HTTP Cookie File\n";

}  // namespace

// Held by unique_ptr so its address stays put while ownership moves between lists: curl keeps raw
// pointers to the object and to its error buffer until the handle is cleaned up.
struct HttpClient::Transfer {
    RefPtr<HttpRequest> request;    // kept alive while in flight
    RefPtr<HttpResponse> response;  // filled by the write callback
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};               // curl's error text
    std::chrono::steady_clock::time_point started;  // for the completion line
    bool overLimit = false;                         // the body passed the request's limit
    std::string cookieJar;                          // the jar it keeps cookies in, or empty

    // curl's write callback: appends to the body, or stops the transfer past the limit.
    static size_t appendBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        std::vector<char>& body = t->response->mutableResponseData();
        const size_t limit = t->request->getMaxResponseBytes();
        // Checked before appending, so the body never grows past the limit. With a limit of 1000
        // and 900 bytes held, a chunk of 100 fits and a chunk of 101 stops the transfer.
        if (limit > 0 && body.size() + size * count > limit) {
            t->overLimit = true;
            // A return value other than the chunk's size makes curl end the transfer with a write
            // error; overLimit tells finish the real cause.
            return 0;
        }
        body.insert(body.end(), data, data + size * count);
        return size * count;
    }

    ~Transfer() {
        // The handle goes first because curl does not copy the header list and the handle still
        // points to it.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

HttpClient* HttpClient::getInstance() {
    static HttpClient* client = new HttpClient();
    return client;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    // Capturing this is fine because getInstance never deletes the client.
    Director::getInstance()->addFrameService(kServiceName, [this](float) { pump(); });
}

void HttpClient::enableCookies(const std::string& fileName) {
    const std::string path = FileUtils::getInstance()->getWritablePath() + fileName;
    ensureShare();
    // Enabling the same jar again, even after disableCookies, keeps the cookies in memory and does
    // not reread the file.
    if (path != cookiePath_ && cookieFileLoaded_) {
        // Another jar: forget the cookies held in memory, the new file is read on next use.
        CURL* eraser = curl_easy_init();
        // Attached to the share so that "ALL" empties the shared store and not just this handle's
        // own cookies.
        curl_easy_setopt(eraser, CURLOPT_SHARE, static_cast<CURLSH*>(share_));
        curl_easy_setopt(eraser, CURLOPT_COOKIELIST, "ALL");
        curl_easy_cleanup(eraser);
        cookieFileLoaded_ = false;
    }
    cookiePath_ = path;
}

void HttpClient::disableCookies() {
    cookiePath_.clear();
}

// No lock callbacks are set, so the handles using this share must stay on one thread.
void HttpClient::ensureShare() {
    if (share_) return;
    CURLSH* share = curl_share_init();
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    share_ = share;
}

void HttpClient::send(HttpRequest* request) {
    if (request) startTransfer(request);
}

// The response keeps status 0, and its completion waits for a pump, so a caller's completion never
// runs inside its own send call.
void HttpClient::failUnsent(std::unique_ptr<Transfer> t, const std::string& reason) {
    log("http request failed: %s not sent (%s)", t->request->getTag().c_str(), reason.c_str());
    t->response->setSucceed(false);
    t->response->setErrorBuffer(reason);
    unsent_.push_back(std::move(t));
}

void HttpClient::startTransfer(HttpRequest* request) {
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->response = RefPtr<HttpResponse>(new HttpResponse(request));
    t->response->release();  // RefPtr holds the only reference
    t->started = std::chrono::steady_clock::now();
    if (request->getUrl().empty()) {
        failUnsent(std::move(t), "no URL");
        return;
    }
    t->easy = curl_easy_init();
    if (!t->easy) {
        failUnsent(std::move(t), "curl could not make a transfer");
        return;
    }
    CURL* e = t->easy;

    curl_easy_setopt(e, CURLOPT_URL, request->getUrl().c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, which matters in a process with more than
    // one thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Transfer::appendBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     timeoutMs("httpConnectTimeout", kDefaultConnectTimeout));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs("httpTotalTimeout", kDefaultTotalTimeout));
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

    for (const std::string& line : request->getHeaders())
        t->headers = curl_slist_append(t->headers, line.c_str());
    if (request->getRequestType() == HttpRequest::Type::Post) {
        const std::vector<char>& body = request->getRequestData();
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // Copied, so the request may change after send without touching the transfer.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        // The size must be set before this call: curl copies that many bytes, and the vector has
        // no terminating zero to stop at. An empty vector may have a null data pointer, which curl
        // would not take as an empty body.
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.empty() ? "" : body.data());
        t->headers = curl_slist_append(t->headers, "Expect:");  // no 100-continue wait
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    // Set after the last append, since a first append creates the list and so changes the pointer.
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    if (!cookiePath_.empty()) {
        curl_easy_setopt(e, CURLOPT_SHARE, static_cast<CURLSH*>(share_));
        // The jar is read once into the shared store (after any write of it still under way);
        // later transfers only switch cookies on. It is written by saveCookies, never by curl.
        if (!cookieFileLoaded_) jarWriter().flush();
        curl_easy_setopt(e, CURLOPT_COOKIEFILE, cookieFileLoaded_ ? "" : cookiePath_.c_str());
        cookieFileLoaded_ = true;
        // Remembered per transfer because disableCookies may clear cookiePath_ before this one
        // finishes.
        t->cookieJar = cookiePath_;
    }

    logDebug("http %s %s %s (%zu body bytes)", request->getTag().c_str(),
             methodName(request->getRequestType()), request->getUrl().c_str(),
             request->getRequestData().size());
    const CURLMcode added = curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    if (added != CURLM_OK) {
        failUnsent(std::move(t), curl_multi_strerror(added));
        return;
    }
    // Reached only after curl accepted the handle, so each entry in transfers_ is also in the
    // multi handle. takeTransfer and cancelAll rely on that when they remove it.
    transfers_.push_back(std::move(t));
}

// Moves the transfer out of transfers_ and detaches its handle from the multi, leaving the handle
// itself open for finish and saveCookies. Gives null for a handle that is not listed.
std::unique_ptr<HttpClient::Transfer> HttpClient::takeTransfer(void* easy) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [easy](const auto& t) { return t->easy == easy; });
    if (it == transfers_.end()) return nullptr;
    std::unique_ptr<Transfer> t = std::move(*it);
    transfers_.erase(it);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    return t;
}

// Needs the easy handle still open, as the status is read from it. Redirects are not followed, so
// a 302 ends here as a failure with the text "HTTP 302", and its body is kept.
void HttpClient::finish(Transfer& t, int curlCode) {
    HttpResponse* response = t.response.get();
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    response->setResponseCode(status);
    const bool transferred = curlCode == CURLE_OK;
    const bool ok = transferred && status >= 200 && status < 300;
    response->setSucceed(ok);
    // Tested before the curl error, which would only report a failed write. The partial body is
    // dropped, whereas a transfer that fails for another reason keeps what had arrived.
    if (t.overLimit) {
        response->mutableResponseData().clear();
        response->setErrorBuffer("reply body over " +
                                 std::to_string(t.request->getMaxResponseBytes()) + " bytes");
    } else if (!transferred) {
        response->setErrorBuffer(t.error[0] ? t.error : curl_easy_strerror(CURLcode(curlCode)));
    } else if (!ok) {
        response->setErrorBuffer("HTTP " + std::to_string(status));
    }

    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t.started)
            .count();
    const std::string& tag = t.request->getTag();
    if (ok)
        log("http request completed: %s status %ld, %zu bytes in %.0f ms", tag.c_str(), status,
            response->getResponseData().size(), ms);
    else
        log("http request failed: %s status %ld (%s) after %.0f ms", tag.c_str(), status,
            response->getErrorBuffer().c_str(), ms);
    if (isDebugLogEnabled()) {
        // The body is not zero-terminated, so the log line gets an explicit length.
        const std::string_view body = response->getResponseDataView();
        logDebug("http %s reply: %.*s", tag.c_str(), int(std::min(body.size(), kDebugBodyChars)),
                 body.data());
    }
}

void HttpClient::pump() {
    if (transfers_.empty() && unsent_.empty()) return;
    std::vector<std::unique_ptr<Transfer>> done;
    // Taken over before any completion runs: a request that fails to start inside a completion
    // lands in the emptied unsent_ and is delivered by a later pump.
    done.swap(unsent_);
    if (transfers_.empty()) {
        deliver(done);
        return;
    }
    CURLM* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);

    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Copied before takeTransfer, because removing the handle from the multi invalidates msg.
        const CURLcode code = msg->data.result;
        std::unique_ptr<Transfer> t = takeTransfer(msg->easy_handle);
        if (!t) continue;
        // finish and saveCookies both query the handle, so they come before its cleanup.
        finish(*t, code);
        saveCookies(*t);
        curl_easy_cleanup(t->easy);
        // Cleared so that the destructor does not clean the handle up a second time.
        t->easy = nullptr;
        done.push_back(std::move(t));
    }
    deliver(done);
}

void HttpClient::saveCookies(Transfer& t) {
    if (t.cookieJar.empty() || !t.easy) return;
    curl_slist* cookies = nullptr;
    // The handle is still attached to the share, so this lists the cookies of the whole shared
    // store, not just those from this reply.
    if (curl_easy_getinfo(t.easy, CURLINFO_COOKIELIST, &cookies) != CURLE_OK) return;
    std::string text = kJarHeader;
    for (const curl_slist* line = cookies; line; line = line->next) {
        text += line->data;
        text += '\n';
    }
    // curl hands this list over to the caller, who must free it.
    curl_slist_free_all(cookies);
    // Compares the full text with the last one handed over, so replies that leave the cookies
    // unchanged cost no disk write.
    if (t.cookieJar == savedJar_ && text == savedJarText_) return;  // nothing new to write
    savedJar_ = t.cookieJar;
    savedJarText_ = text;
    jarWriter().save(t.cookieJar, std::move(text));
}

void HttpClient::flushCookies() {
    jarWriter().flush();
}

void HttpClient::deliver(std::vector<std::unique_ptr<Transfer>>& done) {
    // Completions may send new requests or cancel everything; a cancel ends this batch too.
    const uint64_t generation = generation_;
    for (auto& t : done) {
        // If the first of three completions calls cancelAll, the counter no longer matches and the
        // other two are dropped without running.
        if (generation != generation_) break;
        HttpRequest* request = t->request.get();
        // Asked just before each call, since an earlier completion in the batch may have destroyed
        // this owner.
        if (!request->isOwnerAlive()) {
            logDebug("http %s: owner gone, completion dropped", request->getTag().c_str());
            continue;
        }
        // A copy, so the closure survives even if it replaces the request's callback while
        // running.
        if (HttpRequest::Callback callback = request->getResponseCallback())
            callback(this, t->response.get());
    }
}

// Works on a swapped-out list, so transfers_ is already empty while handles are removed. The
// transfers are freed when the function returns.
void HttpClient::cancelAll() {
    ++generation_;
    std::vector<std::unique_ptr<Transfer>> cancelled;
    cancelled.swap(transfers_);
    // curl wants a handle out of the multi before it is cleaned up, which the Transfer destructor
    // does later.
    for (auto& t : cancelled) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    // Cookies a cancelled transfer already took are kept too.
    for (auto& t : cancelled) saveCookies(*t);
    // Unsent requests were never in the multi and took no cookies, so they join only now, to be
    // counted and freed.
    for (auto& t : unsent_) cancelled.push_back(std::move(t));
    unsent_.clear();
    if (!cancelled.empty()) log("http: %zu request(s) cancelled", cancelled.size());
}

}  // namespace engine
