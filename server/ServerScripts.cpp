/*
 * Holds the state that steers replies and the log of what was received, all under one mutex. A
 * request is logged first with recordRequest, which gives the number that recordReply later needs
 * to fill in status and body. Scripts are stored and looked up by normalized path, so leading
 * slashes make no difference. Readers get copies, so they can work on them without holding the
 * lock.
 */
#include "server/ServerScripts.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "server/FormBody.h"

namespace standin {

void ServerScripts::setMaintenance(bool on) {
    std::lock_guard lock(mutex_);
    maintenance_ = on;
}

bool ServerScripts::maintenance() const {
    std::lock_guard lock(mutex_);
    return maintenance_;
}

void ServerScripts::setScript(const std::string& path, const ScriptedReply& reply) {
    std::lock_guard lock(mutex_);
    scripts_[normalizePath(path)] = reply;
}

void ServerScripts::clearScript(const std::string& path) {
    std::lock_guard lock(mutex_);
    scripts_.erase(normalizePath(path));
}

// With times 2 the first call lowers the count to 1, and the second lowers it to 0 and erases the
// script. With times 0 the count is never touched, so the script stays. The reply is copied before
// the erase, which would destroy the stored one.
std::optional<ScriptedReply> ServerScripts::takeScript(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto it = scripts_.find(normalizePath(path));
    if (it == scripts_.end()) return std::nullopt;
    ScriptedReply reply = it->second;
    if (it->second.times > 0 && --it->second.times == 0) scripts_.erase(it);
    return reply;
}

int64_t ServerScripts::recordRequest(const std::string& method, const std::string& path,
                                     const std::string& query, const std::string& body) {
    std::lock_guard lock(mutex_);
    ReceivedRequest request;
    request.seq = nextSeq_++;
    request.method = method;
    request.path = normalizePath(path);
    request.query = query;
    request.body = body;
    requests_.push_back(std::move(request));
    while (requests_.size() > kRequestLogLimit) requests_.pop_front();
    return requests_.back().seq;
}

void ServerScripts::recordReply(int64_t seq, int status, const std::string& body) {
    std::lock_guard lock(mutex_);
    // Numbers in the log are consecutive, so the distance from the oldest entry is the index.
    // After 10005 requests the oldest is 6: a reply for 5 is dropped, and one for 6 goes to index
    // 0.
    if (requests_.empty() || seq < requests_.front().seq) return;
    const size_t index = size_t(seq - requests_.front().seq);
    if (index >= requests_.size()) return;
    requests_[index].status = status;
    requests_[index].reply = body;
}

std::vector<ReceivedRequest> ServerScripts::requests() const {
    std::lock_guard lock(mutex_);
    return {requests_.begin(), requests_.end()};
}

std::string ServerScripts::requestsAsJsonLines() const {
    // requests() takes the lock itself and returns a copy, so this method must not hold mutex_
    // when calling it.
    const std::vector<ReceivedRequest> all = requests();
    std::string out;
    for (const ReceivedRequest& request : all) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        auto text = [&writer](const char* key, const std::string& value) {
            writer.Key(key);
            writer.String(value.c_str(), rapidjson::SizeType(value.size()));
        };
        writer.StartObject();
        writer.Key("seq");
        writer.Int64(request.seq);
        text("method", request.method);
        text("path", request.path);
        text("query", request.query);
        text("body", request.body);
        writer.Key("fields");
        writer.StartObject();
        FormBody fields(request.body);
        fields.addMissing(FormBody(request.query));
        for (const auto& [name, value] : fields.fields()) text(name.c_str(), value);
        writer.EndObject();
        writer.Key("status");
        writer.Int(request.status);
        text("reply", request.reply);
        writer.EndObject();
        out += buffer.GetString();
        out += '\n';
    }
    return out;
}

void ServerScripts::clearRequests() {
    std::lock_guard lock(mutex_);
    // nextSeq_ keeps counting here, so a late reply to a cleared request cannot land on a newer
    // one.
    requests_.clear();
}

void ServerScripts::reset() {
    std::lock_guard lock(mutex_);
    maintenance_ = false;
    scripts_.clear();
    requests_.clear();
    nextSeq_ = 1;
}

std::string ServerScripts::normalizePath(const std::string& path) {
    size_t start = 0;
    while (start < path.size() && path[start] == '/') ++start;
    return path.substr(start);
}

}  // namespace standin
