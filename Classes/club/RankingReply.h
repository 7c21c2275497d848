// Yesterday's ranking of one hostess as the server answers it: the player's own rank and
// amount as the server knows him, and the rows in their order. Every value comes as a JSON
// string of digits; a missing or unreadable value reads 0 or empty, and rows that are not
// an array are no rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {
class HttpResponse;
}

struct RankingReply {
    struct Row {
        int uno = 0;       // the row's player on the server
        std::string name;  // the row's player name
        int rank = 0;
        int money = 0;  // yen
    };

    int uno = 0;    // the player as the server knows him
    int rank = 0;   // 0: not ranked
    int money = 0;  // his amount, yen
    std::vector<Row> rows;

    // Nothing for a failed request, the maintenance reply "-999" or a body that is not a
    // JSON object (each logged).
    static std::optional<RankingReply> read(engine::HttpResponse* response);
    static std::optional<RankingReply> parse(const std::string& body);
};
