// Form bodies: every value percent-encoded so outside text cannot add or change fields,
// the game's leading '&' shape, and the signature text of raw values behind the salt.
#include <gtest/gtest.h>

#include "engine/net/FormBody.h"

using engine::FormBody;

namespace {

struct EncodingCase {
    const char* value;    // raw
    const char* encoded;  // as it appears in the body
};

TEST(FormBodyTest, EncodesEveryValue) {
    const EncodingCase cases[] = {
        {"abc123", "abc123"},           {"-._~", "-._~"},   {"a b", "a%20b"},
        {"x&aid=9", "x%26aid%3D9"},     {"100%", "100%25"}, {"a+b/c?", "a%2Bb%2Fc%3F"},
        {"ぱぱ", "%E3%81%B1%E3%81%B1"}, {"", ""},           {"\n\x7f", "%0A%7F"},
    };
    for (const EncodingCase& c : cases) {
        FormBody form;
        form.add("k", c.value);
        EXPECT_EQ(form.str(), std::string("&k=") + c.encoded) << c.value;
    }
}

TEST(FormBodyTest, KeepsTheGameShapeAndOrder) {
    FormBody form;
    EXPECT_EQ(form.str(), "");
    form.add("k", std::string("id 1")).add("aid", 42).add("money", int64_t(-5000000000));
    EXPECT_EQ(form.str(), "&k=id%201&aid=42&money=-5000000000");
}

TEST(FormBodyTest, SignatureTextIsSaltThenRawValuesInOrder) {
    FormBody form;
    form.add("uid", 7).add("name", "a&b c").add("empty", "").add("score", 300);
    EXPECT_EQ(form.signatureText("0123456789abcdef"), "0123456789abcdef7a&b c300");
    EXPECT_EQ(FormBody().signatureText("salt"), "salt");
}

}  // namespace
