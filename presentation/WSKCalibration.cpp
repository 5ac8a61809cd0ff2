// Five shots, one fitted map, stored for the gun that fired them.
#include "presentation/WSKCalibration.hpp"

#include <fmt/format.h>

#include "engine/scene/PointerDevices.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Text.hpp"

namespace Waystrike {

using namespace Engine;

void WSKCalibration::Describe(TypeBuilder<WSKCalibration>& type) {
  type.WAYSTRIKE_FIELD(panel)
      .WAYSTRIKE_FIELD(mark)
      .WAYSTRIKE_FIELD(words)
      .WAYSTRIKE_FIELD(closeDelay)
      .Note({"How long the result shows before the screen closes", "real seconds", 0})
      .WAYSTRIKE_OPERATION(Open)
      .WAYSTRIKE_OPERATION(Close);
}
WAYSTRIKE_REGISTER(WSKCalibration)

void WSKCalibration::Start() {
  // An Open that ran before Start keeps its screen; otherwise the panel is hidden here.
  if (!running_) Close();
}

void WSKCalibration::Open() {
  running_ = true;
  device_ = 0;
  readings_.clear();
  // Ends a countdown left from an earlier result, which would otherwise close the reopened screen.
  closing_ = -1;
  if (Object* shown = panel.Get()) shown->SetActive(true);
  // Hidden until a gun is chosen; ShowStep switches it on.
  if (Object* target = mark.Get()) target->SetActive(false);
  if (Text* text = words.Get()) text->text = "Pull the trigger of the gun to calibrate (Escape: back)";
}

void WSKCalibration::Close() {
  running_ = false;
  if (Object* shown = panel.Get()) shown->SetActive(false);
}

void WSKCalibration::OnFrame() {
  if (!running_) return;
  World& world = GetWorld();
  // While the result shows, Cancel and trigger pulls are ignored and only the countdown runs.
  if (closing_ >= 0) {
    if ((closing_ -= world.GetTime().UnscaledDeltaTime()) < 0) Close();
    return;
  }
  if (world.GetInput().GetButtonDown("Cancel")) {
    Close();
    return;
  }
  PointerDevices& devices = world.Extension<PointerDevices>();
  for (const int pulled : devices.Pulls()) {
    const PointerDevice* device = devices.Find(pulled);
    // Once a gun is chosen, the pulls of all others are skipped.
    if (device == nullptr || (device_ != 0 && pulled != device_)) continue;
    if (device_ == 0) {
      device_ = pulled;  // this pull only chooses the gun
      ShowStep();
    } else {
      Take(device->raw);
    }
  }
}

void WSKCalibration::Take(Vector2 raw) {
  readings_.push_back(raw);
  // The number of readings is also the step: with fewer than five, ShowStep moves the mark to the
  // next target.
  if (readings_.size() == PointerCalibration::Targets().size()) Finish();
  else ShowStep();
}

void WSKCalibration::ShowStep() {
  const std::array<Vector2, 5> targets = PointerCalibration::Targets();
  const std::size_t step = readings_.size();
  if (Object* target = mark.Get()) {
    target->SetActive(true);
    // Targets are fractions of the screen: (0.5, 0.5) on 1920 by 1080 puts the mark at (960, 540).
    target->SetPosition(Vector3(targets[step] * GetWorld().ScreenSize(), 0));
  }
  const PointerDevice* device = GetWorld().Extension<PointerDevices>().Find(device_);
  if (Text* text = words.Get()) {
    text->text = fmt::format("{}: shoot the mark ({} of {})", device ? device->name : "gun", step + 1, targets.size());
  }
}

// Points on one line give no map: the gun starts again rather than storing a wrong one.
void WSKCalibration::Finish() {
  const std::array<Vector2, 5> targets = PointerCalibration::Targets();
  // Readings and targets go in together in shooting order, so reading i must belong to target i.
  const std::optional<PointerCalibration> fitted = PointerCalibration::Fit(readings_, targets);
  readings_.clear();
  if (!fitted) {
    // With the readings cleared this goes back to the first mark, for the same gun. It also writes
    // the words, so the message must come after it.
    ShowStep();
    if (Text* text = words.Get()) text->text = "Those shots do not span the screen: once more, shoot the mark (1 of 5)";
    return;
  }
  PointerDevices& devices = GetWorld().Extension<PointerDevices>();
  devices.Calibrate(device_, *fitted);
  if (Object* target = mark.Get()) target->SetActive(false);
  const PointerDevice* device = devices.Find(device_);
  if (Text* text = words.Get()) text->text = fmt::format("{} is calibrated", device ? device->name : "The gun");
  // Zero or more starts the countdown in OnFrame, which then calls Close.
  closing_ = closeDelay;
}

}  // namespace Waystrike
