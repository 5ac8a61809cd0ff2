// The seeded generator: range rules and repeatable sequences.
#include "engine/scene/Random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace Waystrike::Engine {
namespace {

// Draws long runs from seeded generators and checks the ends of the range, the spread of values
// and the repeatability of sequences. Decimal ranges may return both ends and accept them in
// either order, while whole-number ranges leave out the upper end. Since the seeds are fixed, the
// statistical tolerances give the same verdict on every run of the same generator.
constexpr int kDraws = 20000;

TEST(RandomTest, DecimalsLieBetweenBothEndsAndSpreadOverTheRange) {
  const struct {
    float a, b;
  } cases[] = {{0, 1}, {-5, 5}, {2, 3}, {10, -10}, {7, 7}};
  Random random(1);
  for (const auto& c : cases) {
    const float low = std::min(c.a, c.b);
    const float high = std::max(c.a, c.b);
    // Both trackers start at the opposite end, so draws can only pull them outwards. For {7, 7}
    // the tolerance below is zero, and only exactly 7 passes.
    float smallest = high;
    float largest = low;
    for (int i = 0; i < kDraws; ++i) {
      const float value = random.Range(c.a, c.b);
      ASSERT_GE(value, low) << c.a << ".." << c.b;
      ASSERT_LE(value, high) << c.a << ".." << c.b;
      smallest = std::min(smallest, value);
      largest = std::max(largest, value);
    }
    // Close to both ends: the whole range is used, not just part of it.
    EXPECT_LE(smallest - low, (high - low) * 0.01f) << c.a << ".." << c.b;
    // For {-5, 5} the largest draw must reach at least 4.9; missing the top hundredth in 20000
    // even draws is practically impossible.
    EXPECT_LE(high - largest, (high - low) * 0.01f) << c.a << ".." << c.b;
  }
}

TEST(RandomTest, ValueIsADecimalFromZeroToOne) {
  Random random(3);
  double sum = 0;
  for (int i = 0; i < kDraws; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    sum += value;
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.02);
}

TEST(RandomTest, WholeNumbersRunFromTheLowerEndToOneBelowTheUpper) {
  const struct {
    int a, b;
  } cases[] = {{0, 3}, {-3, 0}, {5, 6}, {-2, 3}};
  Random random(2);
  for (const auto& c : cases) {
    // The map keeps its keys sorted, so the values seen can be compared directly with the
    // ascending list of expected ones.
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[random.Range(c.a, c.b)];
    std::vector<int> seen;
    for (const auto& entry : counts) seen.push_back(entry.first);
    std::vector<int> expected;
    for (int v = c.a; v < c.b; ++v) expected.push_back(v);
    EXPECT_EQ(seen, expected) << c.a << ".." << c.b;
    // Each value about equally often.
    const double share = static_cast<double>(kDraws) / static_cast<double>(c.b - c.a);
    // For {-2, 3} the share is 4000 and 3600 to 4400 passes. Truncating a scaled decimal towards
    // zero would give 0 a double share and fail here.
    for (const auto& [value, count] : counts) EXPECT_NEAR(count, share, share * 0.1) << value;
  }
}

TEST(RandomTest, AnEmptyWholeNumberRangeGivesItsLowerEnd) {
  Random random(4);
  EXPECT_EQ(random.Range(5, 5), 5);
  // Unlike decimals, reversed whole-number ends are not swapped: the first argument comes back.
  EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(RandomTest, TheWidestWholeNumberRangeStaysInside) {
  Random random(5);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 1000; ++i) {
    // The width of this range does not fit in an int, so computing it as a plain int difference
    // would overflow.
    const int value = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(value, INT_MAX);
    negative = negative || value < 0;
    positive = positive || value > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  // The generator is taken by reference so its state moves on, and both kinds of draw are mixed
  // into one sequence.
  auto draw = [](Random& random) {
    std::vector<float> values;
    for (int i = 0; i < 50; ++i) {
      values.push_back(random.Range(-1.0f, 1.0f));
      values.push_back(static_cast<float>(random.Range(0, 100)));
    }
    return values;
  };
  Random first(42);
  Random second(42);
  const std::vector<float> sequence = draw(first);
  EXPECT_EQ(draw(second), sequence);

  Random other(43);
  EXPECT_NE(draw(other), sequence);
  // Seeds that differ only in their upper half give other games too.
  Random high(42 + (std::uint64_t{1} << 40));
  // Adding 2 to the power 40 leaves the low 32 bits at 42, so a seed cut to 32 bits would repeat
  // the first sequence.
  EXPECT_NE(draw(high), sequence);

  // Seeding again starts the sequence over.
  first.Seed(42);
  EXPECT_EQ(draw(first), sequence);
}

}  // namespace
}  // namespace Waystrike::Engine
