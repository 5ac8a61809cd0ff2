// Option checks of the command.
#include "app/CommandOptions.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/GameCommand.hpp"
#include "engine/files/ContentFolder.hpp"
#include "engine/math/NumberText.hpp"

namespace Waystrike::App {

namespace fs = std::filesystem;

namespace {

// The number must fill the whole text: "1280" passes, "1280px" stops at the "p" and fails, and 0
// and 16385 are out of range. `out` may have been written even when the result is false.
bool ReadDimension(std::string_view text, int& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && out >= 1 && out <= 16384;
}

}  // namespace

CLI::Validator ExistingFolder() {
  return CLI::Validator(
      [](std::string& value) {
        // With an error code the lookup does not throw on a file system error; a path that cannot
        // be examined is reported as no folder.
        std::error_code code;
        return fs::is_directory(value, code) ? std::string() : "no folder \"" + value + "\"";
      },
      "DIR");
}

CLI::Validator ExistingFile() {
  return CLI::Validator(
      [](std::string& value) {
        std::error_code code;
        return fs::is_regular_file(value, code) ? std::string() : "no file \"" + value + "\"";
      },
      "FILE");
}

CLI::Validator WritableFile() {
  return CLI::Validator(
      [](std::string& value) {
        std::error_code code;
        // "out.png" has no parent and goes to the current folder, so it passes; "shots/out.png"
        // needs the folder "shots" to exist already.
        fs::path folder = fs::path(value).parent_path();
        if (fs::is_directory(value, code)) return "\"" + value + "\" is a folder, expected a file name";
        return folder.empty() || fs::is_directory(folder, code)
                   ? std::string()
                   : "the folder \"" + folder.string() + "\" does not exist";
      },
      "FILE");
}

CLI::Validator WholeNumber() {
  return CLI::Validator(
      [](std::string& value) {
        // Digits only, and within range: the option's parser would clamp a larger number silently.
        std::uint64_t number = 0;
        // Reading stops at the first character that is no digit, so "12a" is caught by comparing
        // `end` with the end of the text. 18446744073709551616, one above the maximum, sets
        // `error` instead.
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        const bool whole = !value.empty() && value[0] != '-' && error == std::errc() && end == value.data() + value.size();
        return whole ? std::string()
                     : fmt::format("expected a whole number from 0 to {}, found \"{}\"",
                                   std::numeric_limits<std::uint64_t>::max(), value);
      },
      "N");
}

CLI::Validator FiniteRange(double low, double high) {
  return CLI::Validator(
      [low, high](std::string& value) {
        // Text that is no number gives an empty optional, which is tested before it is read. Both
        // bounds are included.
        const std::optional<double> number = Engine::NumberText::ReadDouble(value);
        return number && std::isfinite(*number) && *number >= low && *number <= high
                   ? std::string()
                   : fmt::format("expected a number from {} to {}, found \"{}\"", low, high, value);
      },
      "NUMBER");
}

// Splits at the first "x": "1280x720" gives 1280 and 720. In "1280x720x2" the second part is
// "720x2", which ReadDimension refuses, as it does the empty part of "1280x". A half-read size is
// dropped with the local variable.
std::optional<PixelSize> ParseScreenSize(std::string_view value) {
  const std::size_t x = value.find('x');
  PixelSize size;
  if (x == std::string_view::npos || !ReadDimension(value.substr(0, x), size.width) ||
      !ReadDimension(value.substr(x + 1), size.height)) {
    return std::nullopt;
  }
  return size;
}

CLI::Validator ScreenSize() {
  return CLI::Validator(
      [](std::string& value) {
        // The parsed size is thrown away: the option keeps its text, and whoever uses it parses it
        // again.
        return ParseScreenSize(value) ? std::string()
                                      : "expected WxH in pixels, such as 1280x720 (each 1 to 16384), found \"" +
                                            value + "\"";
      },
      "WxH");
}

// Binds `folders` by reference, so the list must live until parsing is over. Each --content takes
// just one value; otherwise a positional argument after it, such as a scene's name, could be taken
// for another folder.
void AddContentOption(CLI::App& command, Engine::ContentFolderList& folders, std::string_view defaults) {
  // Used for the help text alone; the search itself takes its default in ContentFolders.
  const std::string fallback = defaults.empty() ? fmt::format("{}", fmt::join(Game().content, ", ")) : std::string(defaults);
  // Bound as the plain list it is: CLI11 takes a type made from one string for a single value
  // and would refuse a second --content.
  command
      .add_option("--content", static_cast<std::vector<std::string>&>(folders),
                  fmt::format("A content folder; given more than once, the first one's files win (default: {})", fallback))
      ->check(ExistingFolder())
      ->allow_extra_args(false);
}

// Folders that are given replace the game's list as a whole; the two are not merged.
Engine::ContentFolder ContentFolders(const Engine::ContentFolderList& given) {
  return Engine::ContentFolder::Of(given.empty() ? Game().content : given);
}

// With no folders given and the game's list "content", "kit", the file "levels/a.scene.json" is
// looked up in "levels", then "kit". Once any folder is given, the file's own folder plays no
// part.
Engine::ContentFolder ContentFolderFor(const Engine::ContentFolderList& given, const std::string& file) {
  if (!given.empty() || file.ends_with(Engine::ContentFolder::kTemplateSuffix)) return ContentFolders(given);
  // The file's folder stands in for the game's own; the layers after it (the kit's content, a
  // build's generated sprites and sounds) stay.
  const fs::path folder = fs::path(file).parent_path();
  // A bare file name has an empty parent path, which stands for the current folder and is written
  // as ".".
  std::vector<fs::path> roots{folder.empty() ? fs::path(".") : folder};
  const Engine::ContentFolderList& game = Game().content;
  // The size is tested first because stepping past the first entry of an empty list would be
  // undefined.
  if (game.size() > 1) roots.insert(roots.end(), std::next(game.begin()), game.end());
  return Engine::ContentFolder(std::move(roots));
}

}  // namespace Waystrike::App
