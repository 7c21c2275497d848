// GoogleTest fixture: an in-process stand-in server on a free loopback port with a known
// upload salt and promotion key, and plain HTTP calls to it. Suites that talk to the game's
// servers derive from it and point the settings at server->baseUrl() / promoUrl().
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "server/StandInServer.h"

class StandInServerFixture : public ::testing::Test {
protected:
    static constexpr const char* kUploadSalt = "testsaltforsigns";  // 16 letters
    static constexpr const char* kPromoKey = "12345678abc";         // 8 digits, 3 letters

    struct Result {
        int status = -1;   // HTTP status; -1 when no reply came
        std::string body;  // reply body
    };

    void SetUp() override;
    void TearDown() override;

    // A form body to a path under the server ("api/getowabi.php").
    Result post(const std::string& path, const std::string& body);
    Result get(const std::string& path);

    std::unique_ptr<standin::StandInServer> server;
};
