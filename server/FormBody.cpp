/*
 * Splits form text into decoded name and value pairs and answers lookups by scanning them in
 * order. The constructor cuts at "&" and "=" before decoding, so an encoded separator stays part
 * of its field. Numbers are parsed only when asked for.
 */
#include "server/FormBody.h"

#include <charconv>

namespace standin {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

FormBody::FormBody(std::string_view text, bool plusIsSpace) {
    size_t start = 0;
    // The end may equal the text size, which handles the last piece; start then moves one past it
    // and the loop ends. For "a=1&b=2" start goes 0, 4, 8.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        if (!piece.empty()) {
            // Only the first "=" separates, so "a=b=c" gives the name a and the value "b=c".
            const size_t eq = piece.find('=');
            const std::string_view name = piece.substr(0, eq);
            const std::string_view value =
                eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1);
            if (!name.empty())
                fields_.emplace_back(percentDecode(name, plusIsSpace),
                                     percentDecode(value, plusIsSpace));
        }
        start = end + 1;
    }
}

std::string FormBody::percentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // An escape needs two more characters: "%41" becomes "A", while "%4" or "%zz" is copied
        // through unchanged.
        if (c == '%' && i + 2 < text.size()) {
            const int hi = hexValue(text[i + 1]);
            const int lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += char(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += (c == '+' && plusIsSpace) ? ' ' : c;
    }
    return out;
}

bool FormBody::has(const std::string& name) const {
    for (const auto& field : fields_)
        if (field.first == name) return true;
    return false;
}

std::string FormBody::get(const std::string& name) const {
    for (const auto& field : fields_)
        if (field.first == name) return field.second;
    return {};
}

// Absent and malformed both give no value; callers that must tell them apart ask has first.
std::optional<int> FormBody::getInt(const std::string& name) const {
    if (!has(name)) return std::nullopt;
    return parseDecimalInt(get(name));
}

// Fields already present win. Because has also sees those just added, a name repeated in the other
// body is taken once, with its first value.
void FormBody::addMissing(const FormBody& other) {
    for (const auto& field : other.fields_)
        if (!has(field.first)) fields_.push_back(field);
}

std::optional<int> parseDecimalInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (*first == '+') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Overflow sets the error, and trailing text such as the x in "12x" leaves end short of last.
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace standin
