// Names of the edit faults, for messages and tests.
#include "editor/document/EditResult.hpp"

#include <fmt/format.h>

namespace Waystrike::Editor {

// Puts the outcome of an edit into words. The free function gives each fault a fixed phrase, and
// EditResult::ToString joins that phrase with the pointer and the message.
std::string_view ToString(EditFault fault) {
  switch (fault) {
    case EditFault::None: return "done";
    case EditFault::NoSuchValue: return "no such value";
    case EditFault::WrongKind: return "wrong kind";
    case EditFault::KeyExists: return "key exists";
    case EditFault::BadJson: return "bad JSON";
    case EditFault::UnknownType: return "unknown type";
    case EditFault::UnknownField: return "unknown field";
    case EditFault::WrongValue: return "wrong value";
    case EditFault::OutOfRange: return "out of range";
    case EditFault::NotAllowed: return "not allowed";
    case EditFault::Referenced: return "referenced";
    case EditFault::AlreadyLinked: return "already linked";
    case EditFault::NoLink: return "no link";
    case EditFault::BreaksLoad: return "breaks the load";
    case EditFault::NothingToUndo: return "nothing to undo";
    case EditFault::NothingToRedo: return "nothing to redo";
    case EditFault::NoFile: return "no file";
  }
  // Reached only by a value that is none of the enumerators, such as one cast from an integer.
  return "unknown fault";
}

std::string EditResult::ToString() const {
  if (Ok()) return pointer_.empty() ? "done" : fmt::format("done: {}", pointer_);
  // The qualifier is needed because the member ToString hides the free function of the same name.
  // An empty pointer stands for the whole document and prints as "the file".
  return fmt::format("{} at {}: {}", Editor::ToString(fault_), pointer_.empty() ? "the file" : pointer_, message_);
}

}  // namespace Waystrike::Editor
