// Form bodies: every value percent-encoded so outside text cannot add or change fields,
// the plain and the leading-'&' shapes, and the signature text of raw values behind the salt.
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
        EXPECT_EQ(form.str(), std::string("k=") + c.encoded) << c.value;
    }
}

TEST(FormBodyTest, KeepsTheShapeAndOrder) {
    for (const FormBody::Shape shape : {FormBody::Shape::Plain, FormBody::Shape::LeadingSeparator}) {
        FormBody form(shape);
        EXPECT_EQ(form.str(), "");
        form.add("k", std::string("id 1")).add("aid", 42).add("money", int64_t(-5000000000));
        const std::string lead = shape == FormBody::Shape::LeadingSeparator ? "&" : "";
        EXPECT_EQ(form.str(), lead + "k=id%201&aid=42&money=-5000000000");
    }
    EXPECT_EQ(FormBody().add("", "").add("b", "").str(), "=&b=");
}

TEST(FormBodyTest, SignatureTextIsSaltThenRawValuesInOrder) {
    FormBody form;
    form.add("uid", 7).add("name", "a&b c").add("empty", "").add("score", 300);
    EXPECT_EQ(form.signatureText("0123456789abcdef"), "0123456789abcdef7a&b c300");
    EXPECT_EQ(FormBody().signatureText("salt"), "salt");
}

}  // namespace
