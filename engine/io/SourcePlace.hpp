// Where a JSON pointer lies in a file's text, and the object that holds it, so that a load
// error or a check report names the line and column and the object's id and name beside the
// pointer. The place is looked up only when a report is printed: a clean load pays nothing.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Waystrike::Engine {

struct TextPlace {
  int line = 1;
  int column = 1;  ///< in characters from 1
};

/// The place of the value `pointer` names in `text` (any text: odd input gives some place
/// within it, never a fault), else of the nearest
/// enclosing value that exists (a field a component lacks points at the component).
TextPlace PlaceOf(std::string_view text, std::string_view pointer);

/// The pointer of the object entry that holds `pointer` (the last `/objects/N` or
/// `/children/N` step, "" for a template file's root object).
std::string ObjectPointer(std::string_view pointer);

/// The text of the string value at `pointer`, when there is one.
std::optional<std::string> TextAt(std::string_view text, std::string_view pointer);

/// Reads each file once and labels reports: "FILE:LINE:COLUMN at POINTER (object "id", named
/// "Name")"; the plain "FILE at POINTER" for a file that cannot be read or is over the loader's
/// size limit.
class SourcePlaces {
 public:
  std::string Label(const std::string& file, const std::string& pointer);

 private:
  /// The file's text; null for one that cannot be read.
  const std::string* Read(const std::string& file);

  std::map<std::string, std::string> files_;
};

}  // namespace Waystrike::Engine
