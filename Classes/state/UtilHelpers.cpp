// Text, number, random and date helpers: trimming, UTF-8 counting and splitting, digit
// grouping, the shared Mersenne Twister, day numbers and the wall clock. Every time read
// goes through engine::Clock so that tests can pin the date.
#include <cstdint>
#include <ctime>
#include <fstream>
#include <random>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "state/Util.h"

using namespace engine;

namespace {

// Only these five characters count as blank; a form feed or a full-width space stays in the text.
constexpr const char* kBlanks = " \t\v\r\n";
constexpr const char* kRandomDevice = "/dev/urandom";
constexpr size_t kGroupDigits = 3;  // digits are grouped by three

// The one generator behind getRand; std::mt19937's default state until seeded.
struct SharedRandom {
    std::mt19937 engine;
    bool fixed = false;  // seedRand chose the seed: init_rand keeps it
};

SharedRandom& shared() {
    static SharedRandom random;
    return random;
}

// 0xE3 is 11100011 in binary and gives 3, a continuation byte such as 0x81 gives 1; the bound of 8
// stops the shift at 0xFF.
int leadingOnes(unsigned char byte) {
    int count = 0;
    while (count < 8 && (byte & (0x80 >> count))) ++count;
    return count;
}

}  // namespace

std::string Util::trim(std::string text) {
    size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) return std::string();
    size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

int Util::strlen_utf8(const char* text) {
    if (!text) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t n = std::char_traits<char>::length(text);
    // A leading UTF-8 byte order mark is stepped over, so a text that holds nothing else counts 0.
    size_t pos = (n > 2 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) ? 3 : 0;
    int count = 0;
    // The mask 0xFC keeps a step between 1 and 6 bytes, so the loop moves on for every byte value.
    // A sequence cut off at the end carries pos past n and still counts one.
    while (pos < n) {
        ++count;
        unsigned char byte = bytes[pos];
        // A lead byte's leading ones give its length; a stray continuation byte counts one.
        pos += byte < 0x80 ? 1 : size_t(leadingOnes(byte & 0xFC));
    }
    return count;
}

void Util::strReplace(std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern is found at every position, so the loop below would not end.
    if (from.empty()) return;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // The search resumes behind the inserted text; otherwise replacing "a" with "aa" would
        // find its own output again.
        pos += to.size();
    }
}

std::string Util::formatNumber(int amount) {
    // Widened first, so that the smallest int keeps all its digits too.
    const int64_t value = amount;
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string result = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // The test looks at the digits still to come: 1234567 gets commas before indexes 1 and 4,
        // giving 1,234,567. The sign is not among the digits, so it cannot shift the groups.
        if (i > 0 && (digits.size() - i) % kGroupDigits == 0) result += ',';
        result += digits[i];
    }
    return result;
}

void Util::init_rand() {
    if (shared().fixed) return;
    uint32_t seed = 0;
    std::ifstream device(kRandomDevice, std::ios::binary);
    if (!device.read(reinterpret_cast<char*>(&seed), sizeof seed)) {
        log("%s unreadable; seeding from the random device", kRandomDevice);
        seed = std::random_device{}();
    }
    shared().engine = std::mt19937(seed);
}

void Util::seedRand(unsigned int seed) {
    shared().engine = std::mt19937(seed);
    shared().fixed = true;
}

uint32_t Util::pickSeed() {
    // With a chosen seed the picks repeat from run to run, but each seed taken here also advances
    // the sequence that getRand draws from.
    if (shared().fixed) return uint32_t(shared().engine());
    try {
        std::random_device device(kRandomDevice);
        return device();
    } catch (...) {
        return static_cast<uint32_t>(Clock::microseconds());
    }
}

int Util::getRand(int min, int max) {
    // Both ends are included. The distribution requires min <= max, so getRand(6, 1) draws from 1
    // to 6 as well.
    if (min > max) std::swap(min, max);
    std::uniform_int_distribution<int> distribution(min, max);
    return distribution(shared().engine);
}

std::vector<std::string> Util::getOneChara(std::string text) {
    std::vector<std::string> letters;
    size_t pos = 0;
    while (pos < text.size()) {
        auto byte = static_cast<unsigned char>(text[pos]);
        size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        // substr clips at the end of the text, so a cut-off last character is returned with the
        // bytes it has.
        letters.push_back(text.substr(pos, length));
        pos += length;
    }
    return letters;
}

int Util::getDateInteger(int days) {
    std::tm today = Clock::localNow();
    std::tm day{};
    day.tm_year = today.tm_year;
    day.tm_mon = today.tm_mon;
    // mktime carries days outside the month over: 1 March 2024 with days = -1 becomes day 0 of
    // March and reads back as 20240229.
    day.tm_mday = today.tm_mday + days;
    day.tm_isdst = 0;
    std::tm date = Clock::localTime(std::mktime(&day));
    int result = (date.tm_year + 1900) * 10000 + (date.tm_mon + 1) * 100 + date.tm_mday;
    log("date => %d", result);
    return result;
}

int Util::getSystemCurrentTimeSec() {
    return static_cast<int>(Clock::now());
}

double Util::pastTimeCheck(std::string timeText) {
    if (timeText.empty()) return 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::sscanf(timeText.c_str(), "%04d-%02d-%02d %02d:%02d:%02d", &year, &month, &day, &hour,
                &minute, &second);
    std::tm moment{};
    moment.tm_year = year - 1900;
    moment.tm_mon = month - 1;
    moment.tm_mday = day;
    moment.tm_hour = hour;
    moment.tm_min = minute;
    moment.tm_sec = second;
    // The text is read as local time and mktime works out whether summer time applies. A moment
    // still to come gives a negative result.
    moment.tm_isdst = -1;
    return std::difftime(Clock::now(), std::mktime(&moment));
}
