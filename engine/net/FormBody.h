// Form-encoded request bodies "name=value&name=value", or with a '&' before every field
// ("&name=value&name=value") where a server takes that shape. Names and values are
// percent-encoded (RFC 3986 unreserved characters kept, every other byte as %XX), so text
// from outside can never add or change a field. signatureText(salt) gives the salt followed
// by the raw values in the order added.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class FormBody {
public:
    enum class Shape {
        Plain,             // "a=1&b=2"
        LeadingSeparator,  // "&a=1&b=2"
    };

    explicit FormBody(Shape shape = Shape::Plain) : shape_(shape) {}

    FormBody& add(std::string_view name, std::string_view value);
    FormBody& add(std::string_view name, const std::string& value) {
        return add(name, std::string_view(value));
    }
    FormBody& add(std::string_view name, const char* value) {
        return add(name, std::string_view(value ? value : ""));
    }
    FormBody& add(std::string_view name, int value) { return add(name, std::to_string(value)); }
    FormBody& add(std::string_view name, int64_t value) { return add(name, std::to_string(value)); }

    // The encoded body, "" when no field was added.
    std::string str() const;
    // The text whose SHA-256 the server checks: salt + raw values, in order.
    std::string signatureText(std::string_view salt) const;
    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

    static std::string percentEncode(std::string_view text);

private:
    Shape shape_;
    std::vector<std::pair<std::string, std::string>> fields_;  // raw name, raw value
};

}  // namespace engine
