// Controls are checked against SDL's own key, button and axis names and written as the window
// reports them (lower case), so "key:Space" binds the same key as "key:space".
#include "engine/desktop/InputMapFile.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/io/JsonFile.hpp"
#include "engine/io/SourcePlace.hpp"
#include "engine/io/NameMatch.hpp"
#include "engine/scene/InputMap.hpp"
#include "engine/base/Log.hpp"

namespace Waystrike::Engine {
namespace {

// Slots run from 0 to 7, so "pad7:a" is accepted and "pad8:a" refused.
constexpr int kMostPads = 8;
constexpr const char* kExpectedControl =
    "expected key:<key name> (key:space, key:left ctrl, key:a), mouse:left, mouse:right, mouse:middle, "
    "mouse:wheel, mouse:x, mouse:y, pad<N>:<button or axis> (pad0:a, pad1:leftx), or pointer<1|2>:trigger, "
    "pointer<1|2>:reload";

// Works byte by byte. The unsigned char parameter matters because std::tolower is undefined for
// negative values, which a plain char can hold.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

/// The control as the window names it, or nothing when it is not one.
std::optional<std::string> CanonicalControl(const std::string& control) {
  // SDL reads names as C strings: "key:a\0..." would otherwise pass as "key:a".
  if (std::any_of(control.begin(), control.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
    return std::nullopt;
  if (control.starts_with("key:")) {
    // The name goes to a key code and back, which settles its spelling: "key:LEFT CTRL" gives
    // SDL's "Left Ctrl" and ends as "key:left ctrl". An empty name after "key:" is unknown to SDL
    // and is refused.
    const SDL_Keycode key = SDL_GetKeyFromName(control.substr(4).c_str());
    if (key == SDLK_UNKNOWN) return std::nullopt;
    return "key:" + Lower(SDL_GetKeyName(key));
  }
  if (control.starts_with("mouse:")) {
    const std::string which = control.substr(6);
    // Mouse names, like the pointer names below, must match exactly: "mouse:Left" is refused,
    // while key and pad names may be written in either case.
    for (const char* known : {"left", "right", "middle", "wheel", "x", "y"}) {
      if (which == known) return control;
    }
    return std::nullopt;
  }
  for (const char* button : {"pointer1:trigger", "pointer1:reload", "pointer2:trigger", "pointer2:reload"}) {
    if (control == button) return control;
  }
  const std::size_t colon = control.find(':');
  // The colon has to be at index 4, which leaves one character for the slot: "pad:a" (colon at 3)
  // and "pad10:a" (colon at 5) are both refused.
  if (!control.starts_with("pad") || colon == std::string::npos || colon == 3 || colon > 4) return std::nullopt;
  const std::string slot = control.substr(3, colon - 3);
  // The digit test must come first, since std::stoi throws on text such as "x". With a single
  // character it cannot overflow either.
  if (!std::all_of(slot.begin(), slot.end(), [](unsigned char c) { return std::isdigit(c); }) ||
      std::stoi(slot) >= kMostPads)
    return std::nullopt;
  const std::string name = Lower(control.substr(colon + 1));
  // Either lookup is enough, as buttons and axes share this form; "pad1:LeftX" passes as an axis
  // and is returned as "pad1:leftx".
  if (SDL_GameControllerGetButtonFromString(name.c_str()) == SDL_CONTROLLER_BUTTON_INVALID &&
      SDL_GameControllerGetAxisFromString(name.c_str()) == SDL_CONTROLLER_AXIS_INVALID)
    return std::nullopt;
  return "pad" + slot + ":" + name;
}

/// "key:d|key:a" (an axis that reads +1 for the first and -1 for the second) or one control, as
/// the window names them; nothing, with `problem` saying why, for anything else.
std::optional<std::string> CanonicalBinding(const std::string& binding, std::string& problem) {
  const std::size_t bar = binding.find('|');
  std::string canonical;
  // Without a bar the first part is the whole text and the second is empty. Only the first bar
  // splits, so in "key:d|key:a|key:w" the second part is "key:a|key:w", which is no control and
  // fails.
  for (const std::string& control : {binding.substr(0, bar), bar == std::string::npos ? "" : binding.substr(bar + 1)}) {
    // An empty part is skipped only when there was no bar. "key:d|" therefore still fails on its
    // empty second half instead of passing as a single control.
    if (control.empty() && bar == std::string::npos) continue;
    const std::optional<std::string> named = CanonicalControl(control);
    if (!named) {
      problem = fmt::format("unknown control \"{}\": {}", control, kExpectedControl);
      return std::nullopt;
    }
    canonical += (canonical.empty() ? "" : "|") + *named;
  }
  if (canonical.empty()) {
    problem = "expected a control name, found an empty text";
    return std::nullopt;
  }
  return canonical;
}

}  // namespace

// Works in two stages: the whole file is checked into `bindings` first, and `map` is touched only
// once no error has been noted.
bool LoadInputMap(const std::filesystem::path& file, InputMap& map, std::vector<std::string>& errors) {
  // Read as input scripts are: size and JSON limits, the line and column of a syntax error,
  // repeated keys refused, at most 500 errors listed.
  LevelLoad::Diagnostics diagnostics;
  // Appends to `errors`, keeping what the caller had there, and returns false so that each failing
  // path can end with `return report()`.
  const auto report = [&] {
    SourcePlaces places;
    for (const LoadError& error : diagnostics.Take()) errors.push_back(error.ToString(places));
    return false;
  };
  std::optional<LevelLoad::JsonDocument> document = LevelLoad::ReadJsonFile(file, LoadLimits{}, diagnostics);
  if (!document) return report();
  const LevelLoad::Where top{&document->display, ""};
  if (!document->root.is_object()) {
    diagnostics.Add(top, "expected a JSON object of input names and their controls, { \"Fire1\": [\"key:space\"] }");
    return report();
  }
  std::vector<std::string> defaults;
  const InputMap defaultMap = InputMap::Defaults();
  for (const auto& [name, controls] : defaultMap.Entries()) defaults.push_back(name);
  // These are views into the strings of `defaults`, which must not be changed or destroyed while
  // `known` is in use.
  const std::vector<std::string_view> known(defaults.begin(), defaults.end());
  std::vector<std::pair<std::string, std::vector<std::string>>> bindings;
  for (const auto& [name, list] : document->root.items()) {
    // Both loops stop once the count is past the limit. Leaving early cannot bind half a file,
    // because the errors already noted make the load fail below.
    if (diagnostics.Count() > LevelLoad::Diagnostics::kMaxErrors) break;
    const LevelLoad::Where at = top / name;
    // A lone text such as "key:space" is refused too; one control still needs its list. The loop
    // then goes on, so that one run reports the problems of the other names as well.
    if (!list.is_array()) {
      diagnostics.Add(at, "expected a list of controls, [\"key:space\", \"pad0:a\"]");
      continue;
    }
    // Stays empty for an empty list, which is no error: the name then reaches Bind with no
    // controls.
    std::vector<std::string> controls;
    for (std::size_t i = 0; i < list.size() && diagnostics.Count() <= LevelLoad::Diagnostics::kMaxErrors; ++i) {
      if (!list[i].is_string()) {
        diagnostics.Add(at / i, "expected a control name as text");
        continue;
      }
      std::string problem;
      if (std::optional<std::string> binding = CanonicalBinding(list[i].get_ref<const std::string&>(), problem))
        controls.push_back(std::move(*binding));
      else
        diagnostics.Add(at / i, problem);
    }
    if (std::find(defaults.begin(), defaults.end(), name) == defaults.end()) {
      // Logged directly rather than added to `diagnostics`, where any entry would make the whole
      // load fail.
      if (const std::string hint = DidYouMean(name, known); !hint.empty())
        Log::Warning("{}", LoadError{document->display, at.pointer,
                                     fmt::format("\"{}\" is not an input name of the defaults{}; it is bound as given",
                                                 name, hint)}
                               .ToString());
    }
    bindings.emplace_back(name, std::move(controls));
  }
  if (!diagnostics.Empty()) return report();
  for (auto& [name, controls] : bindings) map.Bind(name, std::move(controls));
  return true;
}

}  // namespace Waystrike::Engine
