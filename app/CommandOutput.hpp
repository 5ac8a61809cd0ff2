// Where the subcommands write: a file or standard output, always flushed and checked, so that a
// full disk or a closed pipe is a failure with a message, never a silent success.
#pragma once

#include <string>
#include <string_view>

namespace Waystrike::App {

/// Writes `text` to `file`, or to standard output when `file` is empty; false, with a message
/// on standard error that starts with `who` ("waystrike map: -o"), when any of it did not arrive.
bool WriteOutput(const std::string& file, std::string_view text, std::string_view who);

/// Flushes standard output; false, with a message as above, when what was written to it did not arrive.
bool FlushStandardOutput(std::string_view who);

}  // namespace Waystrike::App
