/*
 * Collects name and value pairs in order, duplicates included, and renders them as a
 * percent-encoded form body or as plain text for a signature.
 */
#include "engine/net/FormBody.h"

namespace engine {
namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

FormBody& FormBody::add(std::string_view name, std::string_view value) {
    fields_.emplace_back(std::string(name), std::string(value));
    return *this;
}

std::string FormBody::percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += ch;
        } else {
            // Works byte by byte: a space becomes %20, and a two-byte UTF-8 character becomes two
            // escapes.
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string FormBody::str() const {
    std::string out;
    for (const auto& [name, value] : fields_) {
        // Fields a=1 and b=2 give "a=1&b=2", or "&a=1&b=2" with LeadingSeparator.
        if (shape_ == Shape::LeadingSeparator || !out.empty()) out += '&';
        out += percentEncode(name);
        out += '=';
        out += percentEncode(value);
    }
    return out;
}

std::string FormBody::signatureText(std::string_view salt) const {
    std::string out(salt);
    // Values go in unencoded, without names or separators, so the order of the add calls decides
    // the result.
    for (const auto& field : fields_) out += field.second;
    return out;
}

}  // namespace engine
