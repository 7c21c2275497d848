/*
 * Pins down how a Value answers when asked for a type it does not hold. A table of scalars is run
 * through six getters in one parameterised test, and a second test covers lists, maps and writing
 * through the mutable getters. None of the conversions tested reports an error: a value with no
 * sensible answer gives false, zero, empty text or an empty container.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Value.h"

using namespace engine;

namespace {

struct ValueCase {
    const char* name;
    Value value;
    bool asBool;
    int asInt;
    double asDouble;
    const char* asString;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

class ValueConversion : public ::testing::TestWithParam<ValueCase> {};

}  // namespace

TEST_P(ValueConversion, ScalarsConvert) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
    EXPECT_EQ(c.value.asString(), c.asString);
    EXPECT_TRUE(c.value.asValueMap().empty());
    EXPECT_TRUE(c.value.asValueVector().empty());
}

// Doubles lose their fraction as ints (2.75 gives 2) and stop at the int maximum, as 1e300 shows.
// Text is read for a leading number, so 7px gives 7, while the word true is true as a bool but 0
// as a number.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueConversion,
    ::testing::Values(ValueCase{"null", Value(), false, 0, 0, ""},
                      ValueCase{"boolTrue", Value(true), true, 1, 1, "true"},
                      ValueCase{"intNegative", Value(-12), true, -12, -12, "-12"},
                      ValueCase{"double", Value(2.75), true, 2, 2.75, "2.75"},
                      ValueCase{"doubleTenth", Value(0.1), true, 0, 0.1, "0.1"},
                      ValueCase{"doubleHuge", Value(1e300), true, std::numeric_limits<int>::max(),
                                1e300, "1e+300"},
                      ValueCase{"floatHalf", Value(0.5f), true, 0, 0.5, "0.5"},
                      ValueCase{"numberText", Value("12"), true, 12, 12, "12"},
                      ValueCase{"realText", Value(" +3.5"), true, 3, 3.5, " +3.5"},
                      ValueCase{"trailingText", Value("7px"), true, 7, 7, "7px"},
                      ValueCase{"wordText", Value("abc"), false, 0, 0, "abc"},
                      ValueCase{"trueText", Value("true"), true, 0, 0, "true"},
                      ValueCase{"emptyText", Value(""), false, 0, 0, ""}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST(Value, ContainersAndMutableAccess) {
    Value empty;
    empty.asValueMap()["k"] = 1;  // a null value becomes a map to fill in
    EXPECT_EQ(empty.getType(), Value::Type::Map);
    EXPECT_EQ(empty.asValueMap().at("k"), Value(1));

    Value scalar(5);
    scalar.asValueVector().push_back(Value(1));  // a scalar is left alone
    EXPECT_EQ(scalar, Value(5));
    // The pushed element was not kept: a later call on the same scalar starts from an empty list
    // again.
    EXPECT_TRUE(scalar.asValueVector().empty());

    Value list(ValueVector{Value(1), Value("x")});
    EXPECT_EQ(list.asValueVector().size(), 2u);
    EXPECT_TRUE(list.asValueMap().empty());
    EXPECT_EQ(list.asString(), "");
    EXPECT_EQ(list.asInt(), 0);
    // Equality includes the type, so equal numbers held as int and double differ.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value("1"));
}
