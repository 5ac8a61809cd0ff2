// Claims on the start menu.
#include "presentation/WSKPointerJoin.hpp"

#include <fmt/format.h>

#include "engine/scene/PointerDevices.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Text.hpp"

namespace Waystrike {

using namespace Engine;

void WSKPointerJoin::Describe(TypeBuilder<WSKPointerJoin>& type) {
  type.WAYSTRIKE_FIELD(words).WAYSTRIKE_FIELD(calibration);
}
WAYSTRIKE_REGISTER(WSKPointerJoin)

void WSKPointerJoin::OnFrame() {
  PointerDevices& devices = GetWorld().Extension<PointerDevices>();
  const WSKCalibration* calibrating = calibration.Get();
  // Without a calibration component set, pulls can join at once; while one is running, the pulls
  // of this frame claim nothing.
  if (calibrating == nullptr || !calibrating->Running()) {
    for (const int pulled : devices.Pulls()) {
      const PointerDevice* device = devices.Find(pulled);
      // A pull is passed over when its device can't be found or already has a player, so pulling
      // again doesn't move a holder to another place.
      if (device == nullptr || device->player != 0) continue;
      // Players are tried from 1 upward and the break stops at the first free one, so one pull
      // claims one place. With player 1 taken and player 2 free, the device goes to player 2; with
      // all taken, it stays unclaimed.
      for (int player = 1; player <= PointerDevices::kPlayers; ++player) {
        if (devices.OfPlayer(player) != nullptr) continue;
        devices.Claim(pulled, player);
        break;
      }
    }
  }
  if (Text* text = words.Get()) text->text = Shown();
}

std::string WSKPointerJoin::Shown() const {
  const PointerDevices& devices = GetWorld().Extension<PointerDevices>();
  // The mouse and the pads are always there: they show once one is claimed, guns once plugged in.
  bool any = false;
  for (const PointerDevice& device : devices.Devices()) {
    const bool gun = device.kind == PointerKind::AbsoluteJoystick || device.kind == PointerKind::EvdevDevice;
    // A connected gun counts even with player 0, a connected mouse or pad only with a player above
    // 0.
    any = any || (device.connected && (gun || device.player > 0));
  }
  if (!any) return {};
  std::string shown;
  for (int player = 1; player <= PointerDevices::kPlayers; ++player) {
    const PointerDevice* device = devices.OfPlayer(player);
    shown += fmt::format("{}Player {}: {}", player > 1 ? "\n" : "", player,
                         device ? device->name : "pull a trigger to join");
  }
  return shown;
}

}  // namespace Waystrike
