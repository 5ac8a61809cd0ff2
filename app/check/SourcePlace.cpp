// A small scanner of JSON text: it steps over values without building them, to find where a
// pointer's value starts. The text is one the loader has read, so it is well-formed; a step
// that is not found stops at the value that holds it.
#include "app/check/SourcePlace.hpp"

#include <fmt/format.h>

#include "engine/files/FileBytes.hpp"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace Waystrike::App::Check {

namespace {

// The position only moves forward, so a scanner serves for one Find from the start of its text.
// Find hands objects to FindMember and arrays to FindEntry, and these call Find again for the next
// step.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  /// The offset of the value the steps name, from the value at the current position; of the
  /// deepest value on the way when a step is not there.
  std::size_t Find(const std::vector<std::string>& steps, std::size_t step) {
    SkipSpace();
    const std::size_t start = at_;
    // Set anew at every level, so the deepest value reached decides: it is true only when no step
    // is left.
    found_ = step == steps.size();
    if (found_ || at_ >= text_.size()) return start;
    if (text_[at_] == '{') return FindMember(steps, step, start);
    if (text_[at_] == '[') return FindEntry(steps, step, start);
    return start;
  }

  /// Whether the last Find reached the value itself.
  bool Found() const { return found_; }

  /// A string's text with its simple escapes read (keys are compared with pointer steps).
  std::string ReadString() {
    // Expects the position on the opening quote and leaves it just after the closing one. The
    // character after a backslash is taken as it stands, so an escaped quote doesn't end the
    // string.
    std::string read;
    for (++at_; at_ < text_.size() && text_[at_] != '"'; ++at_) {
      if (text_[at_] == '\\' && at_ + 1 < text_.size()) ++at_;
      read += text_[at_];
    }
    ++at_;
    return read;
  }

 private:
  std::size_t FindMember(const std::vector<std::string>& steps, std::size_t step, std::size_t start) {
    ++at_;
    for (SkipSpace(); at_ < text_.size() && text_[at_] != '}'; SkipSpace()) {
      const std::string key = ReadString();
      SkipSpace();
      ++at_;  // ':'
      // The position is now after the colon, where the member's value starts. The first member
      // with a matching key is followed, and the rest of the object isn't read.
      if (key == steps[step]) return Find(steps, step + 1);
      SkipValue();
      SkipSpace();
      if (at_ < text_.size() && text_[at_] == ',') ++at_;
    }
    return start;
  }

  std::size_t FindEntry(const std::vector<std::string>& steps, std::size_t step, std::size_t start) {
    std::size_t wanted = 0;
    const std::string& index = steps[step];
    // A step that doesn't start with a number can't index an array, so the search stops at the
    // array itself.
    if (std::from_chars(index.data(), index.data() + index.size(), wanted).ec != std::errc()) return start;
    ++at_;
    for (std::size_t i = 0;; ++i) {
      SkipSpace();
      if (at_ >= text_.size() || text_[at_] == ']') return start;
      if (i == wanted) return Find(steps, step + 1);
      SkipValue();
      SkipSpace();
      if (at_ < text_.size() && text_[at_] == ',') ++at_;
    }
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
    // A number, true, false or null has no closing mark, so it ends before the next comma,
    // bracket, brace or space.
    if (text_[at_] != '{' && text_[at_] != '[') {
      while (at_ < text_.size() && std::string_view(",}] \n\r\t").find(text_[at_]) == std::string_view::npos) ++at_;
      return;
    }
    // Counts open brackets of both sorts and stops after the one that brings the depth back to 0.
    // Strings are stepped over whole, so the brace inside {"a": "}"} isn't counted.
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

// Splits a JSON Pointer into its unescaped steps: "/objects/0/id" gives "objects", "0" and "id".
// The empty pointer has no steps and stands for the whole document.
std::vector<std::string> Steps(std::string_view pointer) {
  std::vector<std::string> steps;
  if (pointer.empty()) return steps;
  std::istringstream parts{std::string(pointer.substr(1))};
  for (std::string step; std::getline(parts, step, '/');) {
    // Reads "~1" as "/" and "~0" as "~" in one pass. Moving on past each replacement matters:
    // "~01" becomes "~1" and must not be read again as "/".
    for (std::size_t at = 0; (at = step.find('~', at)) != std::string::npos; ++at) {
      step.replace(at, 2, at + 1 < step.size() && step[at + 1] == '1' ? "/" : "~");
    }
    steps.push_back(step);
  }
  // getline gives no empty part after a final slash, yet "/a/" names the member with the empty key
  // inside "a", so that step is added here.
  if (pointer.ends_with('/')) steps.emplace_back();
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
  return PlaceAt(text, Scanner(text).Find(Steps(pointer), 0));
}

// Cuts the pointer after the last object index in it: "/objects/2/children/0/components/1" gives
// "/objects/2/children/0". Without any index the result is empty, the pointer of the whole
// document, which in a template file is the root object.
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
  const std::size_t at = scanner.Find(Steps(pointer), 0);
  // Without the Found check a missing "id" would give the offset of the object that lacks it. A
  // value that isn't a string gives nothing either.
  if (!scanner.Found() || at >= text.size() || text[at] != '"') return std::nullopt;
  return Scanner(text.substr(at)).ReadString();
}

const std::string* SourcePlaces::Read(const std::string& file) {
  // The entry is made before reading, so a file that can't be read stays as an empty text and
  // isn't tried again.
  auto [known, fresh] = files_.try_emplace(file);
  if (fresh) {
    // Only a file within the loader's size limit: larger ones were refused before any place is asked for.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (!error && size <= Engine::FileLimits::kDocumentBytes && in) {
      known->second.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  return known->second.empty() ? nullptr : &known->second;
}

std::string SourcePlaces::Label(const std::string& file, const std::string& pointer) {
  const std::string* text = Read(file);
  // Without the text there is no line or column to give, so the label falls back to the file and
  // the pointer.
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

}  // namespace Waystrike::App::Check
