// The pieces of UTF-8 that JSON readers share: hex digits of escapes, a code point written as
// UTF-8, and the check of a sequence as the JSON library checks it (no overlong forms, no
// surrogates, nothing past U+10FFFF).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Waystrike::Engine {

/// The value of one hex digit, or -1.
int HexDigit(char c);

/// Appends the code point (at most U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, std::uint32_t code);

/// The length of the well-formed UTF-8 sequence at `p` (lead byte 0x80 or above), or 0.
std::size_t Utf8Length(const unsigned char* p, const unsigned char* end);

}  // namespace Waystrike::Engine
