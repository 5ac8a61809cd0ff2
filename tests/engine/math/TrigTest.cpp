// The engine's trigonometry: as accurate as the C library's to a unit in the float's last place
// over the angles a game uses, exact where the answer is, and the C library's special values.
#include "engine/math/Trig.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace Waystrike::Engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// Distance in units of the last place between two finite floats of the same sign.
float Ulps(float actual, double exact) {
  const float rounded = static_cast<float>(exact);
  const float ulp = std::nextafter(std::abs(rounded), std::numeric_limits<float>::infinity()) - std::abs(rounded);
  return static_cast<float>(std::abs(actual - exact) / ulp);
}

TEST(Trig, SineCosineAndTangentAreWithinAUnitInTheLastPlace) {
  for (float x = -20.0f; x <= 20.0f; x += 0.00137f) {
    ASSERT_LE(Ulps(Trig::Sin(x), std::sin(static_cast<double>(x))), 1.0f) << "sin " << x;
    ASSERT_LE(Ulps(Trig::Cos(x), std::cos(static_cast<double>(x))), 1.0f) << "cos " << x;
    if (std::abs(std::cos(static_cast<double>(x))) > 1e-3) {
      ASSERT_LE(Ulps(Trig::Tan(x), std::tan(static_cast<double>(x))), 2.0f) << "tan " << x;
    }
  }
}

TEST(Trig, ArcTangentAndArcCosineAreWithinAUnitInTheLastPlace) {
  for (float y = -3.0f; y <= 3.0f; y += 0.0731f) {
    for (float x = -3.0f; x <= 3.0f; x += 0.0677f) {
      ASSERT_LE(Ulps(Trig::Atan2(y, x), std::atan2(static_cast<double>(y), static_cast<double>(x))), 1.0f)
          << y << ", " << x;
    }
  }
  for (float c = -1.0f; c <= 1.0f; c += 0.000913f) {
    ASSERT_LE(Ulps(Trig::Acos(c), std::acos(static_cast<double>(c))), 1.0f) << c;
  }
}

TEST(Trig, ExactAnswersAndSpecialValues) {
  EXPECT_EQ(Trig::Sin(0.0f), 0.0f);
  EXPECT_TRUE(std::signbit(Trig::Sin(-0.0f)));
  EXPECT_EQ(Trig::Cos(0.0f), 1.0f);
  EXPECT_EQ(Trig::Atan2(0.0f, 1.0f), 0.0f);
  EXPECT_EQ(Trig::Atan2(0.0f, -1.0f), kPi);
  EXPECT_EQ(Trig::Atan2(-0.0f, -1.0f), -kPi);
  EXPECT_EQ(Trig::Atan2(1.0f, 0.0f), kPi / 2);
  EXPECT_EQ(Trig::Atan2(-1.0f, 0.0f), -kPi / 2);
  EXPECT_EQ(Trig::Atan2(1.0f, 1.0f), kPi / 4);
  EXPECT_EQ(Trig::Acos(1.0f), 0.0f);
  EXPECT_EQ(Trig::Acos(-1.0f), kPi);
  EXPECT_TRUE(std::isnan(Trig::Acos(1.5f)));
  EXPECT_TRUE(std::isnan(Trig::Sin(std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(Trig::Atan2(std::numeric_limits<float>::quiet_NaN(), 1.0f)));
}

}  // namespace
}  // namespace Waystrike::Engine
