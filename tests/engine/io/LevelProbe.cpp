// Registration of the level-loader test types.
#include "tests/engine/io/LevelProbe.hpp"

#include "engine/scene/Object.hpp"

namespace Waystrike::Testing {

void ProbeRecord::DescribeRecord(RecordBuilder<ProbeRecord>& record) {
  record.Field("count", &ProbeRecord::count).Field("label", &ProbeRecord::label).Field("where", &ProbeRecord::where);
}

bool ProbeAsset::Prepare(const std::filesystem::path&, std::string& error) {
  if (width > 0 && height > 0) return true;
  error = "width and height must be positive";
  return false;
}

void ProbeAsset::DescribeRecord(RecordBuilder<ProbeAsset>& record) {
  record.Field("width", &ProbeAsset::width).Field("height", &ProbeAsset::height);
}

void LevelProbe::Describe(TypeBuilder<LevelProbe>& type) {
  type.Field("flag", &LevelProbe::flag)
      .Field("count", &LevelProbe::count)
      .Field("speed", &LevelProbe::speed)
      .Field("label", &LevelProbe::label)
      .Field("offset", &LevelProbe::offset)
      .Field("point", &LevelProbe::point)
      .Field("tint", &LevelProbe::tint)
      .Field("turn", &LevelProbe::turn)
      .Field("mode", &LevelProbe::mode)
      .Field("other", &LevelProbe::other)
      .Field("peer", &LevelProbe::peer)
      .Field("image", &LevelProbe::image)
      .Field("numbers", &LevelProbe::numbers)
      .Field("others", &LevelProbe::others)
      .Field("record", &LevelProbe::record)
      .Field("records", &LevelProbe::records)
      .Field("actions", &LevelProbe::actions)
      .Field("said", &LevelProbe::said)
      .Operation("Add", &LevelProbe::Add)
      .Operation("Say", &LevelProbe::Say)
      .Operation("Ping", &LevelProbe::Ping)
      .Rule([](const LevelProbe& probe, RuleReport& report) {
        if (probe.mode == ProbeMode::Fly && !probe.peer) report.Add("peer", "a flying probe needs a peer");
      });
}

void LevelProbe::OnFrame() {
  if (GetWorld().GetInput().GetButtonDown("Fire1")) ++count;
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

void LevelProbeChild::Describe(TypeBuilder<LevelProbeChild>& type) { type.Field("enabled", &LevelProbeChild::enabled); }

WAYSTRIKE_REGISTER(LevelProbe)
WAYSTRIKE_REGISTER(LevelProbeChild)
WAYSTRIKE_REGISTER_ASSET(ProbeAsset)

}  // namespace Waystrike::Testing
