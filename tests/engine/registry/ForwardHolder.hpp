// A component and a record that refer to a component type they only declare, as a lower game
// layer refers to a higher one. ForwardHolder.cpp registers them without ever seeing the type.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Component.hpp"

WAYSTRIKE_DECLARE_COMPONENT(Waystrike::Testing, ForwardTarget)

namespace Waystrike::Testing {

/// What a holder may know of its targets.
class Marked {
 public:
  virtual int Mark() const = 0;

 protected:
  ~Marked() = default;
};

struct ForwardSlot {
  static constexpr std::string_view kTypeName = "ForwardSlot";
  using Self = ForwardSlot;
  static void DescribeRecord(Engine::RecordBuilder<ForwardSlot>& record);

  Engine::Ref<ForwardTarget> target;
  float delay = 0;
};

class ForwardHolder : public Engine::Component {
  WAYSTRIKE_COMPONENT(ForwardHolder, Engine::Component);

 public:
  Engine::Ref<ForwardTarget> target;
  std::vector<Engine::Ref<ForwardTarget>> targets;
  std::vector<ForwardSlot> slots;
};

}  // namespace Waystrike::Testing
