// Draws the interface over the 3D view: the images and labels of every switched-on world-space
// canvas where the main camera sees them, then those of every screen canvas in pixels, in
// hierarchy order (later canvases over earlier ones), and the flat boxes and labels of the
// front end's own overlays.
#pragma once

#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/desktop/Font.hpp"
#include "engine/desktop/ShaderProgram.hpp"
#include "engine/desktop/TextureCache.hpp"
#include "engine/ui/Rect.hpp"

namespace Waystrike::Engine {

class Camera;
class Image;
class Object;
class World;

class InterfaceRenderer {
 public:
  InterfaceRenderer(const std::string& shaderHeader, const std::string& fontFile);
  ~InterfaceRenderer();
  InterfaceRenderer(const InterfaceRenderer&) = delete;
  InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

  /// Starts a pass over a screen of `pixels`; everything drawn until End() lands in one pass.
  void Begin(Vector2 pixels);
  void DrawCanvases(World& world);
  /// A flat box, in screen pixels.
  void FillRect(const RectArea& area, Color color);
  /// A label inside `area`, in screen pixels.
  void DrawLabel(std::string_view text, int size, Color color, TextAlignment alignment, const RectArea& area);
  void End();
  /// Reads every sprite's picture again when next drawn.
  void ForgetTextures() { textures_.Clear(); }

 private:
  /// How the main camera sees the world: for world-space canvases, drawn against the scene's depth.
  struct WorldView {
    const Camera& camera;
    glm::mat4 viewProjection;
  };
  /// Maps an element's own pixels (origin at its bottom-left corner) to the screen, turned and
  /// scaled as the element is, and to the depth of the scene's depth buffer (0 on the screen).
  struct Frame {
    Vector2 origin, xAxis, yAxis;
    Vector2 size;
    float depth = 0, depthX = 0, depthY = 0;
    Vector2 At(Vector2 local) const { return origin + xAxis * local.x + yAxis * local.y; }
    float DepthAt(Vector2 local) const { return depth + depthX * local.x + depthY * local.y; }
    /// An element's frame on the screen: its own corners under a screen canvas, where the camera
    /// of `view` sees them under a world-space one; nothing when a corner is behind the camera.
    static std::optional<Frame> Of(const Rect& rect, const WorldView* view);
    static Frame Of(const RectArea& area);
  };
  struct Vertex {
    Vector3 position;  // pixels, and the depth in normalised device units
    Vector2 uv;
    Color color;
  };

  /// Draws `object` and its children; `view` is set for a world-space canvas.
  void Visit(Object& object, const WorldView* view);
  /// Depth tested against the scene (world-space canvases) or not (the screen's).
  void SetDepthTest(bool on);
  void DrawImage(const Image& image, const Frame& frame);
  void DrawLayout(const TextLayout& layout, Color color, const Frame& frame);
  /// A quad from `local` min to max in `frame`, showing `uvMin`..`uvMax` (uvMin at top-left).
  void Quad(const Frame& frame, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color,
            std::uint32_t texture);
  void Flush();

  ShaderProgram program_;
  int screen_;
  std::uint32_t vertexArray_ = 0, buffer_ = 0;
  TextureCache textures_;
  Font font_;
  std::vector<Vertex> batch_;
  std::uint32_t batchTexture_ = 0;
  Vector2 pixels_{0, 0};
};

}  // namespace Waystrike::Engine
