// What tests and demos steer and read back: the maintenance switch, scripted replies per
// endpoint path ("api/getowabi.php", "promo/getlist.php") and the log of requests received
// (the newest kRequestLogLimit). Thread-safe: the HTTP threads and the test thread share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standin {

struct ScriptedReply {
    std::string body;  // reply body, sent as it is
    int status = 200;  // HTTP status
    int delayMs = 0;   // wait before replying, milliseconds
    int times = 0;     // replies left before the script ends; 0 until cleared
};

struct ReceivedRequest {
    int64_t seq = 0;     // 1 for the first request since the last reset
    std::string method;  // "GET", "POST"
    std::string path;    // without the leading "/"
    std::string query;   // raw query string
    std::string body;    // raw body
    int status = 0;      // HTTP status of the reply, 0 while unanswered
    std::string reply;   // reply body
};

class ServerScripts {
public:
    static constexpr size_t kRequestLogLimit = 10000;

    void setMaintenance(bool on);
    bool maintenance() const;

    void setScript(const std::string& path, const ScriptedReply& reply);
    void clearScript(const std::string& path);
    // The script for the path, using up one of its replies.
    std::optional<ScriptedReply> takeScript(const std::string& path);

    // Logs a request and gives its sequence number for recordReply.
    int64_t recordRequest(const std::string& method, const std::string& path,
                          const std::string& query, const std::string& body);
    void recordReply(int64_t seq, int status, const std::string& body);
    std::vector<ReceivedRequest> requests() const;
    // One JSON object a line: seq, method, path, query, body, fields (decoded), status, reply.
    std::string requestsAsJsonLines() const;
    void clearRequests();

    // Maintenance off, no scripts, empty log.
    void reset();

    // "/api/x.php" and "api/x.php" name the same endpoint.
    static std::string normalizePath(const std::string& path);

private:
    mutable std::mutex mutex_;
    bool maintenance_ = false;                      // every game API endpoint answers "-999"
    std::map<std::string, ScriptedReply> scripts_;  // by normalized path
    std::deque<ReceivedRequest> requests_;          // oldest first
    int64_t nextSeq_ = 1;                           // sequence number of the next request
};

}  // namespace standin
