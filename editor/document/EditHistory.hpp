// Edits as commands: a command is the splices one change of the level maker made, in order,
// under a name ("Move Gate", "Add waypoint after Yard"); the history undoes and redoes whole
// commands. The view shows UndoName()/RedoName() on its buttons; LevelEditor fills the history.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "editor/document/LevelDocument.hpp"

namespace Waystrike::Editor {

struct EditCommand {
  std::string name;
  std::vector<Splice> splices;  ///< in the order they were applied
};

/// Edits applied to a document one after another and kept as one command. Unless it is taken
/// with Finish(), the destructor undoes them, so a refused step leaves the document as it was.
class EditTransaction {
 public:
  EditTransaction(LevelDocument& document, std::string name) : document_(document), command_{std::move(name), {}} {}
  ~EditTransaction() { RollBack(); }
  EditTransaction(const EditTransaction&) = delete;
  EditTransaction& operator=(const EditTransaction&) = delete;

  const LevelDocument& Document() const { return document_; }
  /// The document's edits, recorded.
  EditResult Set(std::string_view pointer, std::string_view json);
  EditResult Insert(std::string_view pointer, std::size_t index, std::string_view json);
  EditResult AddKey(std::string_view pointer, std::string_view key, std::string_view json);
  EditResult Remove(std::string_view pointer);
  /// Sets a key of an object, adding it when missing (before the first of `before` it has).
  EditResult Put(std::string_view objectPointer, std::string_view key, std::string_view json,
                 const std::vector<std::string_view>& before = {});

  bool Empty() const { return command_.splices.empty(); }
  /// Undoes every edit made so far.
  void RollBack();
  /// The command made; the edits stay.
  EditCommand Finish();

 private:
  EditResult Record(EditResult result, Splice& splice);

  LevelDocument& document_;
  EditCommand command_;
};

class EditHistory {
 public:
  /// A command already applied to the document; what was undone cannot be redone after it.
  void Add(EditCommand command);
  /// Undoes the last command (its splices' inverses, last first).
  EditResult Undo(LevelDocument& document);
  EditResult Redo(LevelDocument& document);
  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < commands_.size(); }
  /// The command Undo or Redo would take back or make again, "" when none.
  std::string UndoName() const;
  std::string RedoName() const;
  /// Every command, the done ones first; Done() of them are applied.
  const std::vector<EditCommand>& Commands() const { return commands_; }
  std::size_t Done() const { return done_; }

 private:
  std::vector<EditCommand> commands_;
  std::size_t done_ = 0;
};

}  // namespace Waystrike::Editor
