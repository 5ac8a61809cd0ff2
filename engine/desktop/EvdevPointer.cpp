// Kernel input events to a pointing device's position and buttons.
#include "engine/desktop/EvdevPointer.hpp"

#include <algorithm>

#include "engine/scene/PointerDevices.hpp"

namespace Waystrike::Engine {

void EvdevPointer::Pump() {
  input_event event{};
  while (source_.Next(event)) Apply(event);
}

void EvdevPointer::Apply(const input_event& event) {
  // After a drop (SYN_DROPPED) libevdev hands over the changes that bring its view to the
  // device's state and ends them with a report, so every report is whole.
  if (event.type == EV_SYN) {
    if (event.code == SYN_REPORT) Report();
    return;
  }
  if (event.type == EV_ABS && (event.code == ABS_X || event.code == ABS_Y)) {
    bool& edge = event.code == ABS_X ? pendingEdgeX_ : pendingEdgeY_;
    const float fraction = AbsoluteFraction(event.code, event.value, edge);
    (event.code == ABS_X ? pendingRaw_.x : pendingRaw_.y) = fraction;
  } else if (event.type == EV_REL && (event.code == REL_X || event.code == REL_Y)) {
    float& coordinate = event.code == REL_X ? pendingRaw_.x : pendingRaw_.y;
    coordinate = std::clamp(coordinate + static_cast<float>(event.value) / kCountsAcross, 0.0f, 1.0f);
    (event.code == REL_X ? pendingEdgeX_ : pendingEdgeY_) = coordinate <= 0 || coordinate >= 1;
  } else if (event.type == EV_KEY && (event.code == BTN_LEFT || event.code == BTN_TRIGGER)) {
    pendingTrigger_ = event.value != 0;
  } else if (event.type == EV_KEY && (event.code == BTN_RIGHT || event.code == BTN_THUMB)) {
    pendingReload_ = event.value != 0;
  }
}

float EvdevPointer::AbsoluteFraction(unsigned code, int value, bool& atEdge) const {
  const std::optional<EvdevSource::Range> range = source_.AbsoluteRange(code);
  if (!range || range->maximum <= range->minimum) return 0.5f;
  atEdge = value <= range->minimum || value >= range->maximum;
  const float span = static_cast<float>(range->maximum) - static_cast<float>(range->minimum);
  return std::clamp((static_cast<float>(value) - static_cast<float>(range->minimum)) / span, 0.0f, 1.0f);
}

// Position first: a trigger pulled in the same report fires where the gun points now.
void EvdevPointer::Report() {
  devices_.Move(id_, pendingRaw_, pendingEdgeX_ || pendingEdgeY_);
  if (pendingTrigger_ != trigger_) devices_.SetTrigger(id_, trigger_ = pendingTrigger_);
  if (pendingReload_ != reload_) devices_.SetReload(id_, reload_ = pendingReload_);
}

}  // namespace Waystrike::Engine
