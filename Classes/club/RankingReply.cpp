/*
 * Turns the server's answer about a ranking into a RankingReply, or into nothing when it cannot be
 * used. read() deals with the request and passes the body to parse(), which needs no response
 * object and can be given plain text.
 */
#include "club/RankingReply.h"

#include "engine/base/Log.h"
#include "engine/net/HttpResponse.h"
#include "state/JsonReply.h"

using namespace engine;

namespace {
constexpr const char* kMaintenance = "-999";
}

std::optional<RankingReply> RankingReply::read(HttpResponse* response) {
    if (!response || !response->isSucceed()) {
        log("get kyaba ranking ret=> server error");
        return std::nullopt;
    }
    return parse(response->getResponseDataString());
}

std::optional<RankingReply> RankingReply::parse(const std::string& body) {
    // Tested before the JSON parser runs, because "-999" is itself valid JSON, a number, and would
    // otherwise be logged as not an object.
    if (body == kMaintenance) {
        log("get kyaba ranking ret=> server maintenance");
        return std::nullopt;
    }
    rapidjson::Document document;
    if (!JsonReply::parse(body, document)) return std::nullopt;
    // Valid JSON such as "[]" gets this far, but the lookups below need an object to search by
    // name.
    if (!document.IsObject()) {
        log("get kyaba ranking ret=> not an object");
        return std::nullopt;
    }
    RankingReply reply;
    reply.uno = JsonReply::intMember(document, "uno");
    reply.rank = JsonReply::intMember(document, "rank");
    reply.money = JsonReply::intMember(document, "money");
    if (const rapidjson::Value* rows = JsonReply::arrayMember(document, "ranking_data")) {
        for (const auto& element : rows->GetArray())
            reply.rows.push_back(
                {JsonReply::intMember(element, "uno"), JsonReply::stringMember(element, "name"),
                 JsonReply::intMember(element, "rank"), JsonReply::intMember(element, "money")});
    }
    return reply;
}
