// The interface pass: quads batched while they share a texture, drawn in the order given.
#include "engine/desktop/InterfaceRenderer.hpp"

#include <epoxy/gl.h>

#include "engine/desktop/SceneRenderer.hpp"

#include "engine/physics/Camera.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiLayout.hpp"

namespace Waystrike::Engine {
namespace {

// Turns pixels counted from the bottom-left corner into clip space: on a 1280x720 screen, (0, 0)
// becomes (-1, -1) and (640, 360) becomes (0, 0). With w at 1 the depth passes through undivided,
// so it must already be in normalised device units.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, aPosition.z, 1.0);
}
)";

constexpr std::string_view kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

/// A canvas inside another draws with it when it is enabled and of the same mode.
bool IsDrawnCanvas(const Object& object, CanvasMode mode) {
  // An object without a Canvas passes, so ordinary elements are not stopped here.
  const auto* canvas = object.GetComponent<Canvas>();
  return canvas == nullptr || (canvas->Enabled() && canvas->mode == mode);
}

}  // namespace

std::optional<InterfaceRenderer::Frame> InterfaceRenderer::Frame::Of(const Rect& rect, const WorldView* view) {
  std::array<Vector3, 4> corners = rect.WorldCorners();
  std::array<float, 4> depths{};
  if (view != nullptr) {
    // A world-space element is drawn where the camera sees its corners, never from behind, at
    // the depth the scene's own shapes have there.
    for (std::size_t k = 0; k < corners.size(); ++k) {
      // Must come before the next line, which overwrites the world corner with its screen
      // position.
      const glm::vec4 clip = view->viewProjection * glm::vec4(corners[k], 1);
      corners[k] = view->camera.WorldToScreenPoint(corners[k]);
      // One corner nearer than the near plane drops the whole element, and leaves before the
      // division by w below.
      if (corners[k].z < view->camera.near) return std::nullopt;
      depths[k] = clip.z / clip.w;
    }
  }
  const Vector2 size = rect.Size();
  // Keeps an element of zero width or height from dividing by zero.
  const float width = std::max(size.x, Math::kEpsilon), height = std::max(size.y, Math::kEpsilon);
  const Vector2 origin(corners[0]);
  // Corners 0, 1 and 3 fix the frame; corner 2 serves only the test against the near plane. A
  // 100x50 element whose corners 0, 1 and 3 land at (200, 300), (400, 300) and (200, 400) gets the
  // axes (2, 0) and (0, 2), so its local point (50, 25) lands at (300, 350).
  return Frame{origin,
               (Vector2(corners[1]) - origin) / width,
               (Vector2(corners[3]) - origin) / height,
               size,
               depths[0],
               (depths[1] - depths[0]) / width,
               (depths[3] - depths[0]) / height};
}

InterfaceRenderer::Frame InterfaceRenderer::Frame::Of(const RectArea& area) {
  return {area.min, {1, 0}, {0, 1}, area.Size()};
}

// Needs a current OpenGL context, as the destructor does. `program_` has to stay declared before
// `screen_`, whose initialiser asks it for the uniform's location.
InterfaceRenderer::InterfaceRenderer(const std::string& shaderHeader, const std::string& fontFile)
    : program_("interface", shaderHeader, kVertexShader, kFragmentShader),
      screen_(program_.Uniform("uScreen")),
      font_(fontFile) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  // The vertex array remembers this layout together with the buffer bound now, so Begin need not
  // describe it again. Locations 0 to 2 must match the vertex shader's inputs.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
}

InterfaceRenderer::~InterfaceRenderer() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void InterfaceRenderer::Begin(Vector2 pixels) {
  // Kept for DrawCanvases, which needs the same size for the camera's projection.
  pixels_ = pixels;
  program_.Use();
  glUniform2f(screen_, pixels.x, pixels.y);
  glUniform1i(program_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vertexArray_);
  // The array buffer binding is not part of the vertex array's state, and Flush uploads into
  // whatever is bound here.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
}

void InterfaceRenderer::End() {
  // Quads still waiting have to be drawn while the vertex array is bound.
  Flush();
  glBindVertexArray(0);
}

void InterfaceRenderer::SetDepthTest(bool on) {
  // Quads already queued belong to the old depth state, so they are drawn before it changes.
  Flush();
  if (!on) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);  // the next frame's clear writes only where the mask lets it
    return;
  }
  // Hidden by what stands in front; later elements of the same plane over earlier ones.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Elements are tested against the scene's depth but leave it untouched, so they cover one
  // another by drawing order alone.
  glDepthMask(GL_FALSE);
}

void InterfaceRenderer::DrawCanvases(World& world) {
  const auto* layout = world.FindExtension<UiLayout>();
  if (layout == nullptr) return;
  // World-space canvases (health bars over enemies) first, under the screen's interface.
  if (const Camera* camera = Camera::Main(world)) {
    // With no main camera this block is skipped, and the screen's canvases are still drawn.
    const WorldView view{*camera, SceneRenderer::ViewProjection(*camera, pixels_)};
    SetDepthTest(true);
    layout->ForEachRootCanvas([this, &view](Canvas& canvas) {
      if (canvas.mode == CanvasMode::World && canvas.GetObject().ActiveInHierarchy()) Visit(canvas.GetObject(), &view);
    });
    SetDepthTest(false);
  }
  layout->ForEachRootCanvas([this](Canvas& canvas) {
    if (canvas.CoversScreen() && canvas.GetObject().ActiveInHierarchy()) Visit(canvas.GetObject(), nullptr);
  });
}

// Depth first: children draw over their parent, later siblings over earlier ones.
void InterfaceRenderer::Visit(Object& object, const WorldView* view) {
  // Leaving here drops the children as well. ActiveSelf is enough, because DrawCanvases checked
  // the root's whole chain of parents and the walk has checked each object since.
  if (!object.ActiveSelf() || !IsDrawnCanvas(object, view ? CanvasMode::World : CanvasMode::Screen)) return;
  if (const auto* rect = object.GetComponent<Rect>()) {
    const std::optional<Frame> seen = Frame::Of(*rect, view);
    if (!seen) return;
    const Frame& frame = *seen;
    // The image goes before the text, so that a label on the same object lies over its picture.
    if (const auto* image = object.GetComponent<Image>(); image != nullptr && image->Enabled())
      DrawImage(*image, frame);
    if (const auto* text = object.GetComponent<Text>(); text != nullptr && text->Enabled() && !text->text.empty()) {
      DrawLayout(font_.Layout(text->text, text->fontSize, text->alignment, frame.size), text->color, frame);
    }
  }
  // Outside the Rect block: an object without a Rect draws nothing itself, but its children are
  // still visited.
  for (Object* child : object.Children()) Visit(*child, view);
}

// Filled from the left: the cut moves the right edge and the picture is cut with it, not squeezed.
void InterfaceRenderer::DrawImage(const Image& image, const Frame& frame) {
  const float fill = image.FillAmount();
  if (fill <= 0) return;
  // Without a picture the white texture is used, which leaves the image's plain colour.
  const bool pictured = image.sprite != nullptr && !image.sprite->ImagePath().empty();
  const std::uint32_t texture = pictured ? textures_.Get(image.sprite->ImagePath()) : textures_.White();
  // An element 200 wide with a fill of 0.25 gets a quad 50 wide that shows u from 0 to 0.25.
  Quad(frame, {0, 0}, {frame.size.x * fill, frame.size.y}, {0, 0}, {fill, 1}, image.color, texture);
}

void InterfaceRenderer::DrawLayout(const TextLayout& layout, Color color, const Frame& frame) {
  for (const GlyphQuad& glyph : layout.glyphs)
    Quad(frame, glyph.min, glyph.max, glyph.uvMin, glyph.uvMax, color, layout.texture);
}

void InterfaceRenderer::FillRect(const RectArea& area, Color color) {
  Quad(Frame::Of(area), {0, 0}, area.Size(), {0, 0}, {1, 1}, color, textures_.White());
}

void InterfaceRenderer::DrawLabel(std::string_view text, int size, Color color, TextAlignment alignment,
                                  const RectArea& area) {
  DrawLayout(font_.Layout(text, size, alignment, area.Size()), color, Frame::Of(area));
}

void InterfaceRenderer::Quad(const Frame& frame, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color,
                             std::uint32_t texture) {
  // Flush draws with `batchTexture_`, so the old quads must go before it is replaced. Only
  // neighbouring quads share a batch, which keeps the drawing order.
  if (texture != batchTexture_) Flush();
  batchTexture_ = texture;
  auto at = [&frame](Vector2 local) { return Vector3(frame.At(local), frame.DepthAt(local)); };
  // Local y grows upwards while uvMin is the top-left, so the bottom corners take uvMax.y.
  const Vertex bottomLeft{at(min), {uvMin.x, uvMax.y}, color};
  const Vertex bottomRight{at({max.x, min.y}), uvMax, color};
  const Vertex topRight{at(max), {uvMax.x, uvMin.y}, color};
  const Vertex topLeft{at({min.x, max.y}), uvMin, color};
  batch_.insert(batch_.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
}

void InterfaceRenderer::Flush() {
  // Lets SetDepthTest, End and Quad flush without first asking whether anything waits.
  if (batch_.empty()) return;
  glBindTexture(GL_TEXTURE_2D, batchTexture_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  batch_.clear();
}

}  // namespace Waystrike::Engine
