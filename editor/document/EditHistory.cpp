// Commands and their undoing.
#include "editor/document/EditHistory.hpp"

namespace Waystrike::Editor {

// Carries edits to the document while keeping what is needed to take them back. Each edit method
// of EditTransaction gives the document an empty splice to fill and passes it with the result to
// Record, which keeps it only when the edit went through. The kept splices then either go back
// through RollBack or leave as one command through Finish. EditHistory::Add applies nothing, so
// its command must already be on the document; Undo and Redo apply splices and move done_, the
// border between applied and undone commands.
EditResult EditTransaction::Record(EditResult result, Splice& splice) {
  if (result.Ok()) command_.splices.push_back(std::move(splice));
  return result;
}

EditResult EditTransaction::Set(std::string_view pointer, std::string_view json) {
  Splice splice;
  return Record(document_.Set(pointer, json, &splice), splice);
}

EditResult EditTransaction::Insert(std::string_view pointer, std::size_t index, std::string_view json) {
  Splice splice;
  return Record(document_.Insert(pointer, index, json, &splice), splice);
}

EditResult EditTransaction::AddKey(std::string_view pointer, std::string_view key, std::string_view json) {
  Splice splice;
  return Record(document_.AddKey(pointer, key, json, &splice), splice);
}

EditResult EditTransaction::Remove(std::string_view pointer) {
  Splice splice;
  return Record(document_.Remove(pointer, &splice), splice);
}

EditResult EditTransaction::Put(std::string_view objectPointer, std::string_view key, std::string_view json,
                                const std::vector<std::string_view>& before) {
  // The child's own pointer tells whether the key is there. If it is, its value is replaced where
  // it stands and `before` plays no part.
  const std::string pointer = ChildPointer(objectPointer, key);
  if (document_.Tree().Find(pointer) != nullptr) return Set(pointer, json);
  Splice splice;
  return Record(document_.AddKeyBefore(objectPointer, key, json, before, &splice), splice);
}

void EditTransaction::RollBack() {
  // Each splice was made on the text its successor found, so the inverses go last first.
  for (auto splice = command_.splices.rbegin(); splice != command_.splices.rend(); ++splice) {
    document_.Apply(splice->Inverse());
  }
  command_.splices.clear();
}

EditCommand EditTransaction::Finish() {
  // Moving the command out leaves no splices behind, so the destructor's RollBack finds nothing to
  // undo. The name is put back for edits made afterwards.
  EditCommand made = std::move(command_);
  command_ = {made.name, {}};
  return made;
}

void EditHistory::Add(EditCommand command) {
  // Drops the undone commands: with four commands and done_ at 2, the last two go and the new one
  // becomes the third.
  commands_.resize(done_);
  commands_.push_back(std::move(command));
  done_ = commands_.size();
}

EditResult EditHistory::Undo(LevelDocument& document) {
  if (!CanUndo()) return EditResult::Refused(EditFault::NothingToUndo, "", "there is no change to undo");
  // done_ is a count, so the last applied command sits at done_ - 1 and the next one to redo at
  // done_.
  const EditCommand& command = commands_[done_ - 1];
  for (auto splice = command.splices.rbegin(); splice != command.splices.rend(); ++splice) {
    if (EditResult undone = document.Apply(splice->Inverse()); !undone.Ok()) return undone;
  }
  --done_;
  return EditResult::Done();
}

EditResult EditHistory::Redo(LevelDocument& document) {
  if (!CanRedo()) return EditResult::Refused(EditFault::NothingToRedo, "", "there is no undone change to make again");
  for (const Splice& splice : commands_[done_].splices) {
    if (EditResult redone = document.Apply(splice); !redone.Ok()) return redone;
  }
  ++done_;
  return EditResult::Done();
}

std::string EditHistory::UndoName() const { return CanUndo() ? commands_[done_ - 1].name : std::string(); }

std::string EditHistory::RedoName() const { return CanRedo() ? commands_[done_].name : std::string(); }

}  // namespace Waystrike::Editor
