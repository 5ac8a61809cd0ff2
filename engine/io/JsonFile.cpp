// Reading level files within the load limits: the parser callback keeps the JSON pointer of
// the value being read so that a limit error can say where it struck.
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

struct LimitExceeded {
  std::string pointer;
  std::string message;
};

/// Follows the parser through the document and enforces the limits as values appear.
class LimitWatch {
 public:
  explicit LimitWatch(const LoadLimits& limits) : limits_(limits) {}

  bool operator()(int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        EnterValue();
        if (static_cast<int>(frames_.size()) >= limits_.maxDepth) {
          throw LimitExceeded{Pointer(), fmt::format("nested deeper than {} levels", limits_.maxDepth)};
        }
        frames_.push_back({event == Json::parse_event_t::array_start, 0, {}, {}});
        break;
      case Json::parse_event_t::key: {
        Frame& frame = frames_.back();
        frame.key = parsed.get<std::string>();
        CheckLength(frame.key);
        if (!frame.keys.insert(frame.key).second) {
          throw LimitExceeded{Pointer(), fmt::format("the key \"{}\" appears twice in one object", frame.key)};
        }
        break;
      }
      case Json::parse_event_t::value:
        EnterValue();
        if (parsed.is_string()) CheckLength(parsed.get_ref<const std::string&>());
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        frames_.pop_back();
        break;
    }
    return true;
  }

 private:
  struct Frame {
    bool array;
    std::size_t next;
    std::string key;
    std::set<std::string, std::less<>> keys;
  };

  void EnterValue() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().next;
  }
  void CheckLength(const std::string& text) const {
    if (text.size() > limits_.maxStringLength) {
      throw LimitExceeded{Pointer(), fmt::format("a text of {} bytes is longer than the limit of {} bytes", text.size(),
                                                 limits_.maxStringLength)};
    }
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
  try {
    LimitWatch watch(limits);
    document.root = Json::parse(text, std::ref(watch));
    document.fingerprint = std::hash<std::string>()(text);
  } catch (const LimitExceeded& exceeded) {
    diagnostics.Add(document.display, exceeded.pointer, exceeded.message);
    return std::nullopt;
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
