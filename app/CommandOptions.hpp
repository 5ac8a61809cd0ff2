// Checks shared by the subcommands' options, each failing with a message that names the option.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "app/CliFwd.hpp"
#include "engine/files/ContentFolder.hpp"

namespace Waystrike::App {

/// An existing folder.
CLI::Validator ExistingFolder();
/// An existing, readable file.
CLI::Validator ExistingFile();
struct PixelSize {
  int width = 0;
  int height = 0;
};
/// "WxH" with whole numbers from 1 to 16384; nothing for anything else.
std::optional<PixelSize> ParseScreenSize(std::string_view value);
/// Accepts what ParseScreenSize reads.
CLI::Validator ScreenSize();
/// Digits only (an unsigned option would otherwise take "-1" as a huge number).
CLI::Validator WholeNumber();
/// The folder of `file` exists, so it can be written.
CLI::Validator WritableFile();
/// A finite number from `low` to `high` (NaN and infinities are refused, as everywhere).
CLI::Validator FiniteRange(double low, double high);


/// --content DIR, which may be given more than once (the game's own folder first, then the
/// kit's); `defaults` says what is searched without it (none: the game's folders).
void AddContentOption(CLI::App& command, Engine::ContentFolderList& folders, std::string_view defaults = {});
/// The content folders given (--content, the game's own first), or the command's default
/// (GameInfo::content) when none is.
Engine::ContentFolder ContentFolders(const Engine::ContentFolderList& given);
/// The content folders for a level file: `given` when set, else for a scene file the file's own
/// folder in place of the game's first (the game's other folders after it), and the game's
/// folders for a template file.
Engine::ContentFolder ContentFolderFor(const Engine::ContentFolderList& given, const std::string& file);

}  // namespace Waystrike::App
