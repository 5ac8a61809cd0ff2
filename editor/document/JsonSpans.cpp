// The span reader: a strict JSON reader (RFC 8259, UTF-8) that keeps each value's bytes. Its
// nesting is bounded by the limits, so its recursion is too.
#include "editor/document/JsonSpans.hpp"

#include <fmt/format.h>

#include <cstdint>

#include "engine/files/JsonText.hpp"
#include "engine/files/Utf8Text.hpp"
#include "engine/math/NumberText.hpp"

namespace Waystrike::Editor {

namespace {

// Reads JSON text into a tree whose values know the bytes they span, and finds values in it by
// JSON pointer. JsonSpans::Read runs one SpanReader over the text: ReadValue chooses a reader by
// the first byte, and arrays and objects call it again for their contents. The readers share the
// cursor at_. The first Fail stores the problem and its false is passed straight up, so at_ still
// tells where reading stopped. The pointer functions at the end split and build the pointers that
// JsonSpans::Find follows.
class SpanReader {
 public:
  SpanReader(std::string_view text, const Engine::JsonLimits& limits) : text_(text), limits_(limits) {}

  bool ReadDocument(JsonSpan& root, std::string& error) {
    // The mark is stepped over and not cut off, so offsets still count from the start of the
    // caller's text.
    if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;  // a byte order mark, as the loader allows
    SkipSpace();
    bool ok = ReadValue(root, 0);
    if (ok) {
      SkipSpace();
      if (at_ != text_.size()) ok = Fail("more text after the JSON value");
    }
    if (!ok) error = fmt::format("at byte {}: {}", at_, problem_);
    return ok;
  }

 private:
  bool Fail(std::string problem) {
    problem_ = std::move(problem);
    return false;
  }
  bool AtEnd() const { return at_ >= text_.size(); }
  // The end of the text reads as '\0', which no JSON token starts with, so callers can compare
  // without testing for the end first.
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  void SkipSpace() {
    while (!AtEnd() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) ++at_;
  }

  bool ReadValue(JsonSpan& value, int depth) {
    // Spans are half-open. In {"a": 5} the root spans 0 to 8, the key begins at 1 and the number
    // spans 6 to 7.
    value.begin = at_;
    bool ok = false;
    switch (Peek()) {
      case '{': ok = ReadObject(value, depth + 1); break;
      case '[': ok = ReadArray(value, depth + 1); break;
      case '"': value.kind = JsonKind::String; ok = ReadString(value.text); break;
      case 't': ok = ReadLiteral(value, "true", JsonKind::Bool); break;
      case 'f': ok = ReadLiteral(value, "false", JsonKind::Bool); break;
      case 'n': ok = ReadLiteral(value, "null", JsonKind::Null); break;
      // Whatever starts no other value lands here, the end of the text included, and ReadNumber
      // reports it.
      default: ok = ReadNumber(value); break;
    }
    value.end = at_;
    return ok;
  }

  bool ReadLiteral(JsonSpan& value, std::string_view word, JsonKind kind) {
    // substr stops at the end of the text, so a cut-off "tru" merely compares unequal.
    if (text_.substr(at_, word.size()) != word) return Fail("expected a JSON value");
    value.kind = kind;
    value.text = word;
    at_ += word.size();
    return true;
  }

  bool Digits() {
    const std::size_t from = at_;
    while (!AtEnd() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    return at_ > from;
  }

  bool ReadNumber(JsonSpan& value) {
    const std::size_t from = at_;
    if (Peek() == '-') ++at_;
    // A leading zero stands alone: of "01" only the "0" is taken, and the caller then fails on the
    // "1".
    if (Peek() == '0') {
      ++at_;
    } else if (!Digits()) {
      return Fail("expected a JSON value");
    }
    if (Peek() == '.') {
      ++at_;
      if (!Digits()) return Fail("expected a digit after the decimal point");
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++at_;
      if (Peek() == '+' || Peek() == '-') ++at_;
      if (!Digits()) return Fail("expected a digit in the exponent");
    }
    value.kind = JsonKind::Number;
    value.text = text_.substr(from, at_ - from);
    return true;
  }

  bool ReadHex(std::uint32_t& code) {
    // Checked once for all four digits, as the loop below reads without looking for the end.
    if (at_ + 4 > text_.size()) return Fail("expected four hex digits after \\u");
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = Engine::HexDigit(text_[at_++]);
      if (digit < 0) return Fail("expected four hex digits after \\u");
      code = code * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
  }

  bool ReadEscape(std::string& out) {
    // At the end of the text this yields '\0' without moving, which falls to the default and is
    // refused.
    const char c = AtEnd() ? '\0' : text_[at_++];
    switch (c) {
      case '"': case '\\': case '/': out += c; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      default: return Fail("expected an escape: \\\" \\\\ \\/ \\b \\f \\n \\r \\t or \\uXXXX");
    }
    std::uint32_t code = 0;
    if (!ReadHex(code)) return false;
    // A low half may only follow a high one, and the branch below consumes that pair together.
    if (code >= 0xDC00 && code <= 0xDFFF) return Fail("a lone low surrogate in \\u escapes");
    if (code >= 0xD800 && code <= 0xDBFF) {
      std::uint32_t low = 0;
      if (text_.substr(at_, 2) != "\\u") return Fail("a high surrogate without its low half");
      at_ += 2;
      if (!ReadHex(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return Fail("a high surrogate without its low half");
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    Engine::AppendUtf8(out, code);
    return true;
  }

  /// One UTF-8 character of 2 to 4 bytes, checked as the library checks it.
  bool ReadUtf8(std::string& out) {
    const auto* at = reinterpret_cast<const unsigned char*>(text_.data()) + at_;
    const std::size_t length = Engine::Utf8Length(at, reinterpret_cast<const unsigned char*>(text_.data()) + text_.size());
    // A length of zero marks a malformed sequence; moving on by it would leave the loop in
    // ReadString standing still.
    if (length == 0) return Fail("invalid UTF-8 in a string");
    out.append(text_.substr(at_, length));
    at_ += length;
    return true;
  }

  bool ReadString(std::string& out) {
    // Callers must have seen the quote already, as it is skipped unchecked. The text is appended
    // to `out`, which therefore has to start empty.
    ++at_;  // the opening quote
    while (true) {
      if (AtEnd()) return Fail("a string without its closing quote");
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') break;
      if (c < 0x20) return Fail("a control character in a string: write it as an escape");
      if (c == '\\') {
        ++at_;
        if (!ReadEscape(out)) return false;
      } else if (c >= 0x80) {
        if (!ReadUtf8(out)) return false;
      } else {
        out += static_cast<char>(c);
        ++at_;
      }
      if (out.size() > limits_.maxStringLength) return Fail("a string longer than the limit");
    }
    ++at_;
    return true;
  }

  bool Nest(int depth) {
    // Depth counts containers only: in [[1]] the inner array is at depth 2, and the number adds
    // none. Checking before the contents are read is what bounds the recursion.
    if (depth > limits_.maxDepth) return Fail(fmt::format("nested deeper than {} levels", limits_.maxDepth));
    ++at_;
    SkipSpace();
    return true;
  }

  /// After an element: true with `more` for a comma, true without for the closing bracket.
  bool Separator(char close, bool& more) {
    SkipSpace();
    if (Peek() == ',') {
      ++at_;
      SkipSpace();
      more = true;
      return true;
    }
    if (Peek() == close) {
      ++at_;
      more = false;
      return true;
    }
    return Fail(fmt::format("expected ',' or '{}'", close));
  }

  bool ReadArray(JsonSpan& value, int depth) {
    value.kind = JsonKind::Array;
    if (!Nest(depth)) return false;
    // The empty array is settled before the loop, because the loop demands a value on each pass.
    // That also makes "[1,]" fail after its comma.
    if (Peek() == ']') return ++at_, true;
    for (bool more = true; more;) {
      // The reference holds while the element is read, since nested values grow the element's own
      // vectors and not this one.
      JsonSpan& element = value.elements.emplace_back();
      if (!ReadValue(element, depth) || !Separator(']', more)) return false;
    }
    return true;
  }

  bool ReadObject(JsonSpan& value, int depth) {
    value.kind = JsonKind::Object;
    if (!Nest(depth)) return false;
    if (Peek() == '}') return ++at_, true;
    for (bool more = true; more;) {
      // Tested before the member is added, so an object may hold exactly the limit and fails at
      // the next key. Repeated keys count each time.
      if (value.members.size() == limits_.maxKeysPerObject) return Fail("an object with more keys than the limit");
      JsonMember& member = value.members.emplace_back();
      member.keyBegin = at_;
      if (Peek() != '"') return Fail("expected a key in quotes");
      if (!ReadString(member.key)) return false;
      SkipSpace();
      if (Peek() != ':') return Fail("expected ':' after the key");
      ++at_;
      SkipSpace();
      if (!ReadValue(member.value, depth) || !Separator('}', more)) return false;
    }
    return true;
  }

  std::string_view text_;
  const Engine::JsonLimits& limits_;
  std::size_t at_ = 0;
  std::string problem_;
};

/// The segment's array index: digits only, no leading zero.
std::optional<std::size_t> IndexOf(std::string_view segment) {
  // "0" is an index but "01" is not, so an element has just one spelling. Nine digits stay below
  // 2^32, which keeps the sum from overflowing.
  if (segment.empty() || segment.size() > 9 || (segment.size() > 1 && segment[0] == '0')) return std::nullopt;
  std::size_t index = 0;
  for (char c : segment) {
    if (c < '0' || c > '9') return std::nullopt;
    index = index * 10 + static_cast<std::size_t>(c - '0');
  }
  return index;
}

}  // namespace

// Keys are compared in their decoded form, in file order, so of repeated keys the first is found.
const JsonSpan* JsonSpan::Find(std::string_view key) const {
  for (const JsonMember& member : members) {
    if (member.key == key) return &member.value;
  }
  return nullptr;
}

std::optional<double> JsonSpan::Number() const {
  if (kind != JsonKind::Number) return std::nullopt;
  return Engine::NumberText::ReadDouble(text);
}

const std::string& JsonSpan::Text() const {
  // A reference is returned, so the empty text needs a lifetime of its own. The kind is tested
  // because `text` also holds the source of numbers and literals.
  static const std::string none;
  return kind == JsonKind::String ? text : none;
}

std::optional<JsonSpans> JsonSpans::Read(std::string_view text, std::string& error, const Engine::JsonLimits& limits) {
  JsonSpans spans;
  // `error` is written only when reading fails; on success it keeps what the caller had in it.
  if (!SpanReader(text, limits).ReadDocument(spans.root_, error)) return std::nullopt;
  return spans;
}

const JsonSpan* JsonSpans::Find(std::string_view pointer) const {
  // The empty pointer names the root, and any other has to begin with a slash.
  if (!pointer.empty() && pointer[0] != '/') return nullptr;
  const JsonSpan* at = &root_;
  while (at != nullptr && !pointer.empty()) {
    pointer.remove_prefix(1);
    const std::size_t slash = pointer.find('/');
    const std::string_view segment = pointer.substr(0, slash);
    // The rest keeps its slash, so each pass can drop one character, and a final "/" still counts
    // as a segment with an empty key.
    pointer = slash == std::string_view::npos ? std::string_view() : pointer.substr(slash);
    if (at->IsObject()) {
      // Unescaped only after the split, since a key may itself contain a slash, written "~1".
      // Inside an object a segment such as "1" is a key, not an index.
      at = at->Find(Engine::JsonPointerKeyOf(segment));
    } else if (std::optional<std::size_t> index = IndexOf(segment); at->IsArray() && index && *index < at->elements.size()) {
      at = &at->elements[*index];
    } else {
      at = nullptr;
    }
  }
  return at;
}

// "/objects/3" gives "/objects", and "/objects" gives "", the root. The root is its own parent
// here. The result stays escaped, ready for Find.
std::string ParentPointer(std::string_view pointer) {
  const std::size_t slash = pointer.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(pointer.substr(0, slash));
}

std::string LastSegment(std::string_view pointer) {
  const std::size_t slash = pointer.rfind('/');
  // Comes back as the plain key, unescaped, unlike the result of ParentPointer.
  return Engine::JsonPointerKeyOf(slash == std::string_view::npos ? pointer : pointer.substr(slash + 1));
}

std::string ChildPointer(std::string_view pointer, std::string_view key) {
  // Takes the plain key and escapes it, so a key that is already escaped must not be passed.
  return std::string(pointer) + '/' + Engine::JsonPointerKey(key);
}

std::string ChildPointer(std::string_view pointer, std::size_t index) {
  return std::string(pointer) + '/' + std::to_string(index);
}

}  // namespace Waystrike::Editor
