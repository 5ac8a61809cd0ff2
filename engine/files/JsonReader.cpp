// One pass over a clean JSON text. Elements and members wait on shared stacks until their
// container closes, so that each container is allocated once at its final size.
#include "engine/files/JsonReader.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/files/Utf8Text.hpp"
#include "engine/math/NumberText.hpp"

namespace Waystrike::Engine {

namespace {

/// The library's floating-point from_chars where it has one (the quick way), else the engine's.
std::optional<double> ReadDouble(const char* start, const char* end) {
#if defined(__cpp_lib_to_chars)
  // Number has already checked the grammar, so only ec matters here. Overflow and underflow both
  // set it: 1e999 and 1e-999 each come back as nullopt.
  double value = 0;
  if (std::from_chars(start, end, value).ec != std::errc()) return std::nullopt;
  return value;
#else
  return NumberText::ReadDouble(std::string_view(start, static_cast<std::size_t>(end - start)));
#endif
}

// Sixteen keys cost at most 120 comparisons and no allocation; beyond that RepeatsKey sorts.
constexpr std::size_t kFewKeys = 16;  // objects up to this size look for repeated keys pair by pair

// A recursive descent over the text with one cursor, at_, that only moves forward. A false from
// any method ends the whole read: nothing is rewound and the stacks are left as they stand, so a
// reader serves one document.
class CleanReader {
 public:
  CleanReader(std::string_view text, const JsonLimits& limits)
      : at_(text.data()), end_(text.data() + text.size()), limits_(limits) {}

  bool Document(Json& out) {
    // A byte order mark is rare: the careful path knows what to make of it.
    if (at_ < end_ && static_cast<unsigned char>(*at_) == 0xEF) return false;
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    // Only white space may follow the value. "1 2" fails here, and so does a NUL byte after the
    // value.
    return at_ == end_;
  }

 private:
  void SkipSpace() {
    while (at_ < end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }

  // Expects the cursor on the value's first byte, with white space already skipped. `depth` is the
  // number of containers open around the value.
  bool Value(Json& out, int depth) {
    if (at_ == end_) return false;
    switch (*at_) {
      case '{':
        return Object(out, depth);
      case '[':
        return Array(out, depth);
      case '"': {
        std::string text;
        if (!String(text)) return false;
        out = std::move(text);
        return true;
      }
      case 't':
        // The comma drops the assigned Json and makes the result true; success must not depend on
        // the value just stored, least of all for false and null. "truex" passes here and fails in
        // the caller, which finds an x where a comma, a bracket or the end belongs.
        return Word("true") && (out = true, true);
      case 'f':
        return Word("false") && (out = false, true);
      case 'n':
        return Word("null") && (out = nullptr, true);
      default:
        return Number(out);
    }
  }

  bool Word(std::string_view word) {
    // The length is compared first, so that the view never reaches past end_.
    if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  /// The elements of an array or object after its opening bracket, each read by `readOne`, up
  /// to and past `close`; false on anything else.
  template <class ReadOne>
  bool Elements(char close, ReadOne readOne) {
    ++at_;
    SkipSpace();
    // An empty container is accepted only here. After a comma readOne has to find an element, so
    // "[1,]" fails when Number meets the bracket.
    if (at_ < end_ && *at_ == close) return ++at_, true;
    while (true) {
      if (!readOne()) return false;
      SkipSpace();
      if (at_ == end_) return false;
      if (*at_ == close) return ++at_, true;
      if (*at_ != ',') return false;
      ++at_;
      SkipSpace();
    }
  }

  bool Array(Json& out, int depth) {
    // The outermost container has depth 0, so with maxDepth 64 the 64th level passes and the 65th
    // fails, as in LimitScanner::Open. This also bounds the recursion.
    if (depth >= limits_.maxDepth) return false;
    // An index and not an iterator: arrays nested in this one push onto the same stack and may
    // make it reallocate.
    const std::size_t first = items_.size();
    const bool read = Elements(']', [&] {
      // The item stays off the stack until it is complete, so that this array's elements lie
      // together from `first` on. For [1,[2,3]] the inner array starts at 1, takes 2 and 3, cuts
      // the stack back to one entry, and is then pushed as the second element.
      Json item;
      if (!Value(item, depth + 1)) return false;
      items_.push_back(std::move(item));
      return true;
    });
    if (!read) return false;
    const auto begin = items_.begin() + static_cast<std::ptrdiff_t>(first);
    out = Json::array_t(std::make_move_iterator(begin), std::make_move_iterator(items_.end()));
    // Drops the moved-from elements and leaves those of the enclosing arrays, which lie below
    // `first`.
    items_.erase(begin, items_.end());
    return true;
  }

  bool Object(Json& out, int depth) {
    if (depth >= limits_.maxDepth) return false;
    const std::size_t first = members_.size();
    const bool read = Elements('}', [&] {
      // Tested before the next key is read: an object with exactly maxKeysPerObject members
      // passes, one more gives up.
      if (members_.size() - first >= limits_.maxKeysPerObject) return false;
      if (at_ == end_ || *at_ != '"') return false;
      std::string key;
      if (!String(key)) return false;
      SkipSpace();
      if (at_ == end_ || *at_ != ':') return false;
      ++at_;
      SkipSpace();
      Json value;
      if (!Value(value, depth + 1)) return false;
      members_.emplace_back(std::move(key), std::move(value));
      return true;
    });
    if (!read) return false;
    const auto begin = members_.begin() + static_cast<std::ptrdiff_t>(first);
    // Has to come before the object is built, since emplace_back below does not look for an equal
    // key.
    if (RepeatsKey(begin, members_.end())) return false;
    Json::object_t object;
    // ordered_map is a vector of pairs: one reserve gives the final size, and emplace_back avoids
    // the linear key search of its emplace, which would make large objects quadratic.
    object.reserve(static_cast<std::size_t>(members_.end() - begin));
    for (auto member = begin; member != members_.end(); ++member) {
      object.emplace_back(std::move(member->first), std::move(member->second));
    }
    members_.erase(begin, members_.end());
    out = std::move(object);
    return true;
  }

  using Member = std::pair<std::string, Json>;

  static bool RepeatsKey(std::vector<Member>::const_iterator begin, std::vector<Member>::const_iterator end) {
    if (static_cast<std::size_t>(end - begin) <= kFewKeys) {
      for (auto one = begin; one != end; ++one) {
        for (auto other = begin; other != one; ++other) {
          if (one->first == other->first) return true;
        }
      }
      return false;
    }
    // Views into the members' own strings, which stay put during the check. Sorting brings equal
    // keys side by side.
    std::vector<std::string_view> keys;
    keys.reserve(static_cast<std::size_t>(end - begin));
    for (auto member = begin; member != end; ++member) keys.push_back(member->first);
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
  }

  // Expects the cursor on the opening quote and leaves it past the closing one. The first loop
  // runs over plain ASCII, which is copied in one go; the second takes over at the first escape or
  // non-ASCII byte.
  bool String(std::string& out) {
    ++at_;
    const char* start = at_;
    while (at_ < end_ && *at_ != '"' && *at_ != '\\' && static_cast<unsigned char>(*at_) >= 0x20 &&
           static_cast<unsigned char>(*at_) < 0x80) {
      ++at_;
    }
    out.assign(start, at_);
    while (at_ < end_ && *at_ != '"') {
      const auto byte = static_cast<unsigned char>(*at_);
      // JSON allows control characters in a text only as escapes.
      if (byte < 0x20) return false;
      if (byte == '\\') {
        if (!Escape(out)) return false;
      } else if (byte < 0x80) {
        out += *at_++;
      } else {
        const auto* p = reinterpret_cast<const unsigned char*>(at_);
        const std::size_t length = Utf8Length(p, reinterpret_cast<const unsigned char*>(end_));
        if (length == 0) return false;
        out.append(at_, length);
        at_ += length;
      }
    }
    if (at_ == end_) return false;
    ++at_;
    return out.size() <= limits_.maxStringLength;
  }

  bool Escape(std::string& out) {
    if (end_ - at_ < 2) return false;
    const char kind = at_[1];
    at_ += 2;
    switch (kind) {
      case '"':
      case '\\':
      case '/':
        out += kind;
        return true;
      case 'b':
        out += '\b';
        return true;
      case 'f':
        out += '\f';
        return true;
      case 'n':
        out += '\n';
        return true;
      case 'r':
        out += '\r';
        return true;
      case 't':
        out += '\t';
        return true;
      case 'u':
        break;
      default:
        return false;
    }
    std::uint32_t code = 0;
    // A low surrogate may only follow a high one, so one that comes first is refused.
    if (!Hex4(code) || (code >= 0xDC00 && code <= 0xDFFF)) return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
      std::uint32_t low = 0;
      if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
      at_ += 2;
      if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, code);
    return true;
  }

  // Adds its digits to what `code` already holds, so the caller must start it at 0. "00e9" runs
  // through 0, 0, 14 and ends at 233.
  bool Hex4(std::uint32_t& code) {
    if (end_ - at_ < 4) return false;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexDigit(*at_++);
      if (digit < 0) return false;
      code = code * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
  }

  /// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? as the careful path reads it: whole numbers
  /// as unsigned (or signed, with a minus) while they fit, the rest as doubles.
  bool Number(Json& out) {
    const char* start = at_;
    auto digits = [&] {
      const char* from = at_;
      while (at_ < end_ && *at_ >= '0' && *at_ <= '9') ++at_;
      return at_ > from;
    };
    const bool negative = at_ < end_ && *at_ == '-';
    if (negative) ++at_;
    if (at_ == end_) return false;
    // Nothing more is read after a leading zero: "01" yields 0, and the caller then stops at the
    // 1.
    if (*at_ == '0') {
      ++at_;
    } else if (!digits()) {
      return false;
    }
    bool whole = true;
    if (at_ < end_ && *at_ == '.') {
      ++at_;
      if (!digits()) return false;
      whole = false;
    }
    if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
      ++at_;
      if (at_ < end_ && (*at_ == '+' || *at_ == '-')) ++at_;
      if (!digits()) return false;
      whole = false;
    }
    // "-0" takes this branch and becomes the signed integer 0, while "-0.0" becomes a double.
    if (whole && negative) {
      std::int64_t value = 0;
      if (std::from_chars(start, at_, value).ec == std::errc()) return out = value, true;
    } else if (whole) {
      std::uint64_t value = 0;
      // A whole number that does not fit falls through to ReadDouble: 18446744073709551616, one
      // past the unsigned range, is kept as a double.
      if (std::from_chars(start, at_, value).ec == std::errc()) return out = value, true;
    }
    // Out of range either way (too large is an error, too small the careful path rounds): give up.
    const std::optional<double> value = ReadDouble(start, at_);
    if (!value) return false;
    out = *value;
    return true;
  }

  const char* at_;
  const char* end_;
  // Held by reference, so the limits must outlive the reader.
  const JsonLimits& limits_;
  std::vector<Json> items_;      // elements of the arrays being read, innermost last
  std::vector<Member> members_;  // members of the objects being read, innermost last
};

}  // namespace

// Every failure looks the same here; ParseJson then reads the text again from the start to find
// the reason.
std::optional<Json> ReadCleanJson(std::string_view text, const JsonLimits& limits) {
  CleanReader reader(text, limits);
  Json document;
  if (!reader.Document(document)) return std::nullopt;
  return document;
}

}  // namespace Waystrike::Engine
