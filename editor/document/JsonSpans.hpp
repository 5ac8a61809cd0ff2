// A JSON text as a tree of values that each know their bytes in the text, so that an edit can
// replace one value and leave every other byte as it was. The view reads values through
// LevelDocument::Tree() (what a field says in the file, where an object's children are).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/JsonLimits.hpp"

namespace Waystrike::Editor {

enum class JsonKind { Null, Bool, Number, String, Array, Object };

struct JsonMember;

/// One value: its kind, its bytes [begin, end) in the text, and what it holds.
struct JsonSpan {
  JsonKind kind = JsonKind::Null;
  std::size_t begin = 0;
  std::size_t end = 0;
  /// A string's decoded text, a number's or a literal's own text.
  std::string text;
  std::vector<JsonSpan> elements;  ///< an array's, in order
  std::vector<JsonMember> members;  ///< an object's, in the file's order

  bool IsObject() const { return kind == JsonKind::Object; }
  bool IsArray() const { return kind == JsonKind::Array; }
  bool IsString() const { return kind == JsonKind::String; }
  /// The member's value, or null.
  const JsonSpan* Find(std::string_view key) const;
  /// A number's value (nothing for another kind).
  std::optional<double> Number() const;
  /// A string's text, or "" for another kind.
  const std::string& Text() const;
};

struct JsonMember {
  std::string key;
  std::size_t keyBegin = 0;  ///< the opening quote of the key
  JsonSpan value;
};

/// The span tree of a whole text. The text must be one JSON value within the limits (the level
/// files' limits by default), with nothing but white space around it.
class JsonSpans {
 public:
  /// The tree, or nothing with `error` naming the byte offset and what is wrong.
  static std::optional<JsonSpans> Read(std::string_view text, std::string& error, const Engine::JsonLimits& limits = {});

  const JsonSpan& Root() const { return root_; }
  /// The value a JSON pointer names ("" the root, "/objects/3/components/0"), or null.
  const JsonSpan* Find(std::string_view pointer) const;

 private:
  JsonSpan root_;
};

/// The pointer one level up ("/objects/3" of "/objects/3/name"); "" for the root and its members.
std::string ParentPointer(std::string_view pointer);
/// The last segment of a pointer, unescaped ("name" of "/objects/3/name").
std::string LastSegment(std::string_view pointer);
/// `pointer` followed by one more segment, escaped.
std::string ChildPointer(std::string_view pointer, std::string_view key);
std::string ChildPointer(std::string_view pointer, std::size_t index);

}  // namespace Waystrike::Editor
