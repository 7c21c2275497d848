// Signed uploads: "sid" is the lower-case hex SHA-256 of the upload salt followed by the values
// of the other fields, back to back in the order of the body. OpenSSL computes the digest; the
// comparison takes the same time wherever the texts differ.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "server/FormBody.h"

namespace standin {

class Signature {
public:
    explicit Signature(std::string salt) : salt_(std::move(salt)) {}

    static std::string sha256Hex(std::string_view text);

    // The salt and every value except "sid", in body order.
    std::string signedText(const FormBody& form) const;
    std::string sign(const FormBody& form) const { return sha256Hex(signedText(form)); }
    // False for a missing, empty or wrong "sid".
    bool verify(const FormBody& form) const;

private:
    std::string salt_;  // shared with the game, from the "uploadSalt" setting
};

}  // namespace standin
