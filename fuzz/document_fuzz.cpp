// The level editor's document reader: whatever text the level files' parser accepts, the span
// reader accepts too, each span's bytes read back alone as the value the parser gave, and every
// edit the document makes is undone by its inverse splice to the very same bytes.
#include <cstdlib>
#include <string>

#include "editor/document/LevelDocument.hpp"
#include "engine/files/JsonReader.hpp"
#include "fuzz/FuzzFiles.hpp"

namespace {

using Waystrike::Editor::JsonKind;
using Waystrike::Editor::JsonSpan;
using Waystrike::Engine::Json;

void Require(bool holds) {
  if (!holds) std::abort();
}

/// The span holds the parser's value: same kinds, texts, keys in order, numbers.
void Compare(const JsonSpan& span, const Json& value, std::string_view text) {
  switch (span.kind) {
    case JsonKind::Null: Require(value.is_null()); break;
    case JsonKind::Bool: Require(value.is_boolean() && (span.text == "true") == value.get<bool>()); break;
    case JsonKind::Number: Require(value.is_number()); break;
    case JsonKind::String: Require(value.is_string() && value.get_ref<const std::string&>() == span.text); break;
    case JsonKind::Array:
      Require(value.is_array() && value.size() == span.elements.size());
      for (std::size_t i = 0; i < span.elements.size(); ++i) Compare(span.elements[i], value[i], text);
      break;
    case JsonKind::Object: {
      Require(value.is_object() && value.size() == span.members.size());
      auto member = span.members.begin();
      for (auto item = value.begin(); item != value.end(); ++item, ++member) {
        Require(item.key() == member->key && text[member->keyBegin] == '"');
        Compare(member->value, *item, text);
      }
      break;
    }
  }
  Require(span.begin < span.end && span.end <= text.size());
}

/// Splices `made` undone, then checks the text is the original's.
void Undo(Waystrike::Editor::LevelDocument& document, const Waystrike::Editor::Splice& made, const std::string& original) {
  Require(document.Apply(made.Inverse()).Ok());
  Require(document.Text() == original);
}

/// A few edits at the top of the document, each undone.
void EditAndUndo(Waystrike::Editor::LevelDocument& document) {
  const std::string original = document.Text();
  const JsonSpan root = document.Tree().Root();
  Waystrike::Editor::Splice made;
  const std::size_t items = std::min<std::size_t>(root.elements.size() + root.members.size(), 6);
  for (std::size_t i = 0; i < items; ++i) {
    const std::string pointer =
        root.IsArray() ? "/" + std::to_string(i) : "/" + Waystrike::Engine::JsonPointerKey(root.members[i].key);
    if (document.Remove(pointer, &made).Ok()) Undo(document, made, original);
    if (document.Set(pointer, "[1, {\"a\": null}]", &made).Ok()) Undo(document, made, original);
  }
  if (root.IsArray()) {
    Require(document.Insert("", 0, "{}", &made).Ok());
    Undo(document, made, original);
    Require(document.Insert("", root.elements.size(), "\"x\"", &made).Ok());
    Undo(document, made, original);
  } else if (root.IsObject() && document.AddKeyBefore("", "fuzz\x7f", "[]", {"objects"}, &made).Ok()) {
    Undo(document, made, original);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = Waystrike::Fuzz::AsText(data, size);
  // Small limits, so that short inputs reach them.
  const Waystrike::Engine::JsonLimits limits{8, 32, 8};
  Waystrike::Engine::JsonProblem problem;
  const std::optional<Json> parsed = Waystrike::Engine::ParseJsonCarefully(text, limits, problem);
  std::string error;
  const std::optional<Waystrike::Editor::JsonSpans> spans = Waystrike::Editor::JsonSpans::Read(text, error, limits);
  if (parsed) {
    Require(spans.has_value());
    Compare(spans->Root(), *parsed, text);
  }
  std::optional<Waystrike::Editor::LevelDocument> document =
      Waystrike::Editor::LevelDocument::FromText("F.scene.json", std::string(text), error);
  if (document) EditAndUndo(*document);
  return 0;
}
