// A small scanner of JSON text: it steps over values without building them, to find where a
// pointer's value starts. The file is read again when a report is printed and may have changed
// since the load, so every step makes progress or stops: odd text gives an odd place, never a
// hang or a read past the end. A step that is not found stops at the value that holds it.
#include "engine/io/SourcePlace.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/files/FileBytes.hpp"
#include "engine/files/JsonText.hpp"

namespace Waystrike::Engine {

namespace {

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  /// The offset of the value the steps name, from the value at the current position; of the
  /// deepest value on the way when a step is not there. A loop, not a recursion: a long pointer
  /// costs no stack.
  std::size_t Find(const std::vector<std::string>& steps) {
    SkipSpace();
    std::size_t value = at_;
    for (const std::string& step : steps) {
      const bool entered = at_ < text_.size() && (text_[at_] == '{'   ? EnterMember(step)
                                                  : text_[at_] == '[' ? EnterEntry(step)
                                                                      : false);
      if (!entered) return value;
      SkipSpace();
      value = at_;
    }
    found_ = true;
    return value;
  }

  /// Whether the last Find reached the value itself.
  bool Found() const { return found_; }

  /// A string's text with its simple escapes read, for keys compared with pointer steps.
  std::string ReadString() {
    std::string read;
    for (++at_; at_ < text_.size() && text_[at_] != '"'; ++at_) {
      if (text_[at_] == '\\' && at_ + 1 < text_.size()) ++at_;
      read += text_[at_];
    }
    ++at_;
    return read;
  }

  std::size_t At() const { return at_; }

 private:
  /// Moves into the object at the current position to the value of `key`; false when it has none.
  bool EnterMember(const std::string& key) {
    ++at_;
    for (SkipSpace(); at_ < text_.size() && text_[at_] != '}'; SkipSpace()) {
      const std::string name = ReadString();
      SkipSpace();
      if (at_ < text_.size() && text_[at_] == ':') ++at_;
      if (name == key) return true;
      if (!SkipEntry()) return false;
    }
    return false;
  }

  /// Moves into the list at the current position to its entry `index`; false when it has none.
  bool EnterEntry(const std::string& index) {
    std::size_t wanted = 0;
    if (std::from_chars(index.data(), index.data() + index.size(), wanted).ec != std::errc()) return false;
    ++at_;
    for (std::size_t i = 0;; ++i) {
      SkipSpace();
      if (at_ >= text_.size() || text_[at_] == ']') return false;
      if (i == wanted) return true;
      if (!SkipEntry()) return false;
    }
  }

  /// Steps over one value and its comma; false when that moved nothing (a stray '}' in a list,
  /// say), where the scan must stop rather than go round for ever.
  bool SkipEntry() {
    const std::size_t before = at_;
    SkipValue();
    SkipSpace();
    if (at_ < text_.size() && text_[at_] == ',') ++at_;
    return at_ != before;
  }

  void SkipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t')) {
      ++at_;
    }
  }

  void SkipValue() {
    SkipSpace();
    if (at_ >= text_.size()) return;
    if (text_[at_] == '"') {
      ReadString();
      return;
    }
    if (text_[at_] != '{' && text_[at_] != '[') {
      while (at_ < text_.size() && std::string_view(",}] \n\r\t").find(text_[at_]) == std::string_view::npos) ++at_;
      return;
    }
    for (int depth = 0; at_ < text_.size();) {
      const char c = text_[at_];
      if (c == '"') {
        ReadString();
        continue;
      }
      ++at_;
      if (c == '{' || c == '[') ++depth;
      if ((c == '}' || c == ']') && --depth == 0) return;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  bool found_ = false;
};

std::vector<std::string> Steps(std::string_view pointer) {
  std::vector<std::string> steps;
  for (std::size_t at = 0; at < pointer.size();) {
    const std::size_t end = std::min(pointer.find('/', at + 1), pointer.size());
    steps.push_back(JsonPointerKeyOf(pointer.substr(at + 1, end - at - 1)));
    at = end;
  }
  return steps;
}

TextPlace PlaceAt(std::string_view text, std::size_t offset) {
  TextPlace place;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++place.line;
      place.column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++place.column;
    }
  }
  return place;
}

}  // namespace

TextPlace PlaceOf(std::string_view text, std::string_view pointer) {
  return PlaceAt(text, Scanner(text).Find(Steps(pointer)));
}

std::string ObjectPointer(std::string_view pointer) {
  std::string_view rest = pointer;
  std::size_t end = 0;
  for (std::string_view list : {"/objects/", "/children/"}) {
    for (std::size_t at = rest.find(list); at != std::string_view::npos; at = rest.find(list, at + 1)) {
      std::size_t digits = at + list.size();
      while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
      if (digits > at + list.size()) end = std::max(end, digits);
    }
  }
  return std::string(pointer.substr(0, end));
}

std::optional<std::string> TextAt(std::string_view text, std::string_view pointer) {
  Scanner scanner(text);
  const std::size_t at = scanner.Find(Steps(pointer));
  if (!scanner.Found() || at >= text.size() || text[at] != '"') return std::nullopt;
  // The literal alone, read by the JSON reader so that every escape comes out as the loader saw it.
  Scanner literal(text.substr(at));
  literal.ReadString();
  JsonProblem problem;
  const std::optional<Json> value = ParseJson(text.substr(at, literal.At()), JsonLimits{}, problem);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

const std::string* SourcePlaces::Read(const std::string& file) {
  auto [known, fresh] = files_.try_emplace(file);
  if (fresh) {
    // Within the loader's limit: a larger file was refused before any place is asked for.
    std::string error;
    known->second = ReadFileBytes(file, FileLimits::kDocumentBytes, error).value_or("");
  }
  return known->second.empty() ? nullptr : &known->second;
}

std::string SourcePlaces::Label(const std::string& file, const std::string& pointer) {
  const std::string* text = Read(file);
  if (text == nullptr) return fmt::format("{} at {}", file, pointer);
  const TextPlace place = PlaceOf(*text, pointer);
  std::string label = fmt::format("{}:{}:{} at {}", file, place.line, place.column, pointer);
  const std::string object = ObjectPointer(pointer);
  const std::optional<std::string> id = TextAt(*text, object + "/id");
  const std::optional<std::string> name = TextAt(*text, object + "/name");
  if (!id && !name) return label;
  return label + fmt::format(" (object {}{}{})", id ? "\"" + *id + "\"" : "", id && name ? ", " : "",
                             name ? "named \"" + *name + "\"" : "");
}

}  // namespace Waystrike::Engine
