// Claims, calibrations and readings of the players' pointing devices.
#include "engine/scene/PointerDevices.hpp"

#include <algorithm>
#include <utility>
#include <fmt/format.h>

#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/settings/Settings.hpp"

namespace Waystrike::Engine {
namespace {

std::string PlayerKey(const PointerDevice& device) { return fmt::format("Pointer/{}/Player", device.identity); }

std::string CalibrationKey(const PointerDevice& device, std::size_t term) {
  return fmt::format("Pointer/{}/Calibration/{}", device.identity, term);
}

/// Guns, and the mouse taken from player 1, reach the game as the "pointer<N>" controls; the
/// mouse of player 1 and the pads keep their own controls.
bool AimsAsPointer(const PointerDevice& device) {
  if (device.kind == PointerKind::Gamepad) return false;
  // An unclaimed mouse has player 0 and fails this test too, so only player 2's claim makes it a
  // pointer.
  return device.kind != PointerKind::Mouse || device.player > 1;
}

std::string PlayerControl(int player, std::string_view button) { return fmt::format("pointer{}:{}", player, button); }

}  // namespace

// Only a disconnected entry is reused, and it keeps its id; a second device connected under the
// same identity gets its own entry. Adding an entry can move the vector's storage, so pointers
// from Find or OfPlayer must not be held across this call.
int PointerDevices::Connect(PointerKind kind, std::string identity, std::string name, bool canRumble) {
  // A device that comes back takes up its place again, claim and all.
  auto known = std::find_if(devices_.begin(), devices_.end(),
                            [&](const PointerDevice& device) { return !device.connected && device.identity == identity; });
  if (known == devices_.end()) {
    PointerDevice& device = devices_.emplace_back();
    device.id = nextId_++;
    device.identity = std::move(identity);
    known = devices_.end() - 1;
  }
  PointerDevice& device = *known;
  device.kind = kind;
  device.name = std::move(name);
  device.canRumble = canRumble;
  device.connected = true;
  device.trigger = false;
  Restore(device);
  Log::Information("pointing device \"{}\" connected{}", device.name,
                   device.player > 0 ? fmt::format(", player {}'s", device.player) : std::string());
  return device.id;
}

void PointerDevices::Disconnect(int id) {
  PointerDevice* device = FindLive(id);
  if (device == nullptr) return;
  // Both releases look the device up with FindLive, so they must come before `connected` turns
  // false; otherwise the player's controls would stay held.
  SetTrigger(id, false);
  SetReload(id, false);
  device->connected = false;
}

void PointerDevices::Move(int id, Vector2 raw, bool atEdge) {
  if (PointerDevice* device = FindLive(id)) {
    device->raw = raw;
    device->atEdge = atEdge;
  }
}

void PointerDevices::SetTrigger(int id, bool held) {
  PointerDevice* device = FindLive(id);
  if (device == nullptr || device->trigger == held) return;
  device->trigger = held;
  // Recorded for an unclaimed device too, which FeedControl ignores, so that its pull can still be
  // seen and claimed.
  if (held) pulls_.push_back(id);
  FeedControl(*device, "trigger", held);
}

void PointerDevices::SetReload(int id, bool held) {
  if (const PointerDevice* device = FindLive(id)) FeedControl(*device, "reload", held);
}

void PointerDevices::FeedControl(const PointerDevice& device, std::string_view button, bool held) {
  if (device.player > 0 && AimsAsPointer(device)) world_.GetInput().SetControl(PlayerControl(device.player, button), held ? 1.0f : 0.0f);
}

std::vector<RumbleRequest> PointerDevices::TakeRumbles() { return std::exchange(rumbles_, {}); }

const PointerDevice* PointerDevices::Find(int id) const {
  for (const PointerDevice& device : devices_) {
    if (device.id == id) return &device;
  }
  return nullptr;
}

PointerDevice* PointerDevices::Lookup(int id) {
  for (PointerDevice& device : devices_) {
    if (device.id == id) return &device;
  }
  return nullptr;
}

PointerDevice* PointerDevices::FindLive(int id) {
  PointerDevice* device = Lookup(id);
  return device != nullptr && device->connected ? device : nullptr;
}

const PointerDevice* PointerDevices::OfPlayer(int player) const {
  for (const PointerDevice& device : devices_) {
    if (device.connected && device.player == player) return &device;
  }
  return nullptr;
}

const PointerDevice* PointerDevices::AimingDevice(int player) const {
  const PointerDevice* device = OfPlayer(player);
  return device != nullptr && AimsAsPointer(*device) ? device : nullptr;
}

std::optional<PointerAim> PointerDevices::Aim(int player) const {
  // A scripted aim wins even when the player has no device; the range test comes first because it
  // guards the array index.
  if (player >= 1 && player <= kPlayers && scripted_[player - 1]) return scripted_[player - 1];
  const PointerDevice* device = AimingDevice(player);
  if (device == nullptr) return std::nullopt;
  // The reading is mapped here, not in Move, so a new calibration also changes where the last
  // stored reading points. With the default terms raw (0.25, 0.25) becomes (0.25, 0.75), which is
  // pixel (480, 810) on a 1920×1080 screen.
  const Vector2 screen = device->calibration.Apply(device->raw);
  const bool off = screen.x < 0 || screen.x > 1 || screen.y < 0 || screen.y > 1;
  return PointerAim{screen * world_.ScreenSize(), device->atEdge || off};
}

void PointerDevices::SetScriptedAim(int player, std::optional<PointerAim> aim) {
  if (player >= 1 && player <= kPlayers) scripted_[player - 1] = aim;
}

void PointerDevices::Claim(int id, int player) {
  // An unknown id must stop here: the loop would otherwise take the player's present device away
  // and give nothing in return.
  if (player < 1 || player > kPlayers || Find(id) == nullptr) return;
  for (PointerDevice& device : devices_) {
    // A player has one device, a device one player; the one displaced is stored unclaimed.
    if (device.player != player && device.id != id) continue;
    // Fed while `player` still names the old owner, since the control's name holds that number.
    // `trigger` itself stays true, so the pull that claims a device does not press the new owner's
    // control.
    if (device.trigger) FeedControl(device, "trigger", false);
    // With A held by player 1 and B by player 2, Claim(B, 1) sets A to 0 and B to 1, leaving
    // player 2 without a device. Disconnected entries are changed too, so one that returns does
    // not bring back a claim it has lost.
    device.player = device.id == id ? player : 0;
    Store(device);
  }
}

void PointerDevices::Release(int player) {
  for (PointerDevice& device : devices_) {
    if (device.player != player) continue;
    if (device.trigger) FeedControl(device, "trigger", false);
    device.player = 0;
    Store(device);
  }
}

void PointerDevices::Calibrate(int id, const PointerCalibration& calibration) {
  PointerDevice* device = Lookup(id);
  if (device == nullptr) return;
  device->calibration = calibration;
  Settings& settings = world_.GetSettings();
  for (std::size_t term = 0; term < calibration.terms.size(); ++term) {
    settings.SetFloat(CalibrationKey(*device, term), calibration.terms[term]);
  }
}

void PointerDevices::Rumble(int player, float seconds) {
  const PointerDevice* device = AimingDevice(player);
  // AimingDevice is also null for a claimed pad and for player 1's mouse, so their shakes go out
  // as device 0. A pointer that cannot shake gets no request at all.
  if (device == nullptr) rumbles_.push_back({player, 0, seconds});
  else if (device->canRumble) rumbles_.push_back({player, device->id, seconds});
}

void PointerDevices::Store(const PointerDevice& device) {
  world_.GetSettings().SetFloat(PlayerKey(device), static_cast<float>(device.player));
}

void PointerDevices::Restore(PointerDevice& device) {
  const Settings& settings = world_.GetSettings();
  const int stored = static_cast<int>(settings.GetFloat(PlayerKey(device), 0));
  // Connect has already set `connected`, so an old claim left in place would make OfPlayer find
  // this very device and refuse it its stored player.
  device.player = 0;
  // A player already holding another connected device keeps it.
  device.player = stored >= 1 && stored <= kPlayers && OfPlayer(stored) == nullptr ? stored : 0;
  for (std::size_t term = 0; term < device.calibration.terms.size(); ++term) {
    // A term with no stored value keeps what the device has: the default for a new one, the last
    // applied for one that returns.
    device.calibration.terms[term] = settings.GetFloat(CalibrationKey(device, term), device.calibration.terms[term]);
  }
}

}  // namespace Waystrike::Engine
