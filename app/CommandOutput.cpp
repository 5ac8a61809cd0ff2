// Checked output of the subcommands.
#include "app/CommandOutput.hpp"

#include <fstream>
#include <iostream>

namespace Waystrike::App {

bool WriteOutput(const std::string& file, std::string_view text, std::string_view who) {
  if (file.empty()) {
    std::cout << text;
    return FlushStandardOutput(who);
  }
  std::ofstream out(file, std::ios::trunc | std::ios::binary);
  out << text;
  out.close();  // the last of the text reaches the file only here
  if (out) return true;
  std::cerr << who << ": cannot write \"" << file << "\"\n";
  return false;
}

bool FlushStandardOutput(std::string_view who) {
  if (std::cout.flush()) return true;
  std::cerr << who << ": cannot write to standard output\n";
  return false;
}

}  // namespace Waystrike::App
