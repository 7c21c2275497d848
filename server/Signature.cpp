/*
 * Checks signed uploads by computing the signature again and comparing it with the one received.
 * verify calls sign, which hashes the text signedText builds from the salt and the form's values,
 * so both sides must join the same values in the same order.
 */
#include "server/Signature.h"

#include <openssl/evp.h>

namespace standin {
namespace {

constexpr const char* kSignatureField = "sid";

}  // namespace

// Gives an empty string when the digest call fails; verify turns that into a refusal.
std::string Signature::sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr)) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0x0f];
    }
    return out;
}

std::string Signature::signedText(const FormBody& form) const {
    std::string text = salt_;
    for (const auto& [name, value] : form.fields())
        if (name != kSignatureField) text += value;
    return text;
}

bool Signature::verify(const FormBody& form) const {
    const std::string given = form.get(kSignatureField);
    const std::string expected = sign(form);
    if (given.empty() || expected.empty() || given.size() != expected.size()) return false;
    // Differing bits gather here without an early exit; one unequal character leaves it non-zero.
    unsigned char difference = 0;
    for (size_t i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
    return difference == 0;
}

}  // namespace standin
