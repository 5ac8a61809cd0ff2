// A test component with a field of every registered kind, a test asset kind and a record,
// for the level loader, the dump, the schema and the checker.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Asset.hpp"
#include "engine/scene/Action.hpp"
#include "engine/scene/Marks.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Testing {

using namespace Waystrike::Engine;

enum class ProbeMode { Walk, Run, Fly };
inline std::array<std::string_view, 3> EnumNames(ProbeMode) { return {"walk", "run", "fly"}; }

struct ProbeRecord {
  static constexpr std::string_view kTypeName = "ProbeRecord";
  int count = 0;
  std::string label;
  Ref<Object> where;
  using Self = ProbeRecord;
  static void DescribeRecord(RecordBuilder<ProbeRecord>& record);
};

/// A named asset that must have a positive size.
struct ProbeAsset : Asset {
  static constexpr std::string_view kAssetKind = "probe";
  static constexpr std::string_view kTypeName = "ProbeAsset";
  int width = 0;
  int height = 0;
  bool Prepare(const ContentFolder& content, std::string& error) override;
  using Self = ProbeAsset;
  static void DescribeRecord(RecordBuilder<ProbeAsset>& record);
};

class LevelProbe : public Component {
  WAYSTRIKE_COMPONENT(LevelProbe, Component);

 public:
  bool flag = false;
  int count = 1;
  float speed = 2.5f;
  std::string label = "probe";
  Vector2 offset{0, 0};
  Vector3 point{0, 0, 0};
  Color tint{1, 1, 1, 1};
  Quaternion turn{1, 0, 0, 0};
  ProbeMode mode = ProbeMode::Walk;
  Ref<Object> other;
  Ref<LevelProbe> peer;
  AssetRef<ProbeAsset> image;
  std::vector<int> numbers;
  std::vector<Ref<Object>> others;
  ProbeRecord record;
  std::vector<ProbeRecord> records;
  std::vector<Action> actions;

  int added = 0;
  std::string said;
  void Add(int amount) { added += amount; }
  void Say(std::string_view text) { said = text; }
  void Ping() { ++added; }

  void OnFrame() override;
  /// Negative counts are raised to 0, as an editor would on a changed value.
  void OnValueChanged() override;
  void OnDrawMarks(Marks& marks) const override;
};

/// A second type, derived, for "#id/TYPE[n]" references and type matching.
class LevelProbeChild : public LevelProbe {
  WAYSTRIKE_COMPONENT(LevelProbeChild, LevelProbe);

 public:
  bool enabled = true;  // a field named like the component switch: the field wins
};

}  // namespace Waystrike::Testing
