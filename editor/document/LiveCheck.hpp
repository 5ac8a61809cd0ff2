// The level checks of `waystrike check` run on the document's text as it stands: load errors,
// each component's rules, the value-changed hooks' fixes, the level's rules and the interface
// layout's notes, each with the JSON pointer it is at and the object entry that holds it, so the
// view's check panel lists them and selects the object when one is clicked.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rules/LevelCheck.hpp"
#include "engine/files/ContentFolder.hpp"

namespace Waystrike::Editor {

class LevelDocument;

struct CheckEntry {
  std::string file;           ///< the file it is in (the document's, or a template's)
  std::string pointer;        ///< of the value at fault, "" for a file as a whole
  std::string objectPointer;  ///< the object entry of the document to select, "" when none
  int line = 0;               ///< of the pointer in the document's text (0 in another file)
  int column = 0;
  bool note = false;  ///< the level works, but this is unusual
  std::string message;
};

/// How the value-changed hooks' notes write values, for the checked world: the command's value
/// writer sits above the editor, so the command hands it in (App::LevelFixWriter); without one
/// those notes are left out.
using FixWriterFor = std::function<Rules::FixWriter(const Engine::World& checked)>;

/// Every finding, load errors first (a level that does not load has no other), then the rest in
/// the order `check` prints them.
std::vector<CheckEntry> CheckDocument(const Engine::ContentFolder& content, const LevelDocument& document,
                                      const FixWriterFor& fixes = {});

}  // namespace Waystrike::Editor
