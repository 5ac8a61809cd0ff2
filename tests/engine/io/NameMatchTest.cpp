// "Did you mean" hints: the closest likely name, and bounded work on hostile names.
#include "engine/io/NameMatch.hpp"

#include <gtest/gtest.h>

#include "tests/support/CaseName.hpp"

namespace Waystrike::Engine {
namespace {

// Runs ClosestName over a table of written names and candidate lists and compares each answer with
// one expected string, where an empty string means that no hint is given. The cases own their
// strings, and the test body passes views into them. A separate test puts the close name near the
// front of 100000 candidates.
struct MatchCase {
  const char* name;
  std::string written;
  std::vector<std::string> candidates;
  std::string expected;
};

class NameMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(NameMatchTest, FindsTheLikelyNameOrNone) {
  const MatchCase& match = GetParam();
  std::vector<std::string_view> candidates(match.candidates.begin(), match.candidates.end());
  EXPECT_EQ(ClosestName(match.written, candidates), match.expected);
}

const std::string kLong(64, 'w');

// The length limit is tried from both sides. kLong + "x" has 65 letters and gets no hint although
// one letter separates it from its candidate; kLong.substr(1) + "x" has 64, differs in its last
// letter alone, and still matches.
INSTANTIATE_TEST_SUITE_P(
    Names, NameMatchTest,
    ::testing::Values(MatchCase{"OneLetterOff", "sped", {"speed", "count"}, "speed"},
                      MatchCase{"LetterCaseCountsHalf", "wskplayer", {"WSKPlayer", "WSKPlayr"}, "WSKPlayer"},
                      MatchCase{"NothingClose", "zzz", {"speed", "count"}, ""},
                      MatchCase{"TheLengthAloneRulesOut", "ab", {"abcdefgh"}, ""},
                      MatchCase{"SixtyFiveLettersGetNoHint", kLong + "x", {kLong}, ""},
                      MatchCase{"SixtyFourLettersStillMatch", kLong.substr(1) + "x", {kLong}, kLong},
                      MatchCase{"AHugeNameGetsNoHint", std::string(60000, 'a'), {std::string(60000, 'a') + "b"}, ""}),
    Testing::CaseName());

// "objetc7" is "object7" with two neighbouring letters swapped.
TEST(NameMatchWork, ManyCandidatesStillFindAnEarlyCloseOne) {
  std::vector<std::string> ids;
  for (int i = 0; i < 100000; ++i) ids.push_back("object" + std::to_string(i));
  std::vector<std::string_view> candidates(ids.begin(), ids.end());
  EXPECT_EQ(ClosestName("objetc7", candidates), "object7");
}

}  // namespace
}  // namespace Waystrike::Engine
