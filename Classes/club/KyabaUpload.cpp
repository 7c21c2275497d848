// The report of a gift to the game server: who gave how much to which hostess of which club,
// signed. Fire and forget: the reply is only logged and touches nothing of the table.
#include "club/KyabaFloorScene.h"
#include "engine/base/Log.h"
#include "engine/net/HttpResponse.h"
#include "state/ServerRequest.h"
#include "state/SignedUpload.h"
#include "state/Util.h"

using namespace engine;

namespace {

constexpr const char* kScorePath = "api/kyaba_money_upload.php";
constexpr const char* kScoreTag = "send score";
constexpr const char* kMaintenance = "-999";

void logScoreReply(HttpResponse* response) {
    if (!response) return;
    ServerRequest::logCompleted(response);
    if (!response->isSucceed()) {
        log("send kyaba score ret=> server error");
        return;
    }
    const std::string body = response->getResponseDataString();
    if (body == kMaintenance) {
        log("send kyaba score ret=> server maintenance");
        return;
    }
    log("ret message => >>%s<<", body.c_str());
}

}  // namespace

void KyabaFloorScene::sendMitsuguScore(int level, int gno, int score) {
    FormBody fields;
    fields.add("uno", Util::getUserNo()).add("level", level).add("gno", gno).add("score", score);
    SignedUpload::post(kScorePath, fields, kScoreTag, logScoreReply);
}
