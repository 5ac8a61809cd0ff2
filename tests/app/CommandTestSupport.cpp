// Running the command binary for the command tests.
#include "tests/app/CommandTestSupport.hpp"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace Waystrike::Testing {

CommandResult RunShell(const std::string& command) {
  CommandResult result{-1, {}};
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer;
  while (std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
    result.output.append(buffer.data(), read);
  int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

CommandResult RunWaystrike(const std::string& arguments) {
  return RunShell("cd " WAYSTRIKE_CONTENT "/.. && " WAYSTRIKE_BINARY " " + arguments);
}

CommandResult RunWaystrikeWithOutputTo(const std::string& arguments, const std::string& file) {
  return RunShell("(cd " WAYSTRIKE_CONTENT "/.. && " WAYSTRIKE_BINARY " " + arguments + " >" + file + ")");
}

}  // namespace Waystrike::Testing
