// A form-encoded body or query string, parsed tolerantly: empty pieces ("&k=1&&a=2") are
// skipped, a piece without "=" is a field with an empty value, %XX is decoded and a broken
// escape is kept as it is. Fields keep the order in which they were sent (signatures depend
// on it). "+" stays "+" unless asked otherwise: the game never writes a space as "+".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace standin {

class FormBody {
public:
    FormBody() = default;
    explicit FormBody(std::string_view text, bool plusIsSpace = false);

    static std::string percentDecode(std::string_view text, bool plusIsSpace = false);

    bool has(const std::string& name) const;
    // The first value of the field; empty when absent.
    std::string get(const std::string& name) const;
    // The field as a plain decimal int ("-" and digits only, within int range).
    std::optional<int> getInt(const std::string& name) const;
    // Adds the fields of another body that this one lacks (query string beside a body).
    void addMissing(const FormBody& other);

    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

private:
    std::vector<std::pair<std::string, std::string>> fields_;  // name, decoded value
};

// A plain decimal int: optional "-", then digits, nothing else, within int range.
std::optional<int> parseDecimalInt(std::string_view text);

}  // namespace standin
