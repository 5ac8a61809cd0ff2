// Named input: button edges, axis smoothing and latching.
#include "engine/scene/Input.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.hpp"

namespace Waystrike::Engine {
namespace {

/// Units per second a smoothed axis moves toward its raw value.
constexpr float kSensitivity = 3.0f;
/// Sticks rest a little off centre; below this they read 0 so that a resting pad never counts
/// as axis input.
constexpr float kStickDeadZone = 0.2f;

// These controls carry movement, not a level: SetControl sums them, and LatchDeltas gives each sum
// to a single frame.
bool IsDelta(std::string_view control) {
  return control == "mouse:x" || control == "mouse:y" || control == "mouse:wheel";
}

/// Splits "key:d|key:a" into its positive and negative control; a single control has no negative.
std::pair<std::string_view, std::string_view> SplitPair(std::string_view binding) {
  const std::size_t bar = binding.find('|');
  if (bar == std::string_view::npos) return {binding, {}};
  return {binding.substr(0, bar), binding.substr(bar + 1)};
}

// Looks at both halves of a pair, so a change of "key:a" also refreshes a button bound to
// "key:d|key:a".
bool Mentions(const std::vector<std::string>& bindings, std::string_view control) {
  for (const std::string& binding : bindings) {
    const auto [positive, negative] = SplitPair(binding);
    if (positive == control || negative == control) return true;
  }
  return false;
}

// Keeps NaN and infinity out of the stored state; a NaN added to a pending delta, for one, would
// swallow the other motion in that sum.
bool IsFiniteInput(std::string_view what, std::string_view name, float value) {
  if (std::isfinite(value)) return true;
  Log::Error("Input {} \"{}\" was given {}; a finite value is needed, the input is left as it was", what,
             name, value);
  return false;
}

}  // namespace

void Input::ButtonState::Set(bool level) {
  // Only a change of level makes an edge, so the refresh in each frame and repeated key events add
  // no further presses.
  if (level == pressed) return;
  pressed = level;
  (level ? pendingDown : pendingUp) = true;
}

// The level is copied but the edges come from their own flags: a press and release between two
// frames reports down and up both true with held false.
void Input::ButtonState::Latch() {
  held = pressed;
  down = pendingDown;
  up = pendingUp;
  pendingDown = false;
  pendingUp = false;
}

Input::Input() : map_(InputMap::Defaults()) {}

bool Input::GetButtonDown(std::string_view name) const {
  const ButtonState* button = FindButton(name);
  return button != nullptr && button->down;
}

bool Input::GetButton(std::string_view name) const {
  const ButtonState* button = FindButton(name);
  return button != nullptr && button->held;
}

bool Input::GetButtonUp(std::string_view name) const {
  const ButtonState* button = FindButton(name);
  return button != nullptr && button->up;
}

float Input::GetAxis(std::string_view name) const {
  const AxisState* axis = FindAxis(name);
  return axis == nullptr ? 0.0f : axis->smoothed;
}

float Input::GetAxisRaw(std::string_view name) const {
  const AxisState* axis = FindAxis(name);
  return axis == nullptr ? 0.0f : axis->raw;
}

bool Input::GetMouseButton() const { return mouse_.held; }
bool Input::GetMouseButtonDown() const { return mouse_.down; }
bool Input::GetMouseButtonUp() const { return mouse_.up; }

// With multi-touch off, 3 touches read as 1 while 0 stays 0.
int Input::TouchCount() const { return multiTouch_ || touches_ < 1 ? touches_ : 1; }

void Input::CountTouches() {
  // A finger that has lifted may still be in the list, waiting for a frame to report it, so it is
  // left out of the count.
  touches_ = static_cast<int>(std::count_if(liveTouches_.begin(), liveTouches_.end(), [](const Touch& t) { return !t.ended; }));
}

std::vector<Input::Touch>::iterator Input::FindTouch(long long id) {
  return std::find_if(liveTouches_.begin(), liveTouches_.end(), [id](const Touch& t) { return t.id == id; });
}

void Input::SetTouch(long long id, Vector2 pixels) {
  pendingDeviceUse_ = true;
  const auto found = FindTouch(id);
  if (found != liveTouches_.end()) {
    // The began flag is left alone here, so a finger that lands and moves before the next frame is
    // still reported as just landed.
    found->position = pixels;
    found->ended = false;
  } else {
    liveTouches_.push_back({id, pixels, true, false});
  }
  CountTouches();
}

// A finger that no frame has seen yet stays until the next frame has reported it.
void Input::EndTouch(long long id) {
  const auto found = FindTouch(id);
  if (found == liveTouches_.end()) return;
  // Marking instead of erasing keeps a quick tap alive until BeginFrame has copied it; a finger
  // already reported goes at once.
  if (found->began) found->ended = true;
  else liveTouches_.erase(found);
  CountTouches();
}

void Input::SetMultiTouchEnabled(bool enabled) {
  if (enabled == multiTouch_) return;
  multiTouch_ = enabled;
  if (onMultiTouchChanged) onMultiTouchChanged(enabled);
}

void Input::PressButton(std::string_view name) {
  // Indexing creates the state if needed, so a script can press a name that the input map lacks,
  // and reading it then gives no warning.
  buttons_[std::string(name)].scripted = true;
  RefreshButton(name);
}

void Input::ReleaseButton(std::string_view name) {
  // Clears only the script's hold; the button stays pressed while a bound control is still down.
  buttons_[std::string(name)].scripted = false;
  RefreshButton(name);
}

void Input::SetAxis(std::string_view name, float raw, float smoothed) {
  // Both values are checked before the entry is created or changed, so a refused call cannot
  // switch the axis to scripted values.
  if (!IsFiniteInput("axis", name, raw) || !IsFiniteInput("axis", name, smoothed)) return;
  AxisState& axis = axes_[std::string(name)];
  axis.scripted = true;
  axis.scriptedRaw = raw;
  axis.scriptedSmoothed = smoothed;
}

void Input::SetMouseButton(bool held) {
  mouse_.scripted = held;
  RefreshMouse();
}

void Input::SetControl(std::string_view control, float value) {
  if (!IsFiniteInput("control", control, value)) return;
  // A pad control at 0.1 is resting noise and does not count as use, but a key at 1 or a mouse
  // motion of 0.1 does. A release, with value 0, does not count for either.
  if (std::abs(value) >= (control.starts_with("pad") ? kStickDeadZone : 0.0f) && value != 0) pendingDeviceUse_ = true;
  if (IsDelta(control)) {
    // Several motion events may arrive before a frame; the frame sees their sum.
    const auto it = pendingDeltas_.find(control);
    if (it == pendingDeltas_.end()) pendingDeltas_.emplace(std::string(control), value);
    else it->second += value;
    // Buttons bound to a delta are not refreshed here; BeginFrame does it once the sum is latched.
    return;
  }
  const auto it = controls_.find(control);
  if (it == controls_.end()) controls_.emplace(std::string(control), value);
  else it->second = value;
  // Buttons follow their controls at once, so a press and release before one frame both count.
  for (const auto& [name, bindings] : map_.Entries()) {
    if (Mentions(bindings, control)) RefreshButton(name);
  }
  if (control == "mouse:left") RefreshMouse();
}

void Input::BeginFrame(float realDeltaTime) {
  // Reading and clearing in one step makes a single use show for one frame only.
  deviceUsed_ = std::exchange(pendingDeviceUse_, false);
  // Has to come before the buttons and axes below, which read the latched deltas through
  // ControlValue.
  LatchDeltas();
  // Copied before the clean-up below, so a tap within one frame is reported with began and ended
  // both set and then dropped from the live list.
  frameTouches_ = liveTouches_;
  if (!multiTouch_ && frameTouches_.size() > 1) frameTouches_.resize(1);
  std::erase_if(liveTouches_, [](const Touch& t) { return t.ended; });
  for (Touch& touch : liveTouches_) touch.began = false;
  // Catches what SetControl does not refresh: deltas that were latched or fell back to 0, and
  // changes made to the map. It must run before Latch so that the edges it makes belong to this
  // frame.
  for (const auto& entry : map_.Entries()) RefreshButton(entry.first);
  for (auto& entry : buttons_) entry.second.Latch();
  mouse_.Latch();
  // A negative or NaN time fails the comparison and becomes 0, so bound levels do not advance.
  UpdateAxes(realDeltaTime > 0 ? realDeltaTime : 0.0f);
}

float Input::ControlValue(std::string_view control) const {
  const auto it = controls_.find(control);
  if (it == controls_.end()) return 0;
  const bool stick = control.starts_with("pad");
  // The value is cut, not rescaled: 0.15 reads as 0 and 0.25 stays 0.25. This holds for each
  // control whose name starts with "pad".
  return stick && std::abs(it->second) < kStickDeadZone ? 0.0f : it->second;
}

bool Input::ControlPressed(std::string_view control) const {
  const float value = ControlValue(control);
  // The absolute value lets a stick at -0.6 press a button as 0.6 does.
  return IsDelta(control) ? value != 0 : std::abs(value) >= 0.5f;
}

Input::Reading Input::BoundAxis(std::string_view name) const {
  Reading best;
  const std::vector<std::string>* bindings = map_.Find(name);
  if (bindings == nullptr) return best;
  for (const std::string& binding : *bindings) {
    const auto [positive, negative] = SplitPair(binding);
    // Holding both keys of a pair gives 1 - 1 = 0.
    const float value = ControlValue(positive) - (negative.empty() ? 0.0f : ControlValue(negative));
    // The strongest binding wins, with its sign: a key at 1 beats a stick at -0.4. On a tie the
    // earlier binding stays.
    if (std::abs(value) > std::abs(best.value)) best.value = value;
    best.delta = best.delta || IsDelta(positive);
  }
  return best;
}

bool Input::BoundButton(std::string_view name) const {
  const std::vector<std::string>* bindings = map_.Find(name);
  if (bindings == nullptr) return false;
  for (const std::string& binding : *bindings) {
    const auto [positive, negative] = SplitPair(binding);
    if (ControlPressed(positive) || (!negative.empty() && ControlPressed(negative))) return true;
  }
  return false;
}

void Input::RefreshButton(std::string_view name) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), ButtonState{}).first;
  // The script and the bound controls are joined by "or", so there is no up edge until both have
  // let go.
  it->second.Set(it->second.scripted || BoundButton(name));
}

void Input::RefreshMouse() { mouse_.Set(mouse_.scripted || ControlPressed("mouse:left")); }

void Input::LatchDeltas() {
  for (auto& [control, pending] : pendingDeltas_) {
    controls_.insert_or_assign(control, pending);
    // The entry stays with 0 instead of being erased, so the next frame overwrites the old delta
    // in controls_; otherwise a single mouse motion would repeat each frame.
    pending = 0;
  }
}

void Input::UpdateAxes(float realDeltaTime) {
  for (const auto& entry : map_.Entries()) {
    auto it = axes_.find(entry.first);
    if (it == axes_.end()) it = axes_.emplace(entry.first, AxisState{}).first;
  }
  // Walks the states rather than the map, so scripted axes without a map entry are updated too.
  for (auto& [name, axis] : axes_) {
    if (axis.scripted) {
      axis.raw = axis.scriptedRaw;
      axis.smoothed = axis.scriptedSmoothed;
      continue;
    }
    const Reading reading = BoundAxis(name);
    axis.raw = reading.value;
    if (reading.delta) {
      axis.smoothed = reading.value;
      continue;
    }
    // Reversing snaps through 0 so that the new direction responds at once.
    if (axis.smoothed * reading.value < 0) axis.smoothed = 0;
    // A frame of 0.02 seconds allows a step of 3 * 0.02 = 0.06, so a key takes about a third of a
    // second to bring the axis from 0 to 1.
    axis.smoothed = Math::MoveTowards(axis.smoothed, reading.value, kSensitivity * realDeltaTime);
  }
}

const Input::ButtonState* Input::FindButton(std::string_view name) const {
  const auto it = buttons_.find(name);
  if (it != buttons_.end()) return &it->second;
  WarnIfUnknown(name);
  return nullptr;
}

const Input::AxisState* Input::FindAxis(std::string_view name) const {
  const auto it = axes_.find(name);
  if (it != axes_.end()) return &it->second;
  WarnIfUnknown(name);
  return nullptr;
}

void Input::WarnIfUnknown(std::string_view name) const {
  // A mapped name read before the first BeginFrame has no state yet, but it is known and so gives
  // no warning.
  if (map_.Find(name) != nullptr || buttons_.contains(name) || axes_.contains(name)) return;
  // The insert fails for a name already warned about, so a component that reads it each frame logs
  // it once.
  if (!warned_.emplace(name).second) return;
  Log::Warning("Input \"{}\" is not in the input map; it reads as not pressed and 0", name);
}

}  // namespace Waystrike::Engine
