// Text from a file (a name, a key, a value) made safe to show in a message: control characters,
// the characters that reorder text (bidirectional marks, embeddings, overrides and isolates) and
// bytes that are not UTF-8 appear as escapes ("\x1b", "\u202e"), so that a file can neither drive
// the terminal nor make a message read differently from what it says. Every message that quotes
// a file's text goes through here.
#pragma once

#include <string>
#include <string_view>

namespace Waystrike::Engine {

enum class Newlines { Escape, Keep };

/// `text` with every control, reordering and invalid byte escaped; line breaks too unless kept
/// (for output of several lines, each already made of escaped parts).
std::string PrintableText(std::string_view text, Newlines newlines = Newlines::Escape);

}  // namespace Waystrike::Engine
