/*
 * Checks the form parser, the strict integer reader and the sid check without starting a server:
 * objects are built from literal text and their answers compared. The signature tests lean on the
 * parser, because verify takes a parsed FormBody and needs its fields in body order.
 */
#include <gtest/gtest.h>

#include "server/FormBody.h"
#include "server/Signature.h"

using standin::FormBody;
using standin::parseDecimalInt;
using standin::Signature;

TEST(FormBodyTest, GameBodiesStartingWithAmpersandKeepTheirOrder) {
    const FormBody form("&k=00000000dev&aid=30&&uid=x%2By&os=2");
    // Splitting at '&' gives six pieces, but the empty ones before k and between aid and uid make
    // no field, so four remain.
    ASSERT_EQ(form.fields().size(), 4u);
    EXPECT_EQ(form.fields()[0].first, "k");
    EXPECT_EQ(form.fields()[1].first, "aid");
    EXPECT_EQ(form.get("uid"), "x+y");
    EXPECT_EQ(form.getInt("aid"), 30);
}

TEST(FormBodyTest, DecodesToleratingBrokenEscapesAndRawText) {
    // %zz is not hex and %4 is cut short, so both stay as written. The first '=' splits a field,
    // which leaves "a=b" as the value of v.
    const FormBody form("name=%E3%83%86a+b%zz%4&flag&v=a=b");
    EXPECT_EQ(form.get("name"),
              "\xE3\x83\x86"
              "a+b%zz%4");
    EXPECT_TRUE(form.has("flag"));
    EXPECT_EQ(form.get("flag"), "");
    EXPECT_EQ(form.get("v"), "a=b");
    // The second argument turns '+' into a space; without it, as above, the plus is kept.
    EXPECT_EQ(FormBody("t=a+b", true).get("t"), "a b");
}

struct DecimalCase {
    const char* text;
    std::optional<int> value;
};

class DecimalIntTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalIntTest, ReadsOnlyPlainDecimalInts) {
    EXPECT_EQ(parseDecimalInt(GetParam().text), GetParam().value) << GetParam().text;
}

// 2147483648 is one more than a 32-bit int holds and must come back empty, not wrapped to a
// negative number.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalIntTest,
                         ::testing::Values(DecimalCase{"12", 12}, DecimalCase{"-1", -1},
                                           DecimalCase{"0", 0}, DecimalCase{"", std::nullopt},
                                           DecimalCase{"12a", std::nullopt},
                                           DecimalCase{" 1", std::nullopt},
                                           DecimalCase{"+1", std::nullopt},
                                           DecimalCase{"2147483648", std::nullopt}),
                         [](const ::testing::TestParamInfo<DecimalCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

TEST(SignatureTest, DigestIsLowerCaseHexSha256) {
    EXPECT_EQ(Signature::sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(SignatureTest, SignsSaltAndValuesBackToBackInBodyOrder) {
    const Signature signature("saltsaltsaltsalt");
    const std::string body = "uno=7&m=100&l=3&h=0&s=5000&cl=0&g=2&ih=0";
    // The values 7, 100, 3, 0, 5000, 0, 2 and 0, joined without names or separators, give
    // 7100305000020 behind the salt.
    const std::string digest = Signature::sha256Hex("saltsaltsaltsalt7100305000020");
    EXPECT_TRUE(signature.verify(FormBody(body + "&sid=" + digest)));
    EXPECT_FALSE(signature.verify(FormBody(body + "&sid=")));
    EXPECT_FALSE(signature.verify(FormBody(body)));
    // The comparison is case sensitive: the same digest in capitals is refused.
    std::string upper = digest;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_FALSE(signature.verify(FormBody(body + "&sid=" + upper)));
    // Another order of the same values is another text.
    EXPECT_FALSE(
        signature.verify(FormBody("m=100&uno=7&l=3&h=0&s=5000&cl=0&g=2&ih=0&sid=" + digest)));
}
