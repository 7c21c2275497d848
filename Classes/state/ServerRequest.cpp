/*
 * Each call builds one HttpRequest and passes it to the shared HttpClient. Both post and get go
 * through the local send, which sets the address, body, tag, reply limit, owner and callback
 * before the request leaves. The log methods are separate, for a handler to call on the response
 * it receives. Base addresses and the access key are read from Settings at every call, so nothing
 * is cached here.
 */
#include "state/ServerRequest.h"

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

using namespace engine;

namespace {

constexpr int kDefaultMaxReplyBytes = 1 << 20;  // "maxReplyBytes" when the setting is absent

void send(const std::string& url, HttpRequest::Type type, const std::string& body,
          const std::string& tag, ServerRequest::Handler handler, Ref* owner) {
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(type);
    if (type == HttpRequest::Type::Post) request->setRequestData(body);
    request->setTag(tag);
    const int maxReply = Settings::getInstance().getInt("maxReplyBytes", kDefaultMaxReplyBytes);
    // A setting of 0 or below falls back to the default, 1 << 20 = 1048576 bytes; cast straight to
    // size_t, a negative number would become a huge limit.
    request->setMaxResponseBytes(size_t(maxReply > 0 ? maxReply : kDefaultMaxReplyBytes));
    if (owner) request->setOwner(owner);
    // The handler is called without a check, so callers must pass one that is not empty.
    request->setResponseCallback(
        [handler = std::move(handler)](HttpClient*, HttpResponse* response) { handler(response); });
    logDebug("request %s body %s", url.c_str(), body.c_str());
    HttpClient::getInstance()->send(request);
}

}  // namespace

void ServerRequest::post(const std::string& url, const FormBody& body, const std::string& tag,
                         Handler handler, bool cookies, Ref* owner) {
    // This switches cookies on for the shared client, not just for this request.
    if (cookies) HttpClient::getInstance()->enableCookies();
    send(url, HttpRequest::Type::Post, body.str(), tag, std::move(handler), owner);
}

void ServerRequest::get(const std::string& url, const std::string& tag, Handler handler, Ref* owner) {
    send(url, HttpRequest::Type::Get, "", tag, std::move(handler), owner);
}

void ServerRequest::logCompleted(HttpResponse* response) {
    log("http request completed");
    log("url     :%s", response->getHttpRequest()->getUrl().c_str());
    log("tag     :%s", response->getTag().c_str());
}

void ServerRequest::logCompletedWithStatus(HttpResponse* response) {
    logCompleted(response);
    log("status  :%ld", response->getResponseCode());
}

std::string ServerRequest::gameApiServer() { return Settings::getInstance().getString("gameApiServer"); }
std::string ServerRequest::promoServer() { return Settings::getInstance().getString("promoServer"); }
std::string ServerRequest::statsServer() { return Settings::getInstance().getString("statsServer"); }
std::string ServerRequest::promoAccessKey() {
    return Settings::getInstance().getString("promoAccessKey");
}

FormBody ServerRequest::promoForm() {
    FormBody body(FormBody::Shape::LeadingSeparator);
    body.add("k", promoAccessKey());
    return body;
}
