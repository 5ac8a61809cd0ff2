// Running the command binary for the command tests.
#include "tests/app/CommandTestSupport.hpp"

#include <sstream>

#include <array>
#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <sys/wait.h>
#endif

namespace Waystrike::Testing {

#ifdef __EMSCRIPTEN__

// Under node the shell runs through node's child_process; its output waits in `Module` until it
// is copied out.
EM_JS(int, RunThroughNode, (const char* command, int* exitCode), {
  const run = require("child_process").spawnSync("/bin/sh", ["-c", UTF8ToString(command) + " 2>&1"],
                                                  {maxBuffer: 1 << 28});
  HEAP32[exitCode >> 2] = run.status === null ? -1 : run.status;
  Module.shellOutput = run.stdout || new Uint8Array(0);
  return Module.shellOutput.length;
});
// Copies the bytes kept by RunThroughNode to `into`, which must have room for the length that call
// returned, then drops them. It can therefore be called once for each run.
EM_JS(void, TakeNodeOutput, (char* into), { HEAPU8.set(Module.shellOutput, into); Module.shellOutput = null; });

// Takes two calls because the size is known only after the command has ended: the first runs it
// and returns the length, the string grows to that, and the second fills it. The exit code is -1
// if the shell ended without a status.
CommandResult RunShell(const std::string& command) {
  CommandResult result{-1, {}};
  result.output.resize(static_cast<std::size_t>(RunThroughNode(command.c_str(), &result.exitCode)));
  TakeNodeOutput(result.output.data());
  return result;
}

// The command is a script for the same node.
#define WAYSTRIKE_RUNNER "node "

#else

// Starts from -1 and an empty output, which is what the caller gets if the pipe cannot be opened.
CommandResult RunShell(const std::string& command) {
  CommandResult result{-1, {}};
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer;
  // Reads until nothing is left before closing, so that a command with much output can finish
  // writing. Only the bytes read are appended, as the last block is usually short.
  while (std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
    result.output.append(buffer.data(), read);
  int status = ::pclose(pipe);
  // pclose gives a wait status, not the exit code itself; a shell ended by a signal has no exit
  // code and yields -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// An empty literal lets the command strings below serve both builds.
#define WAYSTRIKE_RUNNER ""

#endif

CommandResult RunWaystrike(const std::string& arguments) {
  // The parent of the content folder is the project folder; if changing to it fails, && keeps the
  // binary from running elsewhere.
  return RunShell("cd " WAYSTRIKE_CONTENT "/.. && " WAYSTRIKE_RUNNER WAYSTRIKE_BINARY " " + arguments);
}

CommandResult RunWaystrikeWithOutputTo(const std::string& arguments, const std::string& file) {
  // The parentheses keep the redirections apart. RunShell adds 2>&1 at the end, which without them
  // would send standard error into `file` too.
  return RunShell("(cd " WAYSTRIKE_CONTENT "/.. && " WAYSTRIKE_RUNNER WAYSTRIKE_BINARY " " + arguments + " >" + file + ")");
}

std::vector<std::string> MessagesAt(const std::string& report, const std::string& file, const std::string& pointer) {
  const std::string key = " at " + pointer;
  std::vector<std::string> messages;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    std::size_t after = line.find(key);
    if (!line.starts_with(file + ":") || after == std::string::npos) continue;
    after += key.size();
    // The pointer must end here, at ": " or " (", so a search for /objects/1 does not accept
    // /objects/10 or /objects/1/name. With an object's id in between, the message starts after "):
    // ".
    if (line.compare(after, 2, ": ") == 0) {
      messages.push_back(line.substr(after + 2));
    } else if (const std::size_t close = line.find("): ", after);
               line.compare(after, 2, " (") == 0 && close != std::string::npos) {
      messages.push_back(line.substr(close + 3));
    }
  }
  return messages;
}

// One matching message is enough, as a pointer can have several, and only its start is compared.
bool Reports(const std::string& report, const std::string& file, const std::string& pointer,
             const std::string& message) {
  for (const std::string& each : MessagesAt(report, file, pointer)) {
    if (each.starts_with(message)) return true;
  }
  return false;
}

CommandResult RunWaystrikeOnAFullDisk(const std::string& arguments) {
  // Past the size limit a write fails with EFBIG, as on a full disk, once its signal is ignored.
  return RunShell("(trap '' XFSZ; ulimit -f 0; cd " WAYSTRIKE_CONTENT "/.. && " WAYSTRIKE_RUNNER WAYSTRIKE_BINARY " " +
                  arguments + ")");
}

}  // namespace Waystrike::Testing
