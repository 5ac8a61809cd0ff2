// The quick JSON reader accepts exactly what the library's parser accepts within the limits,
// to the same values; whatever it gives up on still parses, or fails, as before.
#include "engine/files/JsonReader.hpp"

#include <gtest/gtest.h>

#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using Engine::Json;
using Engine::JsonLimits;
using Engine::JsonProblem;
using Engine::ParseJson;
using Engine::ParseJsonCarefully;
using Engine::ReadCleanJson;

// Holds a quick JSON reader against the library's parser, which acts as the judge. The table's
// texts go through both: what the parser rejects the reader must give up on, and what it accepts
// must be read to the same dump and type. The plain tests after the table cover lowered limits, a
// repeated key, bytes after a NUL and valid texts left to the slow path. An empty result from the
// reader is thus no verdict by itself; ParseJson decides and gives the message.
struct TextCase {
  const char* name;
  std::string text;
  friend void PrintTo(const TextCase& each, std::ostream* out) { *out << each.name; }
};

class JsonReaderTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(JsonReaderTest, AgreesWithTheLibrary) {
  const std::string& text = GetParam().text;
  std::optional<Json> quick = ReadCleanJson(text, JsonLimits{});
  JsonProblem problem;
  std::optional<Json> expected = ParseJsonCarefully(text, JsonLimits{}, problem);
  if (!expected) {
    EXPECT_FALSE(quick) << "accepted what the library rejects";
    return;
  }
  ASSERT_TRUE(quick) << "gave up on a plain document";
  EXPECT_EQ(quick->dump(), expected->dump());  // a dump tells 1.0 from 1
  // A signed and an unsigned 42 dump to the same digits, so the type of the outermost value is
  // compared too.
  EXPECT_EQ(quick->type(), expected->type());
}

// The whole numbers sit on both sides of the 64-bit edges: 18446744073709551615 is 2^64 - 1 and
// -9223372036854775808 is -2^63, so one step further no whole type holds them. The text with a NUL
// inside is given its length, 7, because a string made from the bare literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonReaderTest,
    ::testing::Values(
        TextCase{"Nested", R"( { "a": [1, -2, 3.5, true, false, null, {}, []], "b": { "c": "d" } } )"},
        TextCase{"KeysKeepTheirOrder", R"({"z": 1, "a": 2, "m": 3})"},
        TextCase{"BareValue", "  42\n"}, TextCase{"MinusZeroIsSigned", "-0"},
        TextCase{"WholeNumbersAreUnsigned", "[0, 18446744073709551615]"},
        TextCase{"PastUnsignedIsADouble", "18446744073709551616"},
        TextCase{"PastSignedIsADouble", "-9223372036854775809"}, TextCase{"LowestSigned", "-9223372036854775808"},
        TextCase{"Exponents", "[1e3, 1E+3, 2.5e-3, -0.0]"}, TextCase{"LeadingZero", "01"},
        TextCase{"BareDot", "1."}, TextCase{"NoWholePart", ".5"}, TextCase{"LonelyMinus", "-"},
        TextCase{"Plus", "+1"}, TextCase{"EmptyExponent", "1e"}, TextCase{"NumberTooLarge", "1e400"},
        TextCase{"Escapes", R"("\" \\ \/ \b \f \n \r \t \u00e9 \u20AC \ud83d\ude00 \u0000")"},
        TextCase{"UnknownEscape", R"("\x")"}, TextCase{"ShortUnicodeEscape", R"("\u12")"},
        TextCase{"LoneLowSurrogate", R"("\udc00")"}, TextCase{"HighSurrogateAlone", R"("\ud800 x")"},
        TextCase{"HighSurrogateThenNoLow", R"("\ud800\u0041")"},
        TextCase{"Utf8", "\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF\""},
        TextCase{"OverlongUtf8", "\"\xC0\x80\""}, TextCase{"EncodedSurrogate", "\"\xED\xA0\x80\""},
        TextCase{"PastUnicode", "\"\xF4\x90\x80\x80\""}, TextCase{"CutUtf8", "\"\xE2\x82\""},
        TextCase{"StrayContinuation", "\"\x80\""}, TextCase{"ControlCharacter", "\"a\tb\""},
        TextCase{"Unterminated", R"("abc)"}, TextCase{"TrailingComma", "[1, 2,]"},
        TextCase{"TrailingCommaInObject", R"({"a": 1,})"}, TextCase{"MissingColon", R"({"a" 1})"},
        TextCase{"KeyNotText", "{1: 2}"}, TextCase{"Unclosed", R"({"a": [1)"}, TextCase{"Garbage", "[1] x"},
        TextCase{"Empty", ""}, TextCase{"OnlySpace", " \n\t\r "}, TextCase{"CutWord", "tru"},
        TextCase{"Comment", "// no\n1"}, TextCase{"NulInside", std::string("[1,\0 2]", 7)}),
    CaseName());

TEST(JsonReader, GivesUpPastTheLimitsSoThatTheCarefulPathReportsThem) {
  JsonLimits limits;
  limits.maxDepth = 2;
  limits.maxStringLength = 4;
  limits.maxKeysPerObject = 2;
  // The first four texts go one past a limit: three levels against 2, five characters against 4 as
  // a value and as a key, three keys against 2. The last only repeats a key.
  for (std::string text : {R"([[[]]])", R"("abcde")", R"({"abcde": 1})", R"({"a": 1, "b": 2, "c": 3})",
                           R"({"a": 1, "a": 2})"}) {
    EXPECT_FALSE(ReadCleanJson(text, limits)) << text;
    JsonProblem problem;
    EXPECT_FALSE(ParseJson(text, limits, problem)) << text;
    EXPECT_FALSE(problem.message.empty()) << text;
  }
  EXPECT_TRUE(ReadCleanJson(R"([["abcd"]])", limits));
  // Keys are counted, and repeats looked for, within one object: there are three keys here and two
  // are "b", yet neither object breaks a rule.
  EXPECT_TRUE(ReadCleanJson(R"({"a": {"b": 1}, "b": 2})", limits));
}

TEST(JsonReader, FindsARepeatedKeyAmongMany) {
  std::string text = "{";
  for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\": 0, ";
  // Both texts have 41 keys, so the second refusal can only come from the repeated "k7".
  EXPECT_TRUE(ReadCleanJson(text + "\"last\": 0}", JsonLimits{}));
  EXPECT_FALSE(ReadCleanJson(text + "\"k7\": 0}", JsonLimits{}));
}

TEST(JsonReader, RefusesATextThatGoesOnAfterANulByte) {
  // The library stopped at the NUL and took the value before it, so a file's tail went unread.
  JsonProblem problem;
  EXPECT_FALSE(ParseJson(std::string("{\"objects\": []}\n\0 ]] garbage", 28), JsonLimits{}, problem));
  EXPECT_EQ(problem.message, "a NUL byte at line 2, column 1: nothing may follow the JSON value");
}

TEST(JsonReader, LeavesRareValidTextsToTheCarefulPath) {
  // A byte order mark and a number that rounds to zero still parse, the slow way.
  for (std::string text : {std::string("\xEF\xBB\xBF[1]"), std::string("1e-400")}) {
    EXPECT_FALSE(ReadCleanJson(text, JsonLimits{}));
    JsonProblem problem;
    std::optional<Json> parsed = ParseJson(text, JsonLimits{}, problem);
    ASSERT_TRUE(parsed) << problem.message;
    EXPECT_EQ(*parsed, *ParseJsonCarefully(text, JsonLimits{}, problem));
  }
}

}  // namespace
}  // namespace Waystrike::Testing
