// The command-line library's types that the subcommands' headers name, only declared: the
// sources that build the options include the library itself, and nothing else pays for it.
#pragma once

namespace CLI {
class App;
class Validator;
}  // namespace CLI
