// A button's edges within one frame are written in the order that gives the same edges again:
// a release before a press when it was held, a press before a release when it was not.
#include "engine/desktop/InputRecorder.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/base/Log.hpp"
#include "engine/files/FileReplacement.hpp"
#include "engine/scene/PointerDevices.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

using Json = nlohmann::ordered_json;

}  // namespace

// The file is neither opened nor checked here; a bad path shows only when Write runs. The seed and
// the mobile flag are just kept for the header.
InputRecorder::InputRecorder(std::filesystem::path file, std::uint64_t seed, bool mobile)
    : file_(std::move(file)), seed_(seed), mobile_(mobile) {}

// Kept back because the frame number is known only when AfterStep counts the step: a click before
// the first step is written under frame 1.
void InputRecorder::Click(std::string path) { pendingClicks_.push_back(std::move(path)); }

void InputRecorder::Add(const std::string& event) { events_.push_back(event); }

// Must be called once for each step, since `frame_` counts the calls and every event carries it.
// The state remembered from the previous call decides what is written, so a frame where nothing
// changed adds no events.
void InputRecorder::AfterStep(const World& world, float dt) {
  ++frame_;
  if (frame_ == 1) {
    // The first frame's time becomes the header's "dt", and later frames are compared with it, not
    // with the frame before. Steps of 0.016, 0.016, 0.020 and 0.016 give one "dt" event, for frame
    // 3. The screen size is taken here only.
    firstFrameTime_ = dt;
    screen_ = world.ScreenSize();
  } else if (dt != firstFrameTime_) {
    Add(Json{{"frame", frame_}, {"dt", dt}}.dump());
  }
  const Input& input = world.GetInput();
  if (input.PointerPosition() != pointer_) {
    pointer_ = input.PointerPosition();
    Add(Json{{"frame", frame_}, {"pointer", {pointer_.x, pointer_.y}}}.dump());
  }
  if (input.TouchCount() != touches_) {
    touches_ = input.TouchCount();
    Add(Json{{"frame", frame_}, {"touches", touches_}}.dump());
  }
  const bool down = input.GetMouseButtonDown(), up = input.GetMouseButtonUp();
  for (const bool press : mouseHeld_ ? std::array{false, true} : std::array{true, false}) {
    if (press ? down : up) Add(Json{{"frame", frame_}, {"mouse", press ? "down" : "up"}}.dump());
  }
  // Updated only after the loop, which needs the state from the end of the previous step to choose
  // its order.
  mouseHeld_ = input.GetMouseButton();
  RecordButtons(world);
  RecordAxes(world);
  RecordAims(world);
  for (const std::string& path : pendingClicks_) Add(Json{{"frame", frame_}, {"click", path}}.dump());
  // Without this the same clicks would be written again on the next frame.
  pendingClicks_.clear();
}

void InputRecorder::RecordButtons(const World& world) {
  const Input& input = world.GetInput();
  for (const auto& [name, controls] : input.Map().Entries()) {
    // A name seen for the first time starts as not held. Events carry the input's name and not its
    // controls.
    bool& held = held_[name];
    const bool down = input.GetButtonDown(name), up = input.GetButtonUp(name);
    for (const bool press : held ? std::array{false, true} : std::array{true, false}) {
      if (press ? down : up) Add(Json{{"frame", frame_}, {press ? "down" : "up", name}}.dump());
    }
    held = input.GetButton(name);
  }
}

void InputRecorder::RecordAxes(const World& world) {
  const Input& input = world.GetInput();
  for (const auto& [name, controls] : input.Map().Entries()) {
    const std::pair<float, float> now{input.GetAxisRaw(name), input.GetAxis(name)};
    // Starts at 0 and 0 for a new name, so an axis at rest writes nothing.
    auto& last = axes_[name];
    if (now == last) continue;
    last = now;
    // Keys smooth their axis: the two values differ until it settles.
    const Json value = now.first == now.second ? Json(now.first) : Json{{"raw", now.first}, {"smoothed", now.second}};
    // The doubled braces make an object with one member, the name and its value; single braces
    // would make a two-element array.
    Add(Json{{"frame", frame_}, {"axis", {{name, value}}}}.dump());
  }
}

// Where each player's gun pointed, as the game read it: a replay has no guns.
void InputRecorder::RecordAims(const World& world) {
  const auto* devices = world.FindExtension<PointerDevices>();
  for (int player = 1; player <= PointerDevices::kPlayers; ++player) {
    // Without the extension no player has an aim, which equals the starting state, so nothing is
    // recorded.
    const std::optional<PointerAim> aim = devices ? devices->Aim(player) : std::nullopt;
    std::optional<PointerAim>& last = aims_[player - 1];
    // The first test ensures that both are set or both are empty, so `last` is read only when it
    // holds a value.
    const bool same = aim.has_value() == last.has_value() &&
                      (!aim || (aim->pixels == last->pixels && aim->outside == last->outside));
    if (same) continue;
    last = aim;
    Json event{{"player", player}};
    // When the aim is lost, the event names only the player, without "at" or "outside".
    if (aim) {
      event["at"] = {aim->pixels.x, aim->pixels.y};
      event["outside"] = aim->outside;
    }
    Add(Json{{"frame", frame_}, {"aim", event}}.dump());
  }
}

bool InputRecorder::Write() const {
  Json header = Json::object();
  // A session that ended before its first step still gets a usable header: 1/60 of a second and
  // one frame.
  header["dt"] = frame_ > 0 ? firstFrameTime_ : 1.0f / 60.0f;
  header["seed"] = seed_;
  header["screen"] = fmt::format("{}x{}", static_cast<int>(screen_.x), static_cast<int>(screen_.y));
  header["frames"] = std::max<std::uint64_t>(frame_, 1);
  if (mobile_) header["mobile"] = true;
  std::string text = header.dump();
  text.pop_back();  // the events follow inside the same object, one a line
  text += ",\"events\":[\n";
  // The last event gets no comma, as JSON allows none before the closing bracket.
  for (std::size_t i = 0; i < events_.size(); ++i) text += events_[i] + (i + 1 < events_.size() ? ",\n" : "\n");
  text += "]}\n";
  if (const std::string problem = ReplaceFile(file_, text); !problem.empty()) {
    Log::Error("desktop: the recording \"{}\" cannot be written: {}", file_.string(), problem);
    return false;
  }
  Log::Information("desktop: {} frame(s) recorded to \"{}\"", frame_, file_.string());
  return true;
}

}  // namespace Waystrike::Engine
