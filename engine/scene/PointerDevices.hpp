// Pointing devices as players' aims: the front end reports each device it reads (a light gun as
// an absolute-pointer joystick, a mouse-like device read on its own); a player claims one by
// pulling its trigger, and then takes aim and trigger from it alone. Claims and calibrations are
// kept in the settings by the device's identity, so the same gun is the same player's after a
// restart, wherever it is plugged in.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/scene/PointerCalibration.hpp"
#include "engine/scene/WorldExtension.hpp"

namespace Waystrike::Engine {

class World;

/// The mouse and the pads are claimable too; unclaimed, the mouse aims for player 1 and pad N
/// reads as player N+1's.
enum class PointerKind { AbsoluteJoystick, EvdevDevice, Mouse, Gamepad };

struct PointerDevice {
  int id = 0;
  PointerKind kind = PointerKind::AbsoluteJoystick;
  /// Stable across runs and ports: the name with vendor, product and serial (or the path).
  std::string identity;
  std::string name;  // as the player knows it
  Vector2 raw{0.5f, 0.5f};  // 0..1 across the device's range, from its top-left
  bool atEdge = false;      // at the very end of its range: a gun pointed past the screen
  bool trigger = false;
  bool canRumble = false;
  bool connected = true;
  int player = 0;  // 1 or 2 once claimed
  PointerCalibration calibration;
};

/// Where a player's device points this frame.
struct PointerAim {
  Vector2 pixels{0, 0};  // origin bottom-left; not clamped
  bool outside = false;  // off the screen on any side
};

/// A short shake the front end sends (recoil): to the player's device, or with none (0) to the
/// player's gamepad.
struct RumbleRequest {
  int player = 0;
  int device = 0;
  float seconds = 0;
};

class PointerDevices : public WorldExtension {
 public:
  static constexpr int kPlayers = 2;

  explicit PointerDevices(World& world) : world_(world) {}

  // --- fed by the front end, between frames ---
  /// A device the front end reads from now on; its stored claim and calibration apply at once.
  int Connect(PointerKind kind, std::string identity, std::string name, bool canRumble);
  /// The device is gone: its trigger lets go, its claim stays stored for when it comes back.
  void Disconnect(int id);
  void Move(int id, Vector2 raw, bool atEdge);
  /// A claimed device's trigger is its player's control "pointer<N>:trigger" (bound to Fire1 and
  /// Fire1Player2); any device's pull shows in Pulls() for the frame.
  void SetTrigger(int id, bool held);
  /// The second button, as the player's "pointer<N>:reload" (bound to the reload inputs).
  void SetReload(int id, bool held);
  /// Shakes asked for since the last call.
  std::vector<RumbleRequest> TakeRumbles();

  // --- read by the game ---
  const std::vector<PointerDevice>& Devices() const { return devices_; }
  const PointerDevice* Find(int id) const;
  /// The connected device `player` claimed, or null.
  const PointerDevice* OfPlayer(int player) const;
  /// The device `player` aims with through Aim(), or null: a gun, or the mouse once another
  /// player than player 1 claimed it (for player 1 the mouse aims as it always did, and a pad
  /// aims with its stick as its player's pad).
  const PointerDevice* AimingDevice(int player) const;
  /// Where `player`'s device points; nothing when the player has no device. A scripted aim
  /// stands in for the device's.
  std::optional<PointerAim> Aim(int player) const;
  /// An input script's aim for `player` (a recording's), until it is set again; nothing gives
  /// the device's back.
  void SetScriptedAim(int player, std::optional<PointerAim> aim);
  /// Devices whose trigger went down before this frame (fed between frames), in the order they
  /// were pulled.
  const std::vector<int>& Pulls() const { return pulls_; }
  /// Gives `player` the device (taking it from whoever had it, and the player's earlier one
  /// back); stored at once.
  void Claim(int id, int player);
  /// The player has no device any more.
  void Release(int player);
  /// Applied from the next reading on, and stored.
  void Calibrate(int id, const PointerCalibration& calibration);
  /// Recoil: a short shake for the device of `player` when it can shake, or for the player's
  /// gamepad when the player has no device.
  void Rumble(int player, float seconds);

  /// A frame's pulls are gone at its end.
  void EndFrame() override { pulls_.clear(); }

 private:
  PointerDevice* Lookup(int id);
  PointerDevice* FindLive(int id);  // connected ones only
  void FeedControl(const PointerDevice& device, std::string_view button, bool held);
  void Store(const PointerDevice& device);
  void Restore(PointerDevice& device);

  World& world_;
  std::vector<PointerDevice> devices_;  // connected ones, and gone ones whose claim is kept
  std::vector<int> pulls_;
  std::vector<RumbleRequest> rumbles_;
  std::array<std::optional<PointerAim>, kPlayers> scripted_;
  int nextId_ = 1;
};

}  // namespace Waystrike::Engine
