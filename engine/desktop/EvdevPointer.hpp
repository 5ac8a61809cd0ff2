// A mouse-like Linux input device read on its own (how a light gun in mouse mode appears): its
// kernel events become one pointing device's readings. The events come through an interface, so
// a test feeds recorded streams where the program reads /dev/input through libevdev.
#pragma once

#include <linux/input.h>

#include <optional>
#include <string>

#include "engine/math/Math.hpp"

namespace Waystrike::Engine {

class PointerDevices;

/// Where a device's kernel events come from.
class EvdevSource {
 public:
  struct Range {
    int minimum = 0;
    int maximum = 0;
  };
  virtual ~EvdevSource() = default;
  /// The next waiting event; false when none waits now.
  virtual bool Next(input_event& event) = 0;
  /// The range of an absolute axis (ABS_X, ABS_Y), or nothing when the device has no such axis.
  virtual std::optional<Range> AbsoluteRange(unsigned code) const = 0;
};

class EvdevPointer {
 public:
  /// Relative motion over this many counts crosses the whole range (a mouse's 2.5 inches at 800
  /// counts an inch).
  static constexpr float kCountsAcross = 2000;

  /// Reads `source` into the device `id` of `devices`.
  EvdevPointer(EvdevSource& source, PointerDevices& devices, int id) : source_(source), devices_(devices), id_(id) {}
  /// Applies every waiting event; readings take effect at each report (SYN_REPORT), whole.
  void Pump();
  int Id() const { return id_; }

 private:
  void Apply(const input_event& event);
  void Report();
  float AbsoluteFraction(unsigned code, int value, bool& atEdge) const;

  EvdevSource& source_;
  PointerDevices& devices_;
  int id_;
  bool trigger_ = false;
  bool reload_ = false;
  // What the events since the last report say, applied at the next one.
  Vector2 pendingRaw_{0.5f, 0.5f};
  bool pendingEdgeX_ = false;
  bool pendingEdgeY_ = false;
  bool pendingTrigger_ = false;
  bool pendingReload_ = false;
};

}  // namespace Waystrike::Engine
