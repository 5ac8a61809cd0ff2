// Reading and playing input scripts.
#include "app/InputScript.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/ValueWriter.hpp"
#include "engine/io/NameMatch.hpp"
#include "engine/ui/Ui.hpp"

namespace Waystrike::App {

using namespace Engine;

namespace {

constexpr std::string_view kEventKeys[] = {"down", "up", "pointer", "axis", "touches", "mouse", "click"};

}  // namespace

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::vector<std::string>& errors) {
  const std::string name = file.string();
  auto fail = [&](const std::string& pointer, const std::string& message) {
    errors.push_back(pointer.empty() ? fmt::format("{}: {}", name, message)
                                     : fmt::format("{} at {}: {}", name, pointer, message));
  };
  std::ifstream stream(file);
  if (!stream) {
    fail("", "cannot be read");
    return std::nullopt;
  }
  Json root = Json::parse(stream, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    fail("", "expected a JSON object { \"dt\": seconds, \"events\": [ ... ] }");
    return std::nullopt;
  }
  InputScript script;
  for (const auto& [key, value] : root.items()) {
    if (key != "dt" && key != "events") fail("/" + key, "unknown key: expected \"dt\" or \"events\"");
  }
  if (auto dt = root.find("dt"); dt != root.end()) {
    if (!dt->is_number() || !(dt->get<double>() > 0) || dt->get<double>() > 1) {
      fail("/dt", "expected the frame time in seconds: a number above 0 and at most 1");
    } else {
      script.frameTime_ = dt->get<float>();
    }
  }
  auto events = root.find("events");
  if (events == root.end() || !events->is_array()) {
    fail("/events", "expected an array of events");
    return std::nullopt;
  }
  std::size_t before = errors.size();
  for (std::size_t i = 0; i < events->size(); ++i) {
    const Json& entry = (*events)[i];
    std::string at = fmt::format("/events/{}", i);
    auto frame = entry.is_object() ? entry.find("frame") : entry.end();
    if (frame == entry.end() || !frame->is_number_unsigned() || frame->get<std::uint64_t>() == 0) {
      fail(at + "/frame", "expected \"frame\": a frame number from 1");
      continue;
    }
    std::size_t atStart = errors.size();
    std::vector<std::string_view> actions;
    for (const auto& [key, value] : entry.items()) {
      if (key == "frame") continue;
      if (std::find(std::begin(kEventKeys), std::end(kEventKeys), key) == std::end(kEventKeys)) {
        fail(at + "/" + key,
             fmt::format("unknown event \"{}\": expected one of down, up, pointer, axis, touches, mouse, click{}", key,
                         DidYouMean(key, {std::begin(kEventKeys), std::end(kEventKeys)})));
      } else {
        actions.push_back(key);
      }
    }
    if (actions.size() != 1) {
      if (errors.size() == atStart) fail(at, "expected exactly one event besides \"frame\"");
      continue;
    }
    Event event;
    event.frame = frame->get<std::uint64_t>();
    std::string_view action = actions.front();
    const Json& value = entry[std::string(action)];
    std::string where = at + "/" + std::string(action);
    if (action == "down" || action == "up" || action == "click") {
      if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        fail(where, action == "click" ? "expected the path of an interface button, \"Canvas/Button\""
                                      : "expected a button name");
        continue;
      }
      event.kind = action == "down" ? Kind::Down : action == "up" ? Kind::Up : Kind::Click;
      event.name = value.get<std::string>();
      script.events_.push_back(std::move(event));
    } else if (action == "pointer") {
      auto pixel = [](const Json& number) {
        return number.is_number() && std::isfinite(number.get<float>()) && std::abs(number.get<float>()) <= 1e6f;
      };
      if (!value.is_array() || value.size() != 2 || !pixel(value[0]) || !pixel(value[1])) {
        fail(where, "expected the pointer position in pixels [x, y], each within ±1000000");
        continue;
      }
      event.kind = Kind::Pointer;
      event.pointer = {value[0].get<float>(), value[1].get<float>()};
      script.events_.push_back(std::move(event));
    } else if (action == "axis") {
      if (!value.is_object() || value.empty()) {
        fail(where, "expected axis values by name, { \"Horizontal\": 1 }");
        continue;
      }
      for (const auto& [axis, level] : value.items()) {
        if (!level.is_number() || !std::isfinite(level.get<float>())) {
          fail(where + "/" + axis, "expected a number");
          continue;
        }
        script.events_.push_back({event.frame, Kind::Axis, axis, level.get<float>(), {}});
      }
    } else if (action == "touches") {
      if (!value.is_number_unsigned() || value.get<std::uint64_t>() > 10) {
        fail(where, "expected the number of touches, 0 to 10");
        continue;
      }
      script.events_.push_back({event.frame, Kind::Touches, {}, value.get<float>(), {}});
    } else {
      if (value != "down" && value != "up") {
        fail(where, "expected \"down\" or \"up\"");
        continue;
      }
      script.events_.push_back({event.frame, Kind::Mouse, {}, value == "down" ? 1.f : 0.f, {}});
    }
  }
  if (errors.size() != before) return std::nullopt;
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  return script;
}

void InputScript::Apply(World& world, std::uint64_t frame) const {
  Input& input = world.GetInput();
  auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                [](const Event& event, std::uint64_t wanted) { return event.frame < wanted; });
  for (auto event = first; event != events_.end() && event->frame == frame; ++event) {
    switch (event->kind) {
      case Kind::Down:
        input.PressButton(event->name);
        break;
      case Kind::Up:
        input.ReleaseButton(event->name);
        break;
      case Kind::Pointer:
        input.SetPointer(event->pointer);
        break;
      case Kind::Axis:
        input.SetAxis(event->name, event->value);
        break;
      case Kind::Touches:
        input.SetTouchCount(static_cast<int>(event->value));
        break;
      case Kind::Mouse:
        input.SetMouseButton(event->value != 0);
        break;
      case Kind::Click: {
        // Part of the frame's input: the click runs once the frame's time is set.
        World* target = &world;
        std::string path = event->name;
        world.PostInterfaceEvent([target, path] { Ui::ClickButtonByPath(*target, path); });
        break;
      }
    }
  }
}

}  // namespace Waystrike::App
