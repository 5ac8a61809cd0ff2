// Reading and playing input scripts. Each event kind has a small reader of its own, found by
// its key in one table.
#include "app/InputScript.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/CommandOptions.hpp"
#include "app/RunLength.hpp"
#include "engine/base/PrintableText.hpp"
#include "engine/io/JsonFile.hpp"
#include "engine/io/SourcePlace.hpp"
#include "engine/scene/PointerDevices.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Ui.hpp"

namespace Waystrike::App {

using namespace Engine;
using LevelLoad::Diagnostics;
using LevelLoad::Json;
using LevelLoad::Where;

namespace {

using Kind = InputScript::Kind;
using Event = InputScript::Event;

/// What an event's reader adds to: the script's events, and the errors.
struct Reading {
  // Both references belong to the caller, so a Reading is good only while one event is being read.
  Diagnostics& errors;
  std::vector<Event>& events;
  // Copied into each event the reader adds; one entry may add several.
  std::uint64_t frame;
};

using EventReader = void (*)(const Json& value, const Where& where, Reading& reading);

// Shared by the kinds whose value is just a name or a path; `expected` is the whole error message.
// The type is tested before the text is fetched, since fetching a string from another JSON type
// throws.
void ReadName(const Json& value, const Where& where, Reading& reading, Kind kind, std::string_view expected) {
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
    return reading.errors.Add(where, std::string(expected));
  }
  reading.events.push_back({reading.frame, kind, value.get<std::string>(), 0, {}});
}

// Tests the type first, because converting a non-number would throw. The limit itself is allowed:
// -1000000 passes and 1000001 does not.
bool IsPixel(const Json& number) {
  return number.is_number() && std::isfinite(number.get<float>()) && std::abs(number.get<float>()) <= 1e6f;
}

// The size is checked before the two elements are read, so a short array is an error message and
// not a bad access.
void ReadPointer(const Json& value, const Where& where, Reading& reading) {
  if (!value.is_array() || value.size() != 2 || !IsPixel(value[0]) || !IsPixel(value[1])) {
    return reading.errors.Add(where, "expected the pointer position in pixels [x, y], each within ±1000000");
  }
  reading.events.push_back({reading.frame, Kind::Pointer, {}, 0, {value[0].get<float>(), value[1].get<float>()}});
}

bool IsFinite(const Json& number) { return number.is_number() && std::isfinite(number.get<float>()); }

// One entry can set several axes: { "Horizontal": 1, "Vertical": -0.5 } adds two events on the
// same frame. A bad axis is reported and skipped, and the others are still read, so one load shows
// all the wrong axes of the entry.
void ReadAxes(const Json& value, const Where& where, Reading& reading) {
  if (!value.is_object() || value.empty()) {
    return reading.errors.Add(where, "expected axis values by name, { \"Horizontal\": 1 }");
  }
  for (const auto& [axis, level] : value.items()) {
    // A recording keeps a key-driven axis mid-way through smoothing as its two values.
    const bool split = level.is_object() && level.size() == 2 && level.contains("raw") && level.contains("smoothed") &&
                       IsFinite(level["raw"]) && IsFinite(level["smoothed"]);
    if (!IsFinite(level) && !split) {
      reading.errors.Add(where / axis, fmt::format("expected a finite number, or {{ \"raw\": number, \"smoothed\": "
                                                   "number }}, found {}",
                                                   level.dump()));
      continue;
    }
    // A plain number serves as both values, so 1 gives raw 1 and smoothed 1, with nothing left to
    // smooth. The split form keeps the two apart, for instance raw 1 with smoothed 0.4.
    const float raw = split ? level["raw"].get<float>() : level.get<float>();
    reading.events.push_back({reading.frame, Kind::Axis, axis, raw, {}, split ? level["smoothed"].get<float>() : raw});
  }
}

// The message is prepared for a value that is no number; CheckFrameTime sees only numbers and can
// put its own reason in `error`.
void ReadFrameTimeEvent(const Json& value, const Where& where, Reading& reading) {
  std::string error = "expected this frame's time in seconds, found " + std::string(LevelLoad::DescribeJson(value));
  const std::optional<float> seconds = value.is_number() ? CheckFrameTime(value.get<double>(), error) : std::nullopt;
  if (!seconds) return reading.errors.Add(where, error);
  reading.events.push_back({reading.frame, Kind::FrameTime, {}, *seconds, {}});
}

void ReadTouches(const Json& value, const Where& where, Reading& reading) {
  // Only an unsigned JSON integer counts, so -1 and 2.0 are refused as well as 11.
  if (!value.is_number_unsigned() || value.get<std::uint64_t>() > 10) {
    return reading.errors.Add(where, "expected the number of touches, 0 to 10");
  }
  reading.events.push_back({reading.frame, Kind::Touches, {}, value.get<float>(), {}});
}

void ReadMouse(const Json& value, const Where& where, Reading& reading) {
  // Comparing JSON of another type with a string is merely unequal, so a number or null ends in
  // the same message without a type check.
  if (value != "down" && value != "up") return reading.errors.Add(where, "expected \"down\" or \"up\"");
  // The button's state travels in the event's number: Apply takes anything but 0 as down.
  reading.events.push_back({reading.frame, Kind::Mouse, {}, value == "down" ? 1.f : 0.f, {}});
}

/// { "player": 1 or 2, "at": [x, y], "outside": true }; without "at" the player has no device.
void ReadAim(const Json& value, const Where& where, Reading& reading) {
  const std::string expected =
      "expected a pointing device's aim, { \"player\": 1 or 2, \"at\": [x, y] in pixels, \"outside\": true or "
      "false }, \"at\" and \"outside\" left out when the player has no device";
  // Must come before the lookups below, which need an object.
  if (!value.is_object()) return reading.errors.Add(where, expected);
  const auto player = value.find("player");
  const auto at = value.find("at");
  const auto outside = value.find("outside");
  // An unknown key refuses the whole event, so a misspelt "at" is not mistaken for a player
  // without a device.
  const bool knownKeys = std::all_of(value.items().begin(), value.items().end(), [](const auto& item) {
    return item.key() == "player" || item.key() == "at" || item.key() == "outside";
  });
  // The order of the tests matters: the iterator is compared with the end before it is read, and
  // the type is checked before the number is fetched.
  const bool playerOk = player != value.end() && player->is_number_unsigned() && player->get<std::uint64_t>() >= 1 &&
                        player->get<std::uint64_t>() <= 2;
  const bool atOk = at == value.end() || (at->is_array() && at->size() == 2 && IsPixel((*at)[0]) && IsPixel((*at)[1]));
  // "outside" describes a position, so it is accepted only together with "at".
  const bool outsideOk = outside == value.end() || (outside->is_boolean() && at != value.end());
  if (!knownKeys || !playerOk || !atOk || !outsideOk) return reading.errors.Add(where, expected);
  // The player's number, 1 or 2, is stored in the event's value field; Apply casts it back to a
  // whole number.
  Event event{reading.frame, Kind::Aim, {}, player->get<float>(), {}};
  // Without "at" this is false, and Apply then passes on an empty aim instead of the pointer's
  // default position.
  event.aiming = at != value.end();
  if (event.aiming) event.pointer = {(*at)[0].get<float>(), (*at)[1].get<float>()};
  event.outside = outside != value.end() && outside->get<bool>();
  reading.events.push_back(event);
}

// Ties a key of the script to the function that reads its value.
struct EventKind {
  std::string_view key;
  EventReader read;
};

// A new kind needs a row here and a case in Apply. The keys also make up the list in the "unknown
// event" message, so that follows by itself. The lambdas capture nothing, which is what lets them
// be stored as plain function pointers.
constexpr EventKind kEventKinds[] = {
    {"down",
     [](const Json& v, const Where& w, Reading& r) { ReadName(v, w, r, Kind::Down, "expected a button name"); }},
    {"up", [](const Json& v, const Where& w, Reading& r) { ReadName(v, w, r, Kind::Up, "expected a button name"); }},
    {"pointer", ReadPointer},
    {"axis", ReadAxes},
    {"touches", ReadTouches},
    {"mouse", ReadMouse},
    {"click",
     [](const Json& v, const Where& w, Reading& r) {
       ReadName(v, w, r, Kind::Click, "expected the path of an interface button, \"Canvas/Button\"");
     }},
    {"dt", ReadFrameTimeEvent},
    {"aim", ReadAim},
};

// Taken from the table each time it is asked for, so messages name exactly the keys that FindKind
// knows.
std::vector<std::string_view> EventKeys() {
  std::vector<std::string_view> keys;
  for (const EventKind& kind : kEventKinds) keys.push_back(kind.key);
  return keys;
}

// Returns a pointer into the constant table, valid for the whole run, or null for an unknown key.
const EventKind* FindKind(std::string_view key) {
  for (const EventKind& kind : kEventKinds) {
    if (kind.key == key) return &kind;
  }
  return nullptr;
}

/// One entry of "events": its frame and exactly one event kind.
void ReadEvent(const Json& entry, const Where& where, Diagnostics& errors, std::vector<Event>& events) {
  // For an entry that is no object `frame` becomes the end iterator, so it fails the next test
  // with the same message as a missing frame. Frames count from 1; 0 is refused.
  auto frame = entry.is_object() ? entry.find("frame") : entry.end();
  if (frame == entry.end() || !frame->is_number_unsigned() || frame->get<std::uint64_t>() == 0) {
    return errors.Add(where / "frame", "expected \"frame\": a frame number from 1");
  }
  const EventKind* found = nullptr;
  std::string_view foundKey;
  bool several = false;
  for (const auto& [key, value] : entry.items()) {
    if (key == "frame") continue;
    const EventKind* kind = FindKind(key);
    if (kind == nullptr) {
      errors.Add(where / key, fmt::format("unknown event \"{}\": expected one of {}{}", key,
                                          fmt::join(EventKeys(), ", "), errors.Hint(key, EventKeys())));
      return;
    }
    // Evaluated before `found` is replaced. With "down" and "up" in one entry, "down" leaves it
    // false, then "up" sees `found` set and makes it true.
    several = several || found != nullptr;
    found = kind;
    // Views the table's text rather than the loop's key, so it stays valid after the loop.
    foundKey = kind->key;
  }
  // Covers both an entry with only "frame" and one with two or more events; neither adds anything
  // to the script.
  if (found == nullptr || several) return errors.Add(where, "expected exactly one event besides \"frame\"");
  Reading reading{errors, events, frame->get<std::uint64_t>()};
  found->read(entry[std::string(foundKey)], where / foundKey, reading);
}

/// The script's "dt", when it has one.
std::optional<float> ReadFrameTime(const Json& root, const Where& where, Diagnostics& errors) {
  auto dt = root.find("dt");
  // An absent "dt" and a wrong one both return nothing; only the wrong one leaves an error.
  if (dt == root.end()) return std::nullopt;
  std::string error = "expected the frame time in seconds, found " + std::string(LevelLoad::DescribeJson(*dt));
  std::optional<float> seconds = dt->is_number() ? CheckFrameTime(dt->get<double>(), error) : std::nullopt;
  if (!seconds) errors.Add(where / "dt", error);
  return seconds;
}

/// What a recording was made with; the command line may still say otherwise.
void ReadRecorded(const Json& root, const Where& top, Diagnostics& errors, InputScript::Header& header) {
  // The keys are optional and independent: a wrong one is reported and its header field keeps its
  // default, while the others are still read.
  if (auto seed = root.find("seed"); seed != root.end()) {
    if (!seed->is_number_unsigned()) errors.Add(top / "seed", "expected the random seed: a whole number from 0");
    else header.seed = seed->get<std::uint64_t>();
  }
  if (auto screen = root.find("screen"); screen != root.end()) {
    // Parsed only to validate it; the header keeps the text "WxH", the form in which the size
    // option is written too.
    if (!screen->is_string() || !ParseScreenSize(screen->get_ref<const std::string&>()))
      errors.Add(top / "screen", "expected the screen size in pixels, \"WxH\" such as \"1280x720\"");
    else header.screen = screen->get<std::string>();
  }
  if (auto frames = root.find("frames"); frames != root.end()) {
    // The type is checked before the number is fetched, and the upper limit itself is allowed.
    if (!frames->is_number_unsigned() || frames->get<std::uint64_t>() == 0 ||
        frames->get<std::uint64_t>() > FrameLimits::kMaxFrames)
      errors.Add(top / "frames", fmt::format("expected the number of frames to run, 1 to {}", FrameLimits::kMaxFrames));
    else header.frames = frames->get<std::uint64_t>();
  }
  if (auto mobile = root.find("mobile"); mobile != root.end()) {
    if (!mobile->is_boolean()) errors.Add(top / "mobile", "expected true or false");
    else header.mobile = mobile->get<bool>();
  }
}

// Has to name every key that ReadFrameTime, ReadRecorded and ReadScript look up: one left out
// would be refused as unknown even though it is read.
constexpr std::string_view kTopKeys[] = {"dt", "events", "seed", "screen", "frames", "mobile"};

/// Reads a script's header and events; a problem is in `errors` afterwards.
void ReadScript(const std::filesystem::path& file, Diagnostics& errors, InputScript::Header& header,
                std::vector<Event>& events) {
  std::optional<LevelLoad::JsonDocument> document = LevelLoad::ReadJsonFile(file, LoadLimits{}, errors);
  if (!document) return;
  // Points at the document's display name, so `document` must stay alive as long as places are
  // made from it.
  const Where top{&document->display, ""};
  const Json& root = document->root;
  if (!root.is_object()) return errors.Add(top, "expected a JSON object { \"dt\": seconds, \"events\": [ ... ] }");
  const std::vector<std::string_view> topKeys(std::begin(kTopKeys), std::end(kTopKeys));
  for (const auto& [key, value] : root.items()) {
    // An unknown key does not stop the reading; the rest is checked too, so that one load reports
    // more than the first mistake.
    if (std::find(topKeys.begin(), topKeys.end(), key) == topKeys.end()) {
      errors.Add(top / key, fmt::format("unknown key \"{}\": expected one of {}{}", key, fmt::join(topKeys, ", "),
                                        errors.Hint(key, topKeys)));
    }
  }
  header.frameTime = ReadFrameTime(root, top, errors);
  ReadRecorded(root, top, errors, header);
  auto list = root.find("events");
  if (list == root.end() || !list->is_array()) return errors.Add(top / "events", "expected an array of events");
  // Stops once the count has passed the limit, so a long script with the same mistake in every
  // entry does not go on collecting errors.
  for (std::size_t i = 0; i < list->size() && errors.Count() <= Diagnostics::kMaxErrors; ++i) {
    ReadEvent((*list)[i], top / "events" / i, errors, events);
  }
}

}  // namespace

// All or nothing: with a single error the messages are appended to `errors` and no script is
// returned, even if most events were read well. What `errors` already held is kept.
std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::vector<std::string>& errors) {
  Diagnostics diagnostics;
  InputScript script;
  script.file_ = file.string();
  ReadScript(file, diagnostics, script.header_, script.events_);
  if (!diagnostics.Empty()) {
    SourcePlaces places;
    for (const LoadError& error : diagnostics.Take()) errors.push_back(error.ToString(places));
    return std::nullopt;
  }
  // Apply finds a frame by binary search, so the events must be in frame order. The sort is stable
  // because order within a frame matters: "down" followed by "up" for one button must be played as
  // written.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  for (const Event& event : script.events_) {
    // A later entry overwrites an earlier one: for two "dt" events on frame 5, 0.02 then 0.05, the
    // frame takes 0.05.
    if (event.kind == Kind::FrameTime) script.frameTimes_[event.frame] = event.value;
  }
  return script;
}

// Only frames with a "dt" event of their own are in the map; the caller says what holds for the
// others.
float InputScript::FrameTimeOf(std::uint64_t frame, float otherwise) const {
  const auto found = frameTimes_.find(frame);
  return found == frameTimes_.end() ? otherwise : found->second;
}

// Plays the events of exactly this frame. With events on frames 1, 3, 3 and 7, a call for 3 starts
// at the second event and plays two, and a call for 5 plays none. It keeps no position, so a frame
// that is never asked for is skipped and one asked for twice is played twice.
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
        // The raw and the smoothed value go in together, so an axis recorded midway through
        // smoothing resumes from there.
        input.SetAxis(event->name, event->value, event->smoothed);
        break;
      case Kind::Touches:
        input.SetTouchCount(static_cast<int>(event->value));
        break;
      case Kind::Mouse:
        input.SetMouseButton(event->value != 0);
        break;
      case Kind::Click: {
        // Part of the frame's input: the click runs once the frame's start hooks have run.
        World* target = &world;
        // The posted function runs after this one has returned, so it owns copies of the path and
        // the message and reads nothing from the event. `target` is a bare pointer: the world must
        // still exist when the function runs.
        std::string path = event->name;
        std::string failed = fmt::format("{}: frame {}: the click on \"{}\" cannot be carried out: there is no button at that path",
                                         file_, frame, PrintableText(path));
        world.PostInterfaceEvent([target, path, failed = std::move(failed), failure = failure_] {
          // A button that is there but not clickable is the game's state, not a wrong script.
          const Object* object = target->FindByPath(path);
          // Looked up before the click, since the click's own handlers may change the scene and
          // the button could be gone afterwards.
          const bool button = object != nullptr && object->GetComponent<Button>() != nullptr;
          // The click is attempted first in the condition, so it always takes place. The message
          // is kept only if there was no button and none is stored yet, so the first failure is
          // the one that remains.
          if (!Ui::ClickButtonByPath(*target, path) && !button && failure->empty()) *failure = failed;
        });
        break;
      }
      case Kind::FrameTime:
        break;  // read by the run through FrameTimeOf
      case Kind::Aim:
        // An event without a position hands over an empty optional, which says that this player
        // has no device, rather than an aim at (0, 0).
        world.Extension<PointerDevices>().SetScriptedAim(
            static_cast<int>(event->value),
            event->aiming ? std::optional<PointerAim>(PointerAim{event->pointer, event->outside}) : std::nullopt);
        break;
    }
  }
}

}  // namespace Waystrike::App
