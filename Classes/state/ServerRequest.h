// Sends the game's form-encoded requests through the engine's HTTP client and logs the
// reply lines every handler shares. Bodies come from engine::FormBody, so every value is
// percent-encoded; bodies and identifiers reach the debug log only. Every reply body is
// held to the setting "maxReplyBytes" (1 MiB by default): a longer one is a failed request.
#pragma once

#include <functional>
#include <string>

#include "engine/net/FormBody.h"

namespace engine {
class HttpResponse;
class Ref;
}  // namespace engine

class ServerRequest {
public:
    using Handler = std::function<void(engine::HttpResponse*)>;

    // POST to base + path. With cookies the client's cookie store is switched on first.
    // An owner, when given, drops the handler once the owner is gone.
    static void post(const std::string& url, const engine::FormBody& body, const std::string& tag,
                     Handler handler, bool cookies = false, engine::Ref* owner = nullptr);
    static void get(const std::string& url, const std::string& tag, Handler handler,
                    engine::Ref* owner = nullptr);

    // Logs "http request completed", "url     :%s" and "tag     :%s".
    static void logCompleted(engine::HttpResponse* response);
    // The same plus "status  :%ld".
    static void logCompletedWithStatus(engine::HttpResponse* response);

    // Base addresses from the settings.
    static std::string gameApiServer();
    static std::string promoServer();
    static std::string statsServer();
    static std::string promoAccessKey();
    // A cross-promotion body: that server's shape, '&' before every field, the access key
    // "k" first.
    static engine::FormBody promoForm();

    // The app's own number on the cross-promotion server, and the platform number.
    static constexpr int kPromoAppId = 30;
    static constexpr int kPlatformAndroid = 2;
};
