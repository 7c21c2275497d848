/*
 * Turns a reply body into a plain value in one pass. The kind stays None until all four strings
 * have been found, so a caller must look at it first: after an early return the title or message
 * may already be filled in.
 */
#include "app/OwabiReply.h"

#include <picojson.h>

#include <algorithm>
#include <cstdlib>

#include "state/IntRange.h"
#include "state/JsonReply.h"

namespace {

constexpr const char* kMaintenanceBody = "-999";

// The leading number as the C library reads it, held within an int; 0 without one.
int leadingInt(const std::string& text) {
    return clampToInt(std::strtoll(text.c_str(), nullptr, 10));
}

}  // namespace

OwabiReply OwabiReply::parse(const std::string& body) {
    OwabiReply reply;
    if (body == kMaintenanceBody) {
        reply.kind = Kind::Maintenance;
        return reply;
    }
    if (JsonReply::nestingDepth(body) > JsonReply::kMaxDepth) return reply;  // picojson recurses
    picojson::value root;
    const std::string error = picojson::parse(root, body);
    if (!error.empty() || !root.is<picojson::array>()) return reply;
    const picojson::array& gifts = root.get<picojson::array>();
    if (gifts.empty() || !gifts.front().is<picojson::object>()) return reply;
    const picojson::object& gift = gifts.front().get<picojson::object>();
    auto text = [&gift](const char* name, std::string& out) {
        auto it = gift.find(name);
        // A value sent as a JSON number is refused as well: "5" in quotes is accepted, a bare 5 is
        // not.
        if (it == gift.end() || !it->second.is<std::string>()) return false;
        out = it->second.get<std::string>();
        return true;
    };
    std::string number, points;
    if (!text("owabi_no", number) || !text("title", reply.title) || !text("message", reply.message) ||
        !text("addpoint", points))
        return reply;
    // Text after the number is ignored: "12abc" gives 12 and "abc" gives 0.
    reply.owabiNo = leadingInt(number);
    reply.addpoint = std::max(0, leadingInt(points));  // a negative gift takes nothing
    reply.kind = Kind::Gift;
    return reply;
}
