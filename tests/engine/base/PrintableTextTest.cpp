// Text from files shown in messages: controls, reordering characters and bytes that are not
// UTF-8 become escapes, and everything else is shown as it is.
#include "engine/base/PrintableText.hpp"

#include <gtest/gtest.h>

namespace Waystrike::Engine {
namespace {

TEST(PrintableText, EscapesWhatCouldDriveATerminalOrReorderAMessage) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"plain name 42", "plain name 42"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xaf", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xaf"},  // é € 🎯
      {"red\x1b[31m bell\x07", "red\\x1b[31m bell\\x07"},
      {std::string_view("nul\0end", 7), "nul\\x00end"},
      {"tab\tline\nbreak\x7f", "tab\\x09line\\x0abreak\\x7f"},
      {"\xc2\x9b" "2J", "\\u009b2J"},                                 // the one-byte CSI, as UTF-8
      {"abc\xe2\x80\xae" "fdp.exe", "abc\\u202efdp.exe"},            // right-to-left override
      {"\xe2\x81\xa6x\xe2\x81\xa9 \xe2\x80\x8f \xd8\x9c", "\\u2066x\\u2069 \\u200f \\u061c"},
      {"\xe2\x80\xa8", "\\u2028"},
      {"\x9b\xff", "\\x9b\\xff"},                                     // not UTF-8
      {"\xc0\xaf \xed\xa0\x80 \xe2\x82", "\\xc0\\xaf \\xed\\xa0\\x80 \\xe2\\x82"},  // overlong, surrogate, cut short
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(PrintableText(text), shown) << shown;
  EXPECT_EQ(PrintableText("one\x1b\ntwo\n", Newlines::Keep), "one\\x1b\ntwo\n");
  EXPECT_EQ(PrintableText(PrintableText("\x1b")), "\\x1b") << "escaping twice changes nothing more";
}

}  // namespace
}  // namespace Waystrike::Engine
