// The outcome of one HttpRequest, handed to its completion on the main thread.
// Succeeded means the transfer finished AND the status was 2xx; a 500 or a refused
// connection is a failure with its error text. The status code is kept either way
// (0 when no reply arrived) so callers can read it themselves.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/net/HttpRequest.h"

namespace engine {

class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request) : request_(request) {}

    HttpRequest* getHttpRequest() const { return request_.get(); }
    const std::string& getTag() const { return request_->getTag(); }

    bool isSucceed() const { return succeeded_; }
    long getResponseCode() const { return statusCode_; }
    const std::vector<char>& getResponseData() const { return body_; }
    std::string_view getResponseDataView() const { return {body_.data(), body_.size()}; }
    std::string getResponseDataString() const { return {body_.begin(), body_.end()}; }
    // Empty on success; otherwise what went wrong (transport error or "HTTP 500").
    const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool succeeded) { succeeded_ = succeeded; }
    void setResponseCode(long code) { statusCode_ = code; }
    std::vector<char>& mutableResponseData() { return body_; }
    void setErrorBuffer(std::string error) { error_ = std::move(error); }

private:
    RefPtr<HttpRequest> request_;  // the request answered
    bool succeeded_ = false;       // transfer done and status 2xx
    long statusCode_ = 0;          // HTTP status, 0 without a reply
    std::vector<char> body_;       // reply body bytes
    std::string error_;            // failure text, empty on success
};

}  // namespace engine
