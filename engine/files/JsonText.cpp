// Parsing JSON text within limits, in time linear in the text's size, with errors that say
// where reading stopped.
#include "engine/files/JsonText.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "engine/files/JsonReader.hpp"

namespace Waystrike::Engine {

namespace {

std::string WithoutExceptionTag(std::string_view what) {
  std::size_t end = what.starts_with("[json.exception") ? what.find("] ") : std::string_view::npos;
  return std::string(end == std::string_view::npos ? what : what.substr(end + 2));
}

/// A first, linear pass over the text that enforces the limits as values appear and keeps the
/// JSON pointer of the value being read, so that a limit error can say where it struck. It
/// builds nothing: nlohmann's parser callbacks rescan containers and turn hostile files quadratic.
class LimitScanner : public nlohmann::json_sax<Json> {
 public:
  LimitScanner(std::string_view text, const JsonLimits& limits) : text_(text), limits_(limits) {}

  bool null() override { return EnterValue(); }
  bool boolean(bool) override { return EnterValue(); }
  bool number_integer(number_integer_t) override { return EnterValue(); }
  bool number_unsigned(number_unsigned_t) override { return EnterValue(); }
  bool number_float(number_float_t, const string_t&) override { return EnterValue(); }
  bool string(string_t& text) override { return EnterValue() && CheckLength(text); }
  bool binary(binary_t&) override { return EnterValue(); }
  bool start_object(std::size_t) override { return Open(false); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& name) override {
    Frame& frame = frames_.back();
    frame.key = name;
    if (!CheckLength(name)) return false;
    if (frame.keys.size() >= limits_.maxKeysPerObject) {
      return Fail(fmt::format("an object with more than {} keys", limits_.maxKeysPerObject));
    }
    if (!frame.keys.insert(name).second) return Fail(fmt::format("the key \"{}\" appears twice in one object", name));
    return true;
  }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) override {
    // The parser's position is just past the token it stopped at.
    const std::size_t start = position >= token.size() ? position - token.size() : 0;
    if (error.id == kNumberOverflow) {
      EnterValue();  // the number is the value the pointer names
      return Fail(fmt::format("the number {} is too large ({})", token, LineAndColumn(start)));
    }
    if (error.id / 100 == kParseErrors) return Fail(WithoutExceptionTag(error.what()), "");  // says where itself
    return Fail(fmt::format("{} ({})", WithoutExceptionTag(error.what()), LineAndColumn(start)), "");
  }

  /// What stopped the reading: a limit, a syntax error or a number out of range.
  const std::optional<JsonProblem>& Problem() const { return problem_; }
  /// "line L, column C" of the byte at `offset` (from 0).
  std::string LineAndColumn(std::size_t offset) const {
    std::string_view before = text_.substr(0, std::min(offset, text_.size()));
    std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    std::size_t lineStart = before.rfind('\n');
    std::size_t column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return fmt::format("line {}, column {}", line, column);
  }

 private:
  struct Frame {
    bool array;
    std::size_t next;
    std::string key;
    std::set<std::string, std::less<>> keys;
  };

  bool EnterValue() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().next;
    return true;
  }
  bool Open(bool array) {
    EnterValue();
    if (static_cast<int>(frames_.size()) >= limits_.maxDepth) {
      return Fail(fmt::format("nested deeper than {} levels", limits_.maxDepth));
    }
    frames_.push_back({array, 0, {}, {}});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return true;
  }
  bool CheckLength(const std::string& text) {
    if (text.size() <= limits_.maxStringLength) return true;
    return Fail(fmt::format("a text of {} bytes is longer than the limit of {} bytes", text.size(),
                            limits_.maxStringLength));
  }
  bool Fail(std::string message) { return Fail(std::move(message), Pointer()); }
  bool Fail(std::string message, std::string pointer) {
    problem_ = JsonProblem{std::move(pointer), std::move(message)};
    return false;
  }
  std::string Pointer() const {
    std::string pointer;
    for (const Frame& frame : frames_) {
      pointer += '/';
      pointer += frame.array ? std::to_string(frame.next - 1) : JsonPointerKey(frame.key);
    }
    return pointer;
  }

  static constexpr int kNumberOverflow = 406;  // the library's exception ids
  static constexpr int kParseErrors = 1;      // 101 to 199

  std::string_view text_;
  const JsonLimits& limits_;
  std::vector<Frame> frames_;
  std::optional<JsonProblem> problem_;
};

}  // namespace

std::string JsonPointerKey(std::string_view key) {
  std::string escaped;
  for (char c : key) {
    if (c == '~')
      escaped += "~0";
    else if (c == '/')
      escaped += "~1";
    else
      escaped += c;
  }
  return escaped;
}

std::string JsonPointerKeyOf(std::string_view segment) {
  std::string key;
  for (std::size_t i = 0; i < segment.size(); ++i) {
    if (segment[i] == '~' && i + 1 < segment.size() && (segment[i + 1] == '0' || segment[i + 1] == '1')) {
      key += segment[++i] == '0' ? '~' : '/';
    } else {
      key += segment[i];
    }
  }
  return key;
}

std::optional<Json> ParseJson(std::string_view text, const JsonLimits& limits, JsonProblem& problem) {
  if (std::optional<Json> clean = ReadCleanJson(text, limits)) return clean;
  return ParseJsonCarefully(text, limits, problem);
}

std::optional<Json> ParseJsonCarefully(std::string_view text, const JsonLimits& limits, JsonProblem& problem) {
  LimitScanner scanner(text, limits);
  Json::sax_parse(text, &scanner);
  if (scanner.Problem()) {
    problem = *scanner.Problem();
    return std::nullopt;
  }
  // The library takes a NUL byte for the end of the text: what follows one would go unread.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    problem = {"", fmt::format("a NUL byte at {}: nothing may follow the JSON value", scanner.LineAndColumn(nul))};
    return std::nullopt;
  }
  try {
    return Json::parse(text);
  } catch (const Json::exception& error) {  // the scan above should have caught it already
    problem = {"", WithoutExceptionTag(error.what())};
    return std::nullopt;
  }
}

std::string_view DescribeJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a text";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "an unreadable value";
  }
}

}  // namespace Waystrike::Engine
