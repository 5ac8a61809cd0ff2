// Splicing edits into a level file's text. New items copy the separator their neighbours use
// (", " on one line, ",\n" and the indentation on many), so an edit looks as if written by hand.
#include "editor/document/LevelDocument.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/files/FileBytes.hpp"
#include "engine/files/FileReplacement.hpp"
#include "engine/files/JsonText.hpp"
#include "editor/document/FieldValue.hpp"

namespace Waystrike::Editor {

namespace {

/// The text is one JSON value the loader reads (within its limits, no key twice) and the spans
/// of it; nothing, with `error`, otherwise.
std::optional<JsonSpans> ReadLevelJson(std::string_view text, std::string& error) {
  // The loader's own parser goes first, so text it would refuse never reaches the document.
  // JsonSpans::Read then parses the text again for the byte ranges the edits need.
  Engine::JsonProblem problem;
  if (!Engine::ParseJson(text, Engine::JsonLimits{}, problem)) {
    // The message has no subject of its own, because Replace and CheckValue put one in front ("the
    // new value is not valid JSON: ...").
    error = problem.pointer.empty() ? "is not valid JSON: " + problem.message
                                    : fmt::format("at {}: {}", problem.pointer, problem.message);
    return std::nullopt;
  }
  return JsonSpans::Read(text, error);
}

/// An item of an array or object: where it starts (its key, in an object) and ends.
struct Item {
  std::size_t begin, end;
};

// A container fills either `elements` or `members`, so the result is in text order. An object's
// item starts at its key, so that moving or cutting an item takes the key along.
std::vector<Item> ItemsOf(const JsonSpan& container) {
  std::vector<Item> items;
  for (const JsonSpan& element : container.elements) items.push_back({element.begin, element.end});
  for (const JsonMember& member : container.members) items.push_back({member.keyBegin, member.value.end});
  return items;
}

std::size_t ItemCount(const JsonSpan& container) { return container.elements.size() + container.members.size(); }

/// What goes between two items: the file's own separator when it has two items, else ", " on
/// one line or "," and the first item's line break and indentation.
std::string Separator(std::string_view text, const JsonSpan& container) {
  // The container must have at least one item, since items[0] is read below; Insert and
  // AddKeyBefore deal with empty ones first. In `[1, 2]` the items are [1, 2) and [4, 5), so the
  // separator is bytes 2 to 4, ", ".
  const std::vector<Item> items = ItemsOf(container);
  if (items.size() >= 2) return std::string(text.substr(items[0].end, items[1].begin - items[0].end));
  // With a single item, the white space after the opening bracket stands in for a separator: `[`,
  // a line break, two spaces and `1` give a comma, the line break and two spaces.
  const std::string_view lead = text.substr(container.begin + 1, items[0].begin - container.begin - 1);
  return lead.find('\n') == std::string_view::npos ? std::string(", ") : "," + std::string(lead);
}

/// The text between a member's key and its value (": " or ":"), as its file writes it.
std::string_view ColonOf(std::string_view text, const JsonMember& member) {
  // The search runs backwards from the value, so a colon inside the key is never met. In `"a": 1`
  // the value begins at 5 and `at` stops at 4, just after the colon.
  std::size_t at = member.value.begin;
  while (at > member.keyBegin && text[at - 1] != ':') --at;
  // From the colon back to the key's closing quote, to keep white space before the colon too. In
  // `"a": 1` keyEnd is 3 and the result is bytes 3 to 5, ": ".
  std::size_t keyEnd = at - 1;
  while (keyEnd > member.keyBegin && text[keyEnd - 1] != '"') --keyEnd;
  return text.substr(keyEnd, member.value.begin - keyEnd);
}

}  // namespace

// `tree` must have been read from `text`. saved_ copies the member text_, as the parameter has
// been moved from by then; this relies on text_ being declared before saved_.
LevelDocument::LevelDocument(std::filesystem::path file, std::string text, JsonSpans tree)
    : file_(std::move(file)), text_(std::move(text)), saved_(text_), tree_(std::move(tree)) {}

std::optional<LevelDocument> LevelDocument::Open(const Engine::ContentFolder& content, const std::filesystem::path& file,
                                                 std::string& error) {
  const std::string relative = content.RelativePath(file);
  if (relative.empty()) {
    error = fmt::format("{}: is not a file of the content folder", file.string());
    return std::nullopt;
  }
  // From here on the path that `content` returned is used, for reading, for messages and later for
  // Save, not the caller's `file`.
  std::optional<std::filesystem::path> confined = content.File(relative, "level file", error);
  if (!confined) return std::nullopt;
  std::optional<std::string> text = Engine::ReadFileBytes(*confined, Engine::FileLimits::kDocumentBytes, error);
  if (!text) {
    error = fmt::format("{}: {}", confined->string(), error);
    return std::nullopt;
  }
  std::optional<LevelDocument> document = FromText(*confined, std::move(*text), error);
  if (!document) error = fmt::format("{}: {}", confined->string(), error);
  return document;
}

std::optional<LevelDocument> LevelDocument::OpenScene(const Engine::ContentFolder& content, std::string_view name,
                                                      std::string& error) {
  std::optional<std::filesystem::path> file = content.ScenePath(name, error);
  if (!file) return std::nullopt;
  return Open(content, *file, error);
}

std::optional<LevelDocument> LevelDocument::FromText(std::filesystem::path file, std::string text, std::string& error) {
  // The tree is read before the text is moved away. It holds offsets and strings of its own, so it
  // stays valid for the moved text.
  std::optional<JsonSpans> tree = ReadLevelJson(text, error);
  if (!tree) return std::nullopt;
  return LevelDocument(std::move(file), std::move(text), std::move(*tree));
}

// Every edit ends here, Apply included. The new text is built and parsed aside, and text_ and
// tree_ change together only once that succeeds, so a refusal leaves both as they were. Success
// replaces the tree: any JsonSpan pointer taken before the call is dead after it. Needs begin <=
// end <= the text's size.
EditResult LevelDocument::Replace(std::size_t begin, std::size_t end, std::string inserted, std::string_view pointer,
                                  Splice* made) {
  std::string text = text_.substr(0, begin) + inserted + text_.substr(end);
  std::string error;
  std::optional<JsonSpans> tree = ReadLevelJson(text, error);
  if (!tree) return EditResult::Refused(EditFault::BadJson, std::string(pointer), "the edit would leave a file that " + error);
  // Taken while text_ still holds the old bytes, which are what Inverse() needs to bring them
  // back.
  Splice splice{begin, text_.substr(begin, end - begin), std::move(inserted)};
  text_ = std::move(text);
  tree_ = std::move(*tree);
  if (made != nullptr) *made = std::move(splice);
  return EditResult::Done();
}

namespace {

/// Refused unless `json` is one JSON value.
EditResult CheckValue(std::string_view json, std::string_view pointer) {
  std::string error;
  if (ReadLevelJson(json, error)) return EditResult::Done();
  return EditResult::Refused(EditFault::BadJson, std::string(pointer), "the new value " + error);
}

EditResult Missing(std::string_view pointer) {
  return EditResult::Refused(EditFault::NoSuchValue, std::string(pointer), "the file has no value here");
}

}  // namespace

// Only the value's own bytes change: in `{"a": 1}`, setting "/a" to 22 replaces bytes 6 to 7 and
// gives `{"a": 22}`.
EditResult LevelDocument::Set(std::string_view pointer, std::string_view json, Splice* made) {
  const JsonSpan* value = tree_.Find(pointer);
  if (value == nullptr) return Missing(pointer);
  // The value is checked alone as well as in place. Spliced into `[0]`, the text `1, 2` would
  // leave valid JSON, but with two elements instead of one.
  if (EditResult checked = CheckValue(json, pointer); !checked.Ok()) return checked;
  return Replace(value->begin, value->end, std::string(json), pointer, made);
}

EditResult LevelDocument::Insert(std::string_view pointer, std::size_t index, std::string_view json, Splice* made) {
  const JsonSpan* array = tree_.Find(pointer);
  if (array == nullptr) return Missing(pointer);
  if (!array->IsArray()) return EditResult::Refused(EditFault::WrongKind, std::string(pointer), "expected an array here");
  const std::size_t size = array->elements.size();
  if (index > size) {
    return EditResult::Refused(EditFault::NoSuchValue, std::string(pointer),
                               fmt::format("the array has {} elements: no place {} to insert at", size, index));
  }
  if (EditResult checked = CheckValue(json, pointer); !checked.Ok()) return checked;
  // An empty array has no neighbour to copy a separator from, so all between the brackets, white
  // space included, gives way to the value.
  if (size == 0) return Replace(array->begin + 1, array->end - 1, std::string(json), pointer, made);
  const std::string separator = Separator(text_, *array);
  // Before an element the separator follows the new value; at the end it comes first. In `[1, 2]`,
  // inserting 9 at index 1 puts "9, " at byte 4, and at index 2 puts ", 9" at byte 5.
  if (index < size) {
    const std::size_t at = array->elements[index].begin;
    return Replace(at, at, std::string(json) + separator, pointer, made);
  }
  const std::size_t at = array->elements.back().end;
  return Replace(at, at, separator + std::string(json), pointer, made);
}

EditResult LevelDocument::AddKey(std::string_view pointer, std::string_view key, std::string_view json, Splice* made) {
  // With no keys to stand before, the new one goes to the end.
  return AddKeyBefore(pointer, key, json, {}, made);
}

EditResult LevelDocument::AddKeyBefore(std::string_view pointer, std::string_view key, std::string_view json,
                                       const std::vector<std::string_view>& before, Splice* made) {
  const JsonSpan* object = tree_.Find(pointer);
  if (object == nullptr) return Missing(pointer);
  if (!object->IsObject()) return EditResult::Refused(EditFault::WrongKind, std::string(pointer), "expected an object here");
  if (object->Find(key) != nullptr) {
    return EditResult::Refused(EditFault::KeyExists, ChildPointer(pointer, key), fmt::format("\"{}\" is there already", key));
  }
  if (EditResult checked = CheckValue(json, pointer); !checked.Ok()) return checked;
  if (object->members.empty()) {
    return Replace(object->begin + 1, object->end - 1, fmt::format(" {}: {} ", TextJson(key), json), pointer, made);
  }
  // The last member's colon spacing is taken as the object's style.
  const std::string member = TextJson(key) + std::string(ColonOf(text_, object->members.back())) + std::string(json);
  const std::string separator = Separator(text_, *object);
  // The object's order decides, not that of `before`: with {"components", "children"} and a file
  // that has "children" first, the key lands above "children".
  for (const JsonMember& next : object->members) {
    if (std::find(before.begin(), before.end(), next.key) != before.end()) {
      return Replace(next.keyBegin, next.keyBegin, member + separator, pointer, made);
    }
  }
  const std::size_t at = object->members.back().value.end;
  return Replace(at, at, separator + member, pointer, made);
}

EditResult LevelDocument::Remove(std::string_view pointer, Splice* made) {
  // The root has no container to be cut from, so it counts as missing.
  if (pointer.empty() || tree_.Find(pointer) == nullptr) return Missing(pointer);
  const JsonSpan* container = tree_.Find(ParentPointer(pointer));
  const JsonSpan* target = tree_.Find(pointer);
  std::size_t index = 0;
  // Items are matched by their end, because an object's item begins at the key while the target
  // span begins at the value.
  const std::vector<Item> items = ItemsOf(*container);
  while (index < items.size() && items[index].end != target->end) ++index;
  // The sole item goes with the white space around it, so `[ 1 ]` becomes `[]`.
  if (ItemCount(*container) == 1) return Replace(container->begin + 1, container->end - 1, "", pointer, made);
  // One separator goes with the item: the one after it, or for the last item the one before. In
  // `[1, 2, 3]`, removing 1 cuts bytes 1 to 4, and removing 3 cuts bytes 5 to 8.
  if (index + 1 < items.size()) return Replace(items[index].begin, items[index + 1].begin, "", pointer, made);
  return Replace(items[index - 1].end, items[index].end, "", pointer, made);
}

EditResult LevelDocument::Apply(const Splice& splice) {
  // The offset is tested first because compare throws when it lies past the end. A `removed` that
  // runs over the end of the text compares unequal and is refused too.
  if (splice.offset > text_.size() || text_.compare(splice.offset, splice.removed.size(), splice.removed) != 0) {
    return EditResult::Refused(EditFault::NoSuchValue, "", "the file's text is not the one this change was made on");
  }
  return Replace(splice.offset, splice.offset + splice.removed.size(), splice.inserted, "", nullptr);
}

std::string LevelDocument::Save(bool replaceChanged) {
  std::string error;
  std::optional<std::string> onDisk = Engine::ReadFileBytes(file_, Engine::FileLimits::kDocumentBytes, error);
  // The file is compared with the bytes last read or saved, not with the edited text. A file that
  // can no longer be read, such as a deleted one, does not stop the save.
  if (!replaceChanged && onDisk && *onDisk != saved_) {
    return fmt::format("{}: changed on the disk since it was read; saving would lose that change", file_.string());
  }
  std::string problem = Engine::ReplaceFile(file_, text_);
  // Only a successful write moves the saved state, so Modified() stays true after a failure.
  if (problem.empty()) saved_ = text_;
  return problem;
}

}  // namespace Waystrike::Editor
