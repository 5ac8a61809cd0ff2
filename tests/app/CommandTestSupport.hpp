// Running the real waystrike binary in command tests.
#pragma once

#include <string>
#include <vector>

namespace Waystrike::Testing {

struct CommandResult {
  int exitCode;
  std::string output;  // standard output and standard error together
};

/// Runs a shell command.
CommandResult RunShell(const std::string& command);

/// Runs `waystrike ARGUMENTS` (the built binary) through the shell, in the project folder.
CommandResult RunWaystrike(const std::string& arguments);

/// The same with standard output sent to `file` ("/dev/full"); `output` holds standard error only.
CommandResult RunWaystrikeWithOutputTo(const std::string& arguments, const std::string& file);

/// The same where no file the command writes can grow at all, as on a full disk.
CommandResult RunWaystrikeOnAFullDisk(const std::string& arguments);

/// The messages of `report` (check's output) for `pointer` of `file`, from lines
/// "FILE:LINE:COLUMN at POINTER (object ...): MESSAGE".
std::vector<std::string> MessagesAt(const std::string& report, const std::string& file, const std::string& pointer);

/// Whether `report` (check's output) has a line for `pointer` of `file` whose message starts
/// with `message`: "FILE:LINE:COLUMN at POINTER (object ...): MESSAGE".
bool Reports(const std::string& report, const std::string& file, const std::string& pointer,
             const std::string& message);

}  // namespace Waystrike::Testing
