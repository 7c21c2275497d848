// The signed upload against the stand-in server: the form in its order with "sid" last,
// the digest of the salt and the values, an empty digest sent (and refused), and neither
// the salt nor the signed text in the log.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/net/HttpResponse.h"
#include "host/javapart/DesktopJavaPart.h"
#include "state/SignedUpload.h"
#include "state/Util.h"
#include "tests/support/GameFixture.h"

using namespace engine;

class SignedUploadTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        startRegisteredAndSettle();
    }
    // Sends the club gift upload and returns the reply body.
    std::string upload() {
        FormBody fields;
        fields.add("uno", 7).add("level", 2).add("gno", 4).add("score", 500);
        std::string reply = "<none>";
        SignedUpload::post("api/kyaba_money_upload.php", fields, "send score",
                           [&reply](HttpResponse* response) {
                               if (response && response->isSucceed())
                                   reply = response->getResponseDataString();
                           });
        EXPECT_TRUE(waitForIdleNetwork());
        return reply;
    }
    std::string lastBody() const {
        auto requests = server->requestsTo("api/kyaba_money_upload.php");
        return requests.empty() ? "<none>" : requests.back().body;
    }
};

TEST_F(SignedUploadTest, FieldsInOrderThenTheDigestOfSaltAndValues) {
    const std::string digest = DesktopJavaPart::sha256Hex(std::string(kUploadSalt) + "724500");
    java->setResult("createSha256", digest);
    EXPECT_EQ(upload(), "1");
    EXPECT_EQ(lastBody(), "uno=7&level=2&gno=4&score=500&sid=" + digest);
    const auto calls = java->callsOf("createSha256");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].args.size(), 1u);
    EXPECT_EQ(calls[0].args[0].asString(), std::string(kUploadSalt) + "724500");
}

TEST_F(SignedUploadTest, AnEmptyDigestIsSentAndRefused) {
    java->setResult("createSha256", std::string());
    EXPECT_EQ(upload(), "-1");
    EXPECT_EQ(lastBody(), "uno=7&level=2&gno=4&score=500&sid=");
}

TEST_F(SignedUploadTest, NeitherTheSaltNorTheSignedTextIsLogged) {
    java->setResult("createSha256", DesktopJavaPart::sha256Hex(std::string(kUploadSalt) + "724500"));
    const bool wasDebug = isDebugLogEnabled();
    setDebugLogEnabled(true);
    testing::internal::CaptureStderr();
    upload();
    const std::string logged = testing::internal::GetCapturedStderr();
    setDebugLogEnabled(wasDebug);
    EXPECT_NE(logged.find("kyaba_money_upload"), std::string::npos);
    EXPECT_EQ(logged.find(kUploadSalt), std::string::npos) << logged;
}
