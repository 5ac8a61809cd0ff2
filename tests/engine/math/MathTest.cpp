// Space conventions and helpers: Euler angles, look rotation, rotate toward, slerp, rounding.
#include "engine/math/Math.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace Waystrike::Engine {
namespace {

using namespace Math;

// Checks the math helpers against tables of hand-worked values and against properties that must
// hold for many rotations. The first tests fix the conventions: x is right, y is up, z is forward,
// and angles are in degrees. Later tests build on these, using FromEuler to make rotations and
// comparing the axes they produce. Rotations are compared by their effect, because a quaternion
// and its negative stand for the same one. Most comparisons allow a small tolerance, but the axis
// test demands equal bits.
constexpr float kTolerance = 1e-4f;

std::string Text(Vector3 v) {
  return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = kTolerance) {
  // A NaN in either vector makes the length NaN and the comparison false, so it counts as a
  // failure, not as a match.
  if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Text(actual) << " is not " << Text(expected);
}

/// Same rotation: both turn the forward and up axes alike (q and -q are the same rotation).
::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float tolerance = kTolerance) {
  // Two axes are enough: right is the cross product of up and forward, so it agrees whenever these
  // do.
  const bool same = glm::length(Forward(actual) - Forward(expected)) <= tolerance &&
                    glm::length(Up(actual) - Up(expected)) <= tolerance;
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "forward " << Text(Forward(actual)) << " up " << Text(Up(actual))
                                       << " instead of forward " << Text(Forward(expected)) << " up "
                                       << Text(Up(expected));
}

/// Degrees apart on the circle.
float CircleDistance(float a, float b) {
  // For 350 and 10 the plain difference is 340 and the result min(340, 20) = 20. The fmod takes
  // away whole turns first, so -360 and 0 are 0 apart.
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// Yaw 0 looks along z and yaw 90 along x, matching the forward axis of FromEuler for a pure yaw.
Vector3 FromYaw(float degrees) { return {std::sin(glm::radians(degrees)), 0, std::cos(glm::radians(degrees))}; }

TEST(MathEulerTest, AxesFollowTheLeftHandedConventions) {
  const float s30 = 0.5f;
  const float c30 = std::sqrt(3.0f) / 2;
  // Tracing {90, 90, 0}: the pitch turns forward from z to straight down and up from y to z. The
  // yaw then leaves forward alone, turns up from z to x, and turns right from x to -z.
  const struct {
    Vector3 euler;
    Vector3 forward, right, up;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{30, 0, 0}, {0, -s30, c30}, {1, 0, 0}, {0, c30, s30}},      // positive pitch looks down
      {{-30, 0, 0}, {0, s30, c30}, {1, 0, 0}, {0, c30, -s30}},
      {{0, 30, 0}, {s30, 0, c30}, {c30, 0, -s30}, {0, 1, 0}},      // positive yaw turns right
      {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},              // positive roll lifts the right side
      // Roll, then pitch, then yaw: R = Ry·Rx·Rz.
      {{90, 90, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}},
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{90, 0, 90}, {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}},
  };
  for (const auto& c : cases) {
    const Quaternion q = FromEuler(c.euler);
    SCOPED_TRACE(Text(c.euler));
    EXPECT_TRUE(Near(Forward(q), c.forward));
    EXPECT_TRUE(Near(Right(q), c.right));
    EXPECT_TRUE(Near(Up(q), c.up));
    // A vector of length 2 shows that rotating keeps the length; the axes alone are all of length
    // 1.
    EXPECT_TRUE(Near(Rotate(q, {0, 0, 2}), c.forward * 2.0f));
  }
}

TEST(MathEulerTest, ComposesYawTimesPitchTimesRoll) {
  const Vector3 euler{20, -130, 75};
  const Quaternion composed = FromEuler({0, euler.y, 0}) * FromEuler({euler.x, 0, 0}) * FromEuler({0, 0, euler.z});
  EXPECT_TRUE(SameRotation(FromEuler(euler), composed));
  // With all three angles well away from zero, swapping yaw and pitch gives a different rotation.
  // This shows that the check above can tell the orders apart.
  EXPECT_FALSE(SameRotation(FromEuler(euler), FromEuler({euler.x, 0, 0}) * FromEuler({0, euler.y, 0}) *
                                                  FromEuler({0, 0, euler.z})));
}

TEST(MathEulerTest, RoundTripsAndReadsBackInZeroTo360) {
  for (float pitch = -90; pitch <= 90; pitch += 15) {
    for (float yaw = -360; yaw <= 360; yaw += 45) {
      for (float roll = -180; roll <= 180; roll += 60) {
        const Vector3 euler{pitch, yaw, roll};
        SCOPED_TRACE(Text(euler));
        // The angles that come back may differ from the ones put in while meaning the same: a yaw
        // of -360 reads back as about 0, and a pitch of -15 as 345. Hence the range, the rotation
        // and the single angles are checked separately.
        const Vector3 back = ToEuler(FromEuler(euler));
        for (int axis = 0; axis < 3; ++axis) {
          EXPECT_GE(back[axis], 0.0f);
          EXPECT_LT(back[axis], 360.0f);
          EXPECT_FALSE(std::signbit(back[axis])) << "a negative zero reads back as -0";
        }
        EXPECT_TRUE(SameRotation(FromEuler(back), FromEuler(euler)));
        // Straight up or down, yaw and roll turn about the same line, so only their combination is
        // fixed and many pairs describe one rotation. There the comparison of the rotations has to
        // do.
        if (std::abs(pitch) < 90) {
          EXPECT_LT(CircleDistance(back.x, pitch), 1e-3f);
          EXPECT_LT(CircleDistance(back.y, yaw), 1e-3f);
          EXPECT_LT(CircleDistance(back.z, roll), 1e-3f);
        }
      }
    }
  }
}

TEST(MathEulerTest, RoundTripsCloseToStraightUpAndDown) {
  // The sine of 89.99 degrees is about 1.5e-8 below 1, less than half the gap between 1 and the
  // next smaller float. An arcsine of that value would read 90, an error ten times the tolerance
  // below.
  const float pitches[] = {89.0f, 89.9f, 89.99f, 90.0f, -89.0f, -89.9f, -89.99f, -90.0f};
  for (float pitch : pitches) {
    const Quaternion q = FromEuler({pitch, 40, 25});
    SCOPED_TRACE(pitch);
    const Vector3 back = ToEuler(q);
    EXPECT_LT(CircleDistance(back.x, pitch), 1e-3f);
    EXPECT_TRUE(SameRotation(FromEuler(back), q, 1e-5f));
  }
}

TEST(MathEulerTest, RotationsAboveTheHorizonReadBackWithPitchInTheUpperRange) {
  const Vector3 back = ToEuler(FromEuler({-30, 10, 0}));
  EXPECT_NEAR(back.x, 330, 1e-3f);
  EXPECT_NEAR(back.y, 10, 1e-3f);
  // Pitch beyond the vertical is the same rotation as yaw and roll turned half way round.
  const Vector3 over = ToEuler(FromEuler({120, 0, 0}));
  // A pitch of 120 is 30 past straight down, which is the pitch 180 - 120 = 60 seen from the other
  // side, with yaw and roll both at 180.
  EXPECT_TRUE(Near(over, {60, 180, 180}, 1e-3f));
}

TEST(MathLookRotationTest, PointsForwardAlongTheDirectionWithUpNearWorldUp) {
  const Vector3 directions[] = {{0, 0, 1},  {1, 0, 0},  {0, 0, -1}, {-3, 0, 4}, {0, -1, 1},
                                {2, 5, -1}, {0, 1, 0},  {0, -2, 0}, {1e-3f, 1, 0}};
  // The directions have different lengths, so LookRotation has to normalise them itself. The unit
  // length of the result is checked for the vertical ones as well.
  for (const Vector3& direction : directions) {
    SCOPED_TRACE(Text(direction));
    const Quaternion q = LookRotation(direction);
    EXPECT_TRUE(Near(Forward(q), glm::normalize(direction)));
    EXPECT_NEAR(glm::length(q), 1.0f, kTolerance);
    // A direction along world up leaves no level side axis to choose, so only its forward axis and
    // length are checked. {0.001, 1, 0} counts as vertical here, with a normalised y of about
    // 0.9999995.
    const bool vertical = std::abs(glm::normalize(direction).y) > 0.999f;
    if (vertical) continue;
    // No roll: the right axis stays level and up leans toward world up.
    EXPECT_NEAR(Right(q).y, 0.0f, kTolerance);
    EXPECT_GT(Up(q).y, 0.0f);
  }
  EXPECT_TRUE(SameRotation(LookRotation({1, 0, 0}), FromEuler({0, 90, 0})));
  EXPECT_TRUE(SameRotation(LookRotation({0, -1, 1}), FromEuler({45, 0, 0})));
  // The second argument replaces world up. Roll 90 turns up to -x, so an up along +x needs roll
  // 270.
  EXPECT_TRUE(SameRotation(LookRotation({0, 0, 1}, {1, 0, 0}), FromEuler({0, 0, 270})));
  // A zero direction points nowhere and gives the identity, not NaN.
  EXPECT_TRUE(SameRotation(LookRotation({0, 0, 0}), Identity()));
}

TEST(MathRotateTowardsTest, TurnsByAtMostTheGivenDegreesAlongTheShorterArc) {
  // From 350 toward 10 the short way is 20 degrees through 0, so a step of 5 gives 355. From 0
  // toward 180.5 the short way is 179.5 to the left, so a step of 10 gives -10. A limit of 500
  // stops at the target.
  const struct {
    float fromYaw, toYaw, maxDegrees, resultYaw;
  } cases[] = {
      {0, 90, 30, 30},   {0, 90, 90, 90},   {0, 90, 500, 90}, {0, 90, 0, 0},
      {350, 10, 5, 355}, {10, 350, 15, 355}, {0, 180.5f, 10, -10}, {45, 45, 10, 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromYaw << " toward " << c.toYaw << " by " << c.maxDegrees);
    const Quaternion result = RotateTowards(FromEuler({0, c.fromYaw, 0}), FromEuler({0, c.toYaw, 0}), c.maxDegrees);
    EXPECT_TRUE(Near(Forward(result), FromYaw(c.resultYaw)));
  }
  // Small steps are exact too: a turret turning a tenth of a degree a frame.
  const Quaternion from = FromEuler({10, 20, 0});
  const Quaternion to = FromEuler({10, 21, 0});
  // The rotations are one degree apart, so a step of 0.1 should leave 0.9. The cosine of half of
  // 0.1 degrees is only about 4e-7 below 1, a handful of float steps, so working from the cosine
  // alone would be too coarse.
  const Quaternion step = RotateTowards(from, to, 0.1f);
  EXPECT_NEAR(Angle(from, step), 0.1f, 1e-3f);
  EXPECT_NEAR(Angle(step, to), Angle(from, to) - 0.1f, 1e-3f);
}

TEST(MathSlerpTest, QuaternionSlerpIsClampedAndTakesTheShorterArc) {
  const Quaternion a = FromEuler({0, 0, 0});
  const Quaternion b = FromEuler({0, 90, 0});
  // Fractions outside 0 to 1 are clamped: -1 gives the start and 3 the end, not a turn past it.
  const struct {
    float t, yaw;
  } cases[] = {{-1, 0}, {0, 0}, {0.25f, 22.5f}, {0.5f, 45}, {1, 90}, {3, 90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_TRUE(Near(Forward(Slerp(a, b, c.t)), FromYaw(c.yaw)));
    EXPECT_TRUE(Near(Forward(Slerp(a, -b, c.t)), FromYaw(c.yaw))) << "the sign of a quaternion does not matter";
  }
  // Yaw 270 is the same as -90, so half of the shorter arc is -45 and not 135.
  EXPECT_TRUE(Near(Forward(Slerp(a, FromEuler({0, 270, 0}), 0.5f)), FromYaw(-45)));
  // For rotations this close the usual slerp formula divides by a sine near zero. The result must
  // still have unit length.
  EXPECT_NEAR(glm::length(Slerp(a, FromEuler({0, 0.001f, 0}), 0.5f)), 1.0f, 1e-6f);
}

TEST(MathSlerpTest, VectorSlerpTurnsTheDirectionAndMovesTheLengthLinearly) {
  const float h = std::sqrt(0.5f);
  // In the first row the length goes from 1 to 2, so it is 1.5 half way, and the direction is at
  // 45 degrees, which gives 1.5h on both axes. In the last row a third of 90 degrees is 30, giving
  // 3cos30 and 3sin30 = 1.5. A zero vector has no direction, so only the length changes: half way
  // to {0, 0, 2} is {0, 0, 1}.
  const struct {
    Vector3 from, to;
    float t;
    Vector3 expected;
  } cases[] = {
      {{1, 0, 0}, {0, 0, 2}, 0.5f, {1.5f * h, 0, 1.5f * h}},
      {{1, 0, 0}, {0, 0, 2}, 0.0f, {1, 0, 0}},
      {{1, 0, 0}, {0, 0, 2}, 1.0f, {0, 0, 2}},
      {{1, 0, 0}, {0, 0, 2}, -2.0f, {1, 0, 0}},
      {{1, 0, 0}, {0, 0, 2}, 7.0f, {0, 0, 2}},
      {{0, 0, 1}, {0, 0, 3}, 0.5f, {0, 0, 2}},
      {{0, 0, 0}, {0, 0, 2}, 0.5f, {0, 0, 1}},
      {{0, 4, 0}, {0, 0, 0}, 0.25f, {0, 3, 0}},
      {{3, 0, 0}, {0, 3, 0}, 1.0f / 3.0f, {3 * std::sqrt(3.0f) / 2, 1.5f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << Text(c.from) << " to " << Text(c.to) << " at " << c.t);
    EXPECT_TRUE(Near(Slerp(c.from, c.to, c.t), c.expected));
  }
  // Opposite arrows turn through some perpendicular direction.
  const Vector3 half = Slerp(Vector3(2, 0, 0), Vector3(-2, 0, 0), 0.5f);
  EXPECT_NEAR(glm::length(half), 2.0f, kTolerance);
  EXPECT_NEAR(half.x, 0.0f, kTolerance);
}

TEST(MathAngleTest, MeasuresDegreesBetweenDirectionsAndRotations) {
  // The inputs have different lengths, which must not affect the angle, and a zero vector counts
  // as 0 degrees apart. The 0.05 degree row is hard for an arccosine, since the cosine there is
  // only about 4e-7 below 1.
  const struct {
    Vector3 a, b;
    float degrees;
  } vectors[] = {{{1, 0, 0}, {0, 3, 0}, 90}, {{1, 0, 0}, {-2, 0, 0}, 180}, {{0, 0, 5}, {0, 0, 1}, 0},
                 {{1, 0, 0}, {1, 1, 0}, 45},  {{0, 0, 0}, {1, 0, 0}, 0},   {{0, 0, 2}, FromYaw(0.05f), 0.05f}};
  for (const auto& c : vectors) EXPECT_NEAR(Angle(c.a, c.b), c.degrees, 1e-3f) << Text(c.a) << Text(c.b);

  // The angle is that of the shortest turn: yaw 0 to 270 is 90, and yaw 10 to 370 is 0.
  const struct {
    Vector3 a, b;
    float degrees;
  } rotations[] = {{{0, 0, 0}, {0, 90, 0}, 90},  {{0, 0, 0}, {0, 270, 0}, 90}, {{0, 10, 0}, {0, 370, 0}, 0},
                   {{0, 0, 0}, {0, 180, 0}, 180}, {{30, 0, 0}, {30, 0, 0.5f}, 0.5f}, {{0, 0, 0}, {0.05f, 0, 0}, 0.05f}};
  for (const auto& c : rotations) {
    EXPECT_NEAR(Angle(FromEuler(c.a), FromEuler(c.b)), c.degrees, 1e-3f) << Text(c.a) << Text(c.b);
  }
  // Negating the quaternion changes its numbers but not the rotation, so the angle must be 0 and
  // not 360.
  EXPECT_NEAR(Angle(FromEuler({0, 40, 0}), -FromEuler({0, 40, 0})), 0.0f, 1e-3f);
}

TEST(MathMoveTowardsTest, StepsByAtMostTheDeltaAndNeverPastTheTarget) {
  // {3, 4, 0} is 5 away, so a step of 2.5 goes half way to {1.5, 2, 0}, while 5 and 100 both end
  // on the target. When start and target are equal there is no direction to normalise, and the
  // point must stay where it is.
  const struct {
    Vector3 current, target;
    float maxDelta;
    Vector3 expected;
  } vectors[] = {{{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},   {{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},
                 {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},    {{0, 0, 0}, {3, 4, 0}, 100, {3, 4, 0}},
                 {{1, 1, 1}, {1, 1, 1}, 1, {1, 1, 1}},    {{5, 0, 0}, {0, 0, 0}, 0, {5, 0, 0}}};
  for (const auto& c : vectors) EXPECT_TRUE(Near(MoveTowards(c.current, c.target, c.maxDelta), c.expected));

  // The step follows the sign of the difference: from 1 toward -1 by 0.5 gives 0.5.
  const struct {
    float current, target, maxDelta, expected;
  } floats[] = {{0, 1, 0.25f, 0.25f}, {0, 1, 2, 1}, {1, -1, 0.5f, 0.5f}, {-1, -1, 1, -1}, {0, -0.1f, 1, -0.1f}};
  for (const auto& c : floats) EXPECT_FLOAT_EQ(MoveTowards(c.current, c.target, c.maxDelta), c.expected);
}

TEST(MathRoundToIntTest, RoundsHalvesAwayFromZero) {
  // Two values catch adding 0.5 in float and cutting off: 0.49999997 + 0.5 rounds up to 1, and
  // 8388609 + 0.5 rounds to 8388610. The row 2.5 to 3 rules out rounding halves to the even
  // number, which would give 2.
  const struct {
    float value;
    int expected;
  } cases[] = {{0.5f, 1},   {-0.5f, -1}, {1.5f, 2},  {2.5f, 3},          {-2.5f, -3},         {0.49999997f, 0},
               {-1.4f, -1}, {1.6f, 2},   {0.0f, 0},  {-0.0f, 0},         {8388609.0f, 8388609}, {-1e6f, -1000000}};
  for (const auto& c : cases) EXPECT_EQ(RoundToInt(c.value), c.expected) << c.value;
}

TEST(MathLerpTest, ClampsTheFraction) {
  EXPECT_TRUE(Near(Lerp(Vector3(0, 0, 0), Vector3(2, 4, 6), 0.5f), {1, 2, 3}));
  EXPECT_TRUE(Near(Lerp(Vector3(0, 0, 0), Vector3(2, 4, 6), -1), {0, 0, 0}));
  EXPECT_TRUE(Near(Lerp(Vector3(0, 0, 0), Vector3(2, 4, 6), 2), {2, 4, 6}));
  const Color mid = Lerp(Color{0, 0, 0, 0}, Color{1, 0.5f, 0.25f, 1}, 0.5f);
  // Halves, quarters and eighths are exact in binary, so the colours can be compared without a
  // tolerance. Alpha is blended like the other channels.
  EXPECT_EQ(mid, (Color{0.5f, 0.25f, 0.125f, 0.5f}));
  EXPECT_EQ(Lerp(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, 4), (Color{1, 1, 1, 1}));
  EXPECT_EQ(Clamp01(-0.5f), 0.0f);
  EXPECT_EQ(Clamp01(0.3f), 0.3f);
  EXPECT_EQ(Clamp01(1.5f), 1.0f);
}

TEST(MathAxesTest, RightIsUpCrossForwardForAnyRotation) {
  const Vector3 eulers[] = {{10, 20, 30}, {-80, 200, 5}, {45, -45, 170}, {0, 0, 0}};
  for (const Vector3& euler : eulers) {
    // The order of the cross product matters: forward cross up would give the left axis.
    const Quaternion q = FromEuler(euler);
    EXPECT_TRUE(Near(glm::cross(Up(q), Forward(q)), Right(q))) << Text(euler);
  }
}

// The axes leave out the full product's multiplications by 0 and 1; the game relies on them
// giving the very same bits (recorded runs, the native and browser builds compared).
TEST(MathAxesTest, AxesGiveTheBitsOfTheFullProductForFiniteRotations) {
  // The constructor takes w first, then x, y, z. The hand-picked entries include numbers too small
  // for a normal float and numbers around 1e18, whose squares still fit a float.
  std::vector<Quaternion> rotations = {Identity(),
                                       Quaternion(-1, 0, 0, 0),
                                       Quaternion(0.5f, -0.5f, 0.5f, -0.5f),
                                       Quaternion(1e-30f, 1e-40f, -1e-38f, 1),
                                       Quaternion(3e18f, -2e18f, 1, 7),
                                       FromEuler({-80, 200, 5})};
  // Every mix of signed zeros and units: where a zero's sign could differ.
  const float parts[] = {0.0f, -0.0f, 1, -1};
  // Four values in four places give 256 quaternions, including all-zero ones that are no rotation
  // at all; the bits must agree for these too.
  for (float w : parts) {
    for (float x : parts) {
      for (float y : parts) {
        for (float z : parts) rotations.emplace_back(w, x, y, z);
      }
    }
  }
  // The fixed seed makes a failure repeatable from run to run of the same build.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> part(-2, 2);
  for (int i = 0; i < 4000; ++i) {
    const Quaternion q(part(random), part(random), part(random), part(random));
    // Every second quaternion is left unnormalised, because the shortened formulas must match the
    // full product for any finite length, not just for length 1.
    rotations.push_back(i % 2 ? glm::normalize(q) : q);
  }
  // Comparing with == would accept 0 for -0, so the bytes are compared instead.
  const auto same = [](Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (const Quaternion& q : rotations) {
    const std::string text = fmt::format("({}, {}, {}, {})", q.w, q.x, q.y, q.z);
    // Multiplying by a unit axis is the full product that the shortened axis functions must match;
    // the axes follow the order forward, right, up.
    EXPECT_TRUE(same(Forward(q), q * Vector3(0, 0, 1))) << text << ": forward " << Text(Forward(q));
    EXPECT_TRUE(same(Right(q), q * Vector3(1, 0, 0))) << text << ": right " << Text(Right(q));
    EXPECT_TRUE(same(Up(q), q * Vector3(0, 1, 0))) << text << ": up " << Text(Up(q));
  }
}

TEST(MathFiniteTest, DetectsNotANumberAndInfinity) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(IsFinite(Vector3(1, 2, 3)));
  EXPECT_FALSE(IsFinite(Vector3(1, nan, 3)));
  // The bad value sits in a different place in each case, and negative infinity counts as well, so
  // a test of the first component alone would not pass.
  EXPECT_FALSE(IsFinite(Vector3(1, 2, -inf)));
  EXPECT_TRUE(IsFinite(Identity()));
  EXPECT_FALSE(IsFinite(Quaternion(1, 0, inf, 0)));
}

}  // namespace
}  // namespace Waystrike::Engine
