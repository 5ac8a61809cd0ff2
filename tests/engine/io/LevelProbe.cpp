// Registration of the level-loader test types.
#include "tests/engine/io/LevelProbe.hpp"

#include "engine/scene/Object.hpp"

namespace Waystrike::Testing {

// Tells the engine which members of the probe types a level may set, and gives the component small
// effects that can be observed. The describing functions list fields, operations and one rule, and
// the registrations at the end enter the two components and the asset kind. In a running world,
// input raises the count and moves the object, a changed value is corrected, and a line is drawn
// to the referenced object.
void ProbeRecord::DescribeRecord(RecordBuilder<ProbeRecord>& record) {
  record.WAYSTRIKE_FIELD(count).WAYSTRIKE_FIELD(label).WAYSTRIKE_FIELD(where);
}

bool ProbeAsset::Prepare(const ContentFolder&, std::string& error) {
  if (width > 0 && height > 0) return true;
  error = "width and height must be positive";
  return false;
}

void ProbeAsset::DescribeRecord(RecordBuilder<ProbeAsset>& record) {
  record.WAYSTRIKE_FIELD(width).WAYSTRIKE_FIELD(height);
}

void LevelProbe::Describe(TypeBuilder<LevelProbe>& type) {
  type.WAYSTRIKE_FIELD(flag)
      .WAYSTRIKE_FIELD(count)
      .WAYSTRIKE_FIELD(speed)
      .WAYSTRIKE_FIELD(label)
      .WAYSTRIKE_FIELD(offset)
      .WAYSTRIKE_FIELD(point)
      .WAYSTRIKE_FIELD(tint)
      .WAYSTRIKE_FIELD(turn)
      .WAYSTRIKE_FIELD(mode)
      .WAYSTRIKE_FIELD(other)
      .WAYSTRIKE_FIELD(peer)
      .WAYSTRIKE_FIELD(image)
      .WAYSTRIKE_FIELD(numbers)
      .WAYSTRIKE_FIELD(others)
      .WAYSTRIKE_FIELD(record)
      .WAYSTRIKE_FIELD(records)
      .WAYSTRIKE_FIELD(actions)
      .WAYSTRIKE_FIELD(said)
      .WAYSTRIKE_OPERATION(Add)
      .WAYSTRIKE_OPERATION(Say)
      .WAYSTRIKE_OPERATION(Ping)
      .Rule([](const LevelProbe& probe, RuleReport& report) {
        // Walking and running need no peer; only flying without one is reported, under the field
        // "peer".
        if (probe.mode == ProbeMode::Fly && !probe.peer) report.Add("peer", "a flying probe needs a peer");
      });
}

void LevelProbe::OnFrame() {
  if (GetWorld().GetInput().GetButtonDown("Fire1")) ++count;
  // The axis value is added whole on each call, with neither speed nor frame time in it, so the
  // distance depends on the number of frames.
  GetObject().SetLocalPosition(GetObject().LocalPosition() +
                               Vector3(GetWorld().GetInput().GetAxis("Horizontal"), 0, 0));
}

void LevelProbe::OnValueChanged() {
  if (count < 0) count = 0;
}

void LevelProbe::OnDrawMarks(Marks& marks) const {
  if (!other) return;
  marks.SetColor(MarkColors::kMagenta);
  marks.Line(GetObject().Position(), other->Position());
}

void LevelProbeChild::Describe(TypeBuilder<LevelProbeChild>& type) { type.WAYSTRIKE_FIELD(enabled); }

WAYSTRIKE_REGISTER(LevelProbe)
WAYSTRIKE_REGISTER(LevelProbeChild)
WAYSTRIKE_REGISTER_ASSET(ProbeAsset)

}  // namespace Waystrike::Testing
