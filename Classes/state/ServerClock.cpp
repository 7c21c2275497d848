#include "state/ServerClock.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"

using namespace engine;

namespace {

// Calendar seconds of a broken-down time taken as local time: both sides go through the
// same conversion, so their difference is that of the two UTC times.
time_t asLocalSeconds(std::tm t) {
    t.tm_isdst = -1;
    return std::mktime(&t);
}

}  // namespace

std::optional<int> ServerClock::minutesOff(const std::string& reply, time_t now) {
    std::tm server{};
    if (std::sscanf(reply.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &server.tm_year, &server.tm_mon,
                    &server.tm_mday, &server.tm_hour, &server.tm_min, &server.tm_sec) != 6) {
        log("time check error : unreadable reply");
        return std::nullopt;
    }
    log("server gmttime=>%s", reply.c_str());
    server.tm_year -= 1900;
    server.tm_mon -= 1;
    std::tm device{};
    gmtime_r(&now, &device);
    log("device gmttime=>%04d-%02d-%02d %02d:%02d:%02d", device.tm_year + 1900, device.tm_mon + 1,
        device.tm_mday, device.tm_hour, device.tm_min, device.tm_sec);
    const double seconds =
        std::trunc(std::difftime(asLocalSeconds(device), asLocalSeconds(server)));
    return int(std::fabs(seconds) / 60.0);
}

bool ServerClock::isWithinTolerance(int minutesOff) {
    return minutesOff <= kAllowedMinutes;
}
