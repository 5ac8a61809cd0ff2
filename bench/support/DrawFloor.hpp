// The floor of the drawing: what the kit's scene pass draws, drawn plainly from flat arrays of
// poses with the kit's shader, one instanced draw a shape, everything outside the view left
// out. What the kit's drawing costs is measured against it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/desktop/GpuMesh.hpp"
#include "engine/desktop/ShaderProgram.hpp"
#include "engine/math/Math.hpp"

namespace Waystrike::Engine {
class Camera;
}

namespace Waystrike::Bench {

class DrawFloor {
 public:
  struct Thing {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    Engine::Vector3 scale;
    Engine::Color color;
  };

  explicit DrawFloor(const std::string& shaderHeader);
  ~DrawFloor();
  DrawFloor(const DrawFloor&) = delete;
  DrawFloor& operator=(const DrawFloor&) = delete;

  /// What to draw, a list for each primitive shape; kept until changed.
  std::array<std::vector<Thing>, 6> things;
  /// Clears the screen and draws the things as `camera` sees them (no sky, untextured).
  void Draw(const Engine::Camera& camera, Engine::Vector2 pixels);
  int DrawCalls() const { return drawCalls_; }

 private:
  Engine::ShaderProgram program_;
  std::array<Engine::GpuMesh, 6> meshes_{};
  std::vector<Engine::MeshInstance> instances_;
  std::uint32_t buffer_ = 0, white_ = 0;
  int drawCalls_ = 0;
};

}  // namespace Waystrike::Bench
