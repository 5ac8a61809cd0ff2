// Number text: what reads as a float (and what does not), and floats written in their shortest form.
#include "engine/math/NumberText.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/support/CaseName.hpp"

namespace Waystrike::Engine {
namespace {

// Checks number conversion in both directions: text parsed into an optional float or double, and a
// float turned into the double that its shortest decimal names. Each row of the parameterised
// suite pairs a text with its value, and nullopt there means the whole text must be refused, even
// if it starts with a valid number. Results are compared exactly, without a tolerance.
struct ReadCase {
  const char* name;
  const char* text;
  std::optional<float> expected;
};

class ReadFloatTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadFloatTest, ReadsTheWholeTextOrNothing) {
  EXPECT_EQ(NumberText::ReadFloat(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadFloatTest,
    ::testing::Values(ReadCase{"Whole", "3", 3.0f}, ReadCase{"Negative", "-1.5", -1.5f},
                      ReadCase{"LeadingPoint", ".25", 0.25f}, ReadCase{"TrailingPoint", "2.", 2.0f},
                      ReadCase{"Exponent", "1e-3", 1e-3f}, ReadCase{"SignedExponent", "2.5E+2", 250.0f},
                      ReadCase{"Empty", "", std::nullopt}, ReadCase{"PointAlone", ".", std::nullopt},
                      ReadCase{"MinusAlone", "-", std::nullopt}, ReadCase{"LeadingPlus", "+1", std::nullopt},
                      ReadCase{"LeadingSpace", " 1", std::nullopt}, ReadCase{"TrailingText", "1.5x", std::nullopt},
                      ReadCase{"EmptyExponent", "1e", std::nullopt}, ReadCase{"Hexadecimal", "0x10", std::nullopt},
                      ReadCase{"Infinity", "inf", std::nullopt}, ReadCase{"NotANumber", "nan", std::nullopt},
                      ReadCase{"BeyondTheRange", "1e50", std::nullopt}),
    Testing::CaseName());

TEST(ReadDouble, ReadsWhatReadFloatReadsInDoublePrecision) {
  EXPECT_EQ(NumberText::ReadDouble("0.1"), 0.1);
  // 1e50 is refused as a float, whose range ends near 3.4e38, but fits a double. 1e400 is beyond
  // both.
  EXPECT_EQ(NumberText::ReadDouble("1e50"), 1e50);
  EXPECT_EQ(NumberText::ReadDouble("1e400"), std::nullopt);
  EXPECT_EQ(NumberText::ReadDouble("+1"), std::nullopt);
}

TEST(ShortestDouble, WritesTheShortestDecimalThatReadsBackAsTheSameFloat) {
  // Plain widening would fail here: 0.1f widens to about 0.10000000149, while the double expected
  // is the one nearest to decimal 0.1.
  EXPECT_EQ(NumberText::ShortestDouble(0.1f), 0.1);
  EXPECT_EQ(NumberText::ShortestDouble(-2.75f), -2.75);
  EXPECT_EQ(NumberText::ShortestDouble(1e-7f), 1e-7);
  // A repeating fraction and both ends of the positive range must survive narrowing back to float.
  for (float value : {0.1f, 1.0f / 3.0f, 123456.79f, std::numeric_limits<float>::max(),
                      std::numeric_limits<float>::denorm_min()}) {
    EXPECT_EQ(static_cast<float>(NumberText::ShortestDouble(value)), value) << value;
  }
}

TEST(ShortestDouble, ZeroHasNoSignAndInfinitiesStay) {
  // -0.0 compares equal to 0.0, so only the sign bit can tell them apart.
  EXPECT_FALSE(std::signbit(NumberText::ShortestDouble(-0.0f)));
  EXPECT_EQ(NumberText::ShortestDouble(-std::numeric_limits<float>::infinity()),
            -std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace Waystrike::Engine
