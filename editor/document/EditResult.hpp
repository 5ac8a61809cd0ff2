// What an edit came to: done (with the pointer of what it made, when it made something), or
// refused with a named fault, the JSON pointer it concerns and a message for the level maker.
// The view shows Message() and may select Pointer(); tests check Fault().
#pragma once

#include <string>
#include <string_view>

namespace Waystrike::Editor {

enum class EditFault {
  None,
  NoSuchValue,       ///< the pointer names nothing in the document
  WrongKind,         ///< the value there is not what the edit needs (an array, an object, ...)
  KeyExists,         ///< a key the edit would add is there already
  BadJson,           ///< new text that is not one JSON value, or a document that is not JSON
  UnknownType,       ///< no registered component type of that name
  UnknownField,      ///< the type has no such field
  WrongValue,        ///< a value of the wrong kind for the field, or a choice that is not one
  OutOfRange,        ///< a number outside the field's registered range
  NotAllowed,        ///< the level format allows no such change (components beside a template, ...)
  Referenced,        ///< the object is still named by references (listed in the message)
  AlreadyLinked,     ///< the link is there already
  NoLink,            ///< the object is nothing that can be linked to a waypoint
  BreaksLoad,        ///< the level would no longer load: the first load error is the message
  NothingToUndo,
  NothingToRedo,
  NoFile,            ///< a file that cannot be read, or a template that does not exist
};

std::string_view ToString(EditFault fault);

class EditResult {
 public:
  static EditResult Done(std::string made = {}) { return EditResult(EditFault::None, std::move(made), {}); }
  static EditResult Refused(EditFault fault, std::string pointer, std::string message) {
    return EditResult(fault, std::move(pointer), std::move(message));
  }

  bool Ok() const { return fault_ == EditFault::None; }
  EditFault Fault() const { return fault_; }
  /// Done: the pointer of what the edit made (a new object, a new waypoint), else "".
  /// Refused: the pointer the fault is at ("" for the document as a whole).
  const std::string& Pointer() const { return pointer_; }
  /// Refused: "POINTER: what is wrong" style text without the pointer; "" when done.
  const std::string& Message() const { return message_; }
  /// "fault at POINTER: message", for logs and test failures.
  std::string ToString() const;

 private:
  EditResult(EditFault fault, std::string pointer, std::string message)
      : fault_(fault), pointer_(std::move(pointer)), message_(std::move(message)) {}

  EditFault fault_;
  std::string pointer_;
  std::string message_;
};

}  // namespace Waystrike::Editor
