// One HTTP request for HttpClient: URL, method, body bytes, header lines, a tag and the
// completion closure run on the main thread. Reference counted; the client retains it
// while the transfer is in flight. An optional owner is observed weakly: once the owner
// is destroyed the completion is dropped instead of run.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { Get, Post };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    static HttpRequest* create();
    HttpRequest() = default;
    bool init() { return true; }

    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    // The body sent with a POST (ignored for a GET).
    void setRequestData(const char* data, size_t size) { body_.assign(data, data + size); }
    void setRequestData(std::string_view data) { setRequestData(data.data(), data.size()); }
    const std::vector<char>& getRequestData() const { return body_; }

    // Header lines in "Name: value" form.
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    void addHeader(std::string line) { headers_.push_back(std::move(line)); }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    // A reply body longer than this ends the transfer as a failure; 0: no limit.
    void setMaxResponseBytes(size_t bytes) { maxResponseBytes_ = bytes; }
    size_t getMaxResponseBytes() const { return maxResponseBytes_; }

    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& getTag() const { return tag_; }

    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& getResponseCallback() const { return callback_; }

    // The completion runs only while this object is alive (typically the node that asked).
    void setOwner(Ref* owner) {
        owner_ = WeakRef<Ref>(owner);
        hasOwner_ = owner != nullptr;
    }
    bool hasOwner() const { return hasOwner_; }
    // False when an owner was set and has since been destroyed.
    bool isOwnerAlive() const { return !hasOwner_ || owner_.get() != nullptr; }

private:
    std::string url_;                   // absolute http or https address
    Type type_ = Type::Get;             // method
    std::vector<char> body_;            // POST body bytes
    std::vector<std::string> headers_;  // "Name: value" lines
    std::string tag_;                   // free text handed back with the response
    Callback callback_;                 // completion, run on the main thread
    WeakRef<Ref> owner_;                // observed, not retained
    bool hasOwner_ = false;             // an owner was set
    size_t maxResponseBytes_ = 0;       // reply body limit, 0 for none
};

}  // namespace engine
