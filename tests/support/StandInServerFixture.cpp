/*
 * Starts a local server for each test and offers blocking requests to it from the test itself.
 * Those requests use their own HTTP client and step no game frames. The server gets the same salt
 * and access key constants that the game fixture puts in the settings, so both sides agree.
 */
#include "tests/support/StandInServerFixture.h"

#include <httplib.h>

namespace {

constexpr const char* kFormType = "application/x-www-form-urlencoded";
constexpr time_t kTimeoutSeconds = 5;

}  // namespace

void StandInServerFixture::SetUp() {
    standin::StandInServer::Options options;
    options.uploadSalt = kUploadSalt;
    options.promoAccessKey = kPromoKey;
    options.admin = true;
    server = std::make_unique<standin::StandInServer>(options);
    std::string error;
    ASSERT_TRUE(server->start(&error)) << error;
    ASSERT_GT(server->port(), 0);
}

void StandInServerFixture::TearDown() {
    // The server can be null if set-up stopped before creating it.
    if (server) server->stop();
    server.reset();
}

StandInServerFixture::Result StandInServerFixture::post(const std::string& path,
                                                        const std::string& body) {
    httplib::Client client("127.0.0.1", server->port());
    client.set_read_timeout(kTimeoutSeconds, 0);
    // The path is sent exactly as given, so a caller must encode special characters itself.
    client.set_url_encode(false);
    const auto reply = client.Post(("/" + path).c_str(), body, kFormType);
    // Without a reply the caller gets a default Result instead of an exception.
    if (!reply) return {};
    return {reply->status, reply->body};
}

StandInServerFixture::Result StandInServerFixture::get(const std::string& path) {
    httplib::Client client("127.0.0.1", server->port());
    client.set_read_timeout(kTimeoutSeconds, 0);
    client.set_url_encode(false);
    const auto reply = client.Get(("/" + path).c_str());
    if (!reply) return {};
    return {reply->status, reply->body};
}
