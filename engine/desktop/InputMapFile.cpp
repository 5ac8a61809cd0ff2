// Controls are checked against SDL's own key, button and axis names and written as the window
// reports them (lower case), so "key:Space" binds the same key as "key:space".
#include "engine/desktop/InputMapFile.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/io/NameMatch.hpp"
#include "engine/scene/Input.hpp"
#include "engine/base/Log.hpp"

namespace Waystrike::Engine {
namespace {

using Json = nlohmann::json;

constexpr int kMostPads = 8;
constexpr const char* kExpectedControl =
    "expected key:<key name> (key:space, key:left ctrl, key:a), mouse:left, mouse:right, mouse:middle, "
    "mouse:wheel, mouse:x, mouse:y, or pad<N>:<button or axis> (pad0:a, pad1:leftx)";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

/// The control as the window names it, or nothing when it is not one.
std::optional<std::string> CanonicalControl(const std::string& control) {
  // Prefixes are matched as written, in lower case; only the name after "key:" may vary in case,
  // as far as SDL's lookup allows.
  if (control.starts_with("key:")) {
    const SDL_Keycode key = SDL_GetKeyFromName(control.substr(4).c_str());
    if (key == SDLK_UNKNOWN) return std::nullopt;
    // SDL's own name for the key is used rather than the text given, so different spellings of one
    // key end up as the same string.
    return "key:" + Lower(SDL_GetKeyName(key));
  }
  if (control.starts_with("mouse:")) {
    const std::string which = control.substr(6);
    for (const char* known : {"left", "right", "middle", "wheel", "x", "y"}) {
      if (which == known) return control;
    }
    return std::nullopt;
  }
  // The colon must be at index 4, which leaves exactly one character for the slot: "pad0:a"
  // passes, "pad:a" (colon at 3) and "pad10:a" (colon at 5) do not.
  const std::size_t colon = control.find(':');
  if (!control.starts_with("pad") || colon == std::string::npos || colon == 3 || colon > 4) return std::nullopt;
  const std::string slot = control.substr(3, colon - 3);
  // The digit test comes first because std::stoi throws on text that is not a number. With a limit
  // of 8, pad0 to pad7 are accepted and pad8 and pad9 refused.
  if (!std::all_of(slot.begin(), slot.end(), [](unsigned char c) { return std::isdigit(c); }) ||
      std::stoi(slot) >= kMostPads)
    return std::nullopt;
  const std::string name = Lower(control.substr(colon + 1));
  if (SDL_GameControllerGetButtonFromString(name.c_str()) == SDL_CONTROLLER_BUTTON_INVALID &&
      SDL_GameControllerGetAxisFromString(name.c_str()) == SDL_CONTROLLER_AXIS_INVALID)
    return std::nullopt;
  return "pad" + slot + ":" + name;
}

}  // namespace

// Works in two stages: every entry is checked and collected in `bindings`, and the map is touched
// only once the whole file has passed. Problems do not stop the loop, so one run reports them all.
bool LoadInputMap(const std::filesystem::path& file, InputMap& map, std::vector<std::string>& errors) {
  // `errors` may already hold entries from the caller, so success is judged by whether it grew,
  // not by whether it is empty.
  const std::size_t before = errors.size();
  auto fail = [&](const std::string& pointer, const std::string& message) {
    errors.push_back(pointer.empty() ? fmt::format("{}: {}", file.string(), message)
                                     : fmt::format("{} at {}: {}", file.string(), pointer, message));
  };
  std::ifstream stream(file);
  if (!stream) {
    fail("", "cannot be read");
    return false;
  }
  // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
  // check reports together with a root that is not an object.
  const Json root = Json::parse(stream, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    fail("", "expected a JSON object of input names and their controls, { \"Fire1\": [\"key:space\"] }");
    return false;
  }
  std::vector<std::string> defaults;
  const InputMap defaultMap = InputMap::Defaults();
  for (const auto& [name, controls] : defaultMap.Entries()) defaults.push_back(name);
  // These views point into the strings of `defaults`, which must not change while they are in use.
  const std::vector<std::string_view> known(defaults.begin(), defaults.end());
  std::vector<std::pair<std::string, std::vector<std::string>>> bindings;
  for (const auto& [name, list] : root.items()) {
    // Building the path as a JSON pointer escapes "/" and "~" in a name, so "a/b" is reported as
    // "/a~1b".
    const std::string at = (Json::json_pointer() / name).to_string();
    if (!list.is_array()) {
      fail(at, "expected a list of controls, [\"key:space\", \"pad0:a\"]");
      continue;
    }
    std::vector<std::string> controls;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string where = fmt::format("{}/{}", at, i);
      if (!list[i].is_string()) {
        fail(where, "expected a control name as text");
        continue;
      }
      // "key:d|key:a": an axis that reads +1 for the first and -1 for the second.
      const std::string& binding = list[i].get_ref<const std::string&>();
      const std::size_t bar = binding.find('|');
      std::string canonical;
      // Without a bar the first part is the whole text and the second is empty and skipped. With a
      // bar both sides must name a control, so "key:d|" is reported as an error. Only the first
      // bar splits: in "key:a|key:b|key:c" the second part is "key:b|key:c", which is no key.
      for (const std::string& control : {binding.substr(0, bar), bar == std::string::npos ? "" : binding.substr(bar + 1)}) {
        if (control.empty() && bar == std::string::npos) continue;
        const std::optional<std::string> named = CanonicalControl(control);
        if (!named) {
          fail(where, fmt::format("unknown control \"{}\": {}", control, kExpectedControl));
          // Clearing drops a first half that was already accepted, so a pair is never kept as a
          // single control.
          canonical.clear();
          break;
        }
        canonical += (canonical.empty() ? "" : "|") + *named;
      }
      if (!canonical.empty()) controls.push_back(canonical);
    }
    if (std::find(defaults.begin(), defaults.end(), name) == defaults.end()) {
      // A name outside the defaults is only worth a warning, and only when a similar default
      // exists; it does not count as an error and is bound below.
      if (const std::string hint = DidYouMean(name, known); !hint.empty())
        Log::Warning("{} at {}: \"{}\" is not an input name of the defaults{}; it is bound as given", file.string(),
                     at, name, hint);
    }
    bindings.emplace_back(name, std::move(controls));
  }
  if (errors.size() != before) return false;
  for (auto& [name, controls] : bindings) map.Bind(name, std::move(controls));
  return true;
}

}  // namespace Waystrike::Engine
