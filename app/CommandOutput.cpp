// Checked output of the subcommands.
#include "app/CommandOutput.hpp"

#include <iostream>

#include "engine/files/FileReplacement.hpp"

namespace Waystrike::App {

bool WriteOutput(const std::string& file, std::string_view text, std::string_view who) {
  if (file.empty()) {
    std::cout << text;
    return FlushStandardOutput(who);
  }
  // Written beside the file and renamed into place: a failure leaves the old file whole.
  const std::string problem = Engine::ReplaceFile(file, text);
  if (problem.empty()) return true;
  std::cerr << who << ": cannot write \"" << file << "\": " << problem << '\n';
  return false;
}

bool FlushStandardOutput(std::string_view who) {
  if (std::cout.flush()) return true;
  std::cerr << who << ": cannot write to standard output\n";
  return false;
}

}  // namespace Waystrike::App
