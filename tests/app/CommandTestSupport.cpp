// Temporary files and the command binary for the command tests.
#include "tests/app/CommandTestSupport.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace Waystrike::Testing {

TemporaryFile::TemporaryFile(const std::string& name, const std::string& text)
    : path_(std::filesystem::temp_directory_path() / ("waystrike-" + std::to_string(::getpid()) + "-" + name)) {
  std::filesystem::remove(path_);
  if (!text.empty()) std::ofstream(path_) << text;
}

TemporaryFile::~TemporaryFile() { std::filesystem::remove(path_); }

std::string TemporaryFile::Read() const {
  std::ifstream stream(path_);
  std::stringstream text;
  text << stream.rdbuf();
  return text.str();
}

CommandResult RunWaystrike(const std::string& arguments) {
  std::string command = "cd " WAYSTRIKE_CONTENT "/.. && " WAYSTRIKE_BINARY " " + arguments + " 2>&1";
  CommandResult result{-1, {}};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer;
  while (std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), read);
  int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace Waystrike::Testing
