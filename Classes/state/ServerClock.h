// The server clock check shared by the start-up check and the work scene: the server's
// "yyyy-mm-dd hh:mm:ss" UTC reply against the device's UTC time, in whole minutes.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace ServerClock {

inline constexpr int kAllowedMinutes = 10;  // a device clock further off is in error
inline constexpr const char* kPath = "api/gettime.php";
inline constexpr const char* kNoTimeReply = "-1";  // the server has no time to give

// Whole minutes between the reply's time and the device time now (logged both ways);
// nothing when the reply does not hold the six numbers of the date pattern.
std::optional<int> minutesOff(const std::string& reply, time_t now);
bool isWithinTolerance(int minutesOff);

}  // namespace ServerClock
