// Reading level files within the load limits, in time linear in the file's size.
#include "engine/io/JsonFile.hpp"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

namespace Waystrike::Engine::LevelLoad {

namespace {

std::string EscapeKey(std::string_view key) {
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

/// A first, linear pass over the text that enforces the limits as values appear and keeps the
/// JSON pointer of the value being read, so that a limit error can say where it struck. It
/// builds nothing: nlohmann's parser callbacks rescan containers and turn hostile files quadratic.
class LimitScanner : public nlohmann::json_sax<Json> {
 public:
  explicit LimitScanner(const LoadLimits& limits) : limits_(limits) {}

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
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    syntaxError_ = error.what();
    return false;
  }

  /// The limit that was exceeded: pointer and message; or the syntax error (empty pointer).
  const std::optional<std::pair<std::string, std::string>>& Exceeded() const { return exceeded_; }
  const std::string& SyntaxError() const { return syntaxError_; }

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
  bool Fail(std::string message) {
    exceeded_.emplace(Pointer(), std::move(message));
    return false;
  }
  std::string Pointer() const {
    std::string pointer;
    for (const Frame& frame : frames_) {
      pointer += '/';
      pointer += frame.array ? std::to_string(frame.next - 1) : EscapeKey(frame.key);
    }
    return pointer;
  }

  const LoadLimits& limits_;
  std::vector<Frame> frames_;
  std::optional<std::pair<std::string, std::string>> exceeded_;
  std::string syntaxError_;
};

std::string WithoutExceptionTag(std::string_view what) {
  std::size_t end = what.starts_with("[json.exception") ? what.find("] ") : std::string_view::npos;
  return std::string(end == std::string_view::npos ? what : what.substr(end + 2));
}

}  // namespace

Where Where::operator/(std::string_view key) const { return {file, pointer + '/' + EscapeKey(key)}; }

Where Where::operator/(std::size_t index) const { return {file, pointer + '/' + std::to_string(index)}; }

std::optional<JsonDocument> ReadJsonFile(const std::filesystem::path& path, const LoadLimits& limits,
                                         Diagnostics& diagnostics) {
  JsonDocument document{path, path.string(), {}, 0};
  std::error_code code;
  std::uintmax_t size = std::filesystem::file_size(path, code);
  if (code) {
    diagnostics.Add(document.display, "", fmt::format("cannot be read: {}", code.message()));
    return std::nullopt;
  }
  if (size > limits.maxFileBytes) {
    diagnostics.Add(document.display, "",
                    fmt::format("is {} bytes, larger than the limit of {} bytes", size, limits.maxFileBytes));
    return std::nullopt;
  }
  std::ifstream stream(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  if (!stream.good() && !stream.eof()) {
    diagnostics.Add(document.display, "", "cannot be read");
    return std::nullopt;
  }
  LimitScanner scanner(limits);
  Json::sax_parse(text, &scanner);
  if (scanner.Exceeded()) {
    diagnostics.Add(document.display, scanner.Exceeded()->first, scanner.Exceeded()->second);
    return std::nullopt;
  }
  if (!scanner.SyntaxError().empty()) {
    diagnostics.Add(document.display, "", "is not valid JSON: " + WithoutExceptionTag(scanner.SyntaxError()));
    return std::nullopt;
  }
  try {
    document.root = Json::parse(text);
    document.fingerprint = std::hash<std::string>()(text);
  } catch (const Json::exception& error) {
    diagnostics.Add(document.display, "", "is not valid JSON: " + WithoutExceptionTag(error.what()));
    return std::nullopt;
  }
  return document;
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

}  // namespace Waystrike::Engine::LevelLoad
