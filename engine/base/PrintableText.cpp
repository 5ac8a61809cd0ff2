// A UTF-8 decoder that only needs to tell the characters to escape from the rest.
#include "engine/base/PrintableText.hpp"

#include <fmt/format.h>

#include <cstdint>

namespace Waystrike::Engine {
namespace {

bool Reorders(std::uint32_t code) {
  return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

bool ToEscape(std::uint32_t code) {
  return code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F) || code == 0x2028 || code == 0x2029 ||
         Reorders(code);
}

/// The length of the well-formed UTF-8 sequence at the start of `text` and its code point; 0
/// for a byte that does not start one (overlong forms and surrogates included).
std::size_t Decode(std::string_view text, std::uint32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || text.size() < length) return 0;
  code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string PrintableText(std::string_view text, Newlines newlines) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    std::uint32_t code = 0;
    const std::size_t length = Decode(text, code);
    if (length == 0) {
      shown += fmt::format("\\x{:02x}", static_cast<unsigned char>(text[0]));
      text.remove_prefix(1);
      continue;
    }
    if (!ToEscape(code) || (code == '\n' && newlines == Newlines::Keep)) shown.append(text.substr(0, length));
    else if (code < 0x80) shown += fmt::format("\\x{:02x}", code);
    else shown += fmt::format("\\u{:04x}", code);
    text.remove_prefix(length);
  }
  return shown;
}

}  // namespace Waystrike::Engine
