// Draws components' editor marks in the 3D view, over the scene: lines, spheres and wire
// boxes in their colours (route links, paths, flying areas). Labels are left to the overlay.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

#include "engine/desktop/ShaderProgram.hpp"
#include "engine/scene/Marks.hpp"

namespace Waystrike::Engine {

class World;

class MarksRenderer {
 public:
  explicit MarksRenderer(const std::string& shaderHeader);
  ~MarksRenderer();
  MarksRenderer(const MarksRenderer&) = delete;
  MarksRenderer& operator=(const MarksRenderer&) = delete;

  /// The marks every component of the scene draws, as the map command collects them.
  static Marks Collect(const World& world);
  /// Draws `marks` as lines seen through `viewProjection`; they show through the scene.
  void Draw(const Marks& marks, const glm::mat4& viewProjection);

 private:
  struct Vertex {
    Vector3 position;
    Color color;
  };
  void AddMark(const Marks::Mark& mark);
  void AddLine(Vector3 from, Vector3 to, Color color);

  ShaderProgram program_;
  int viewProjection_;
  std::uint32_t vertexArray_ = 0, buffer_ = 0;
  std::vector<Vertex> lines_;
};

}  // namespace Waystrike::Engine
