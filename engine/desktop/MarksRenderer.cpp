// Marks to line lists: a sphere as its three great circles, a box as its twelve edges.
#include "engine/desktop/MarksRenderer.hpp"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <numbers>

#include "engine/scene/Component.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

// Locations 0 and 1 must agree with the attribute pointers set in the constructor. Positions are
// already in world space, so there is no model matrix.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr std::string_view kFragmentShader = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

constexpr int kCircleSegments = 32;

// Goes depth first: an object's own components add their marks before those of its children.
void CollectFrom(const Object& object, Marks& marks) {
  for (const Component* component : object.Components()) component->OnDrawMarks(marks);
  for (const Object* child : object.Children()) CollectFrom(*child, marks);
}

}  // namespace

// Needs a current GL context. The vertex array remembers which buffer was bound when each
// attribute pointer was set, so the buffer is bound first; Draw refills that same buffer, and the
// layout never has to be set again.
MarksRenderer::MarksRenderer(const std::string& shaderHeader)
    : program_("marks", shaderHeader, kVertexShader, kFragmentShader),
      viewProjection_(program_.Uniform("uViewProjection")) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
}

MarksRenderer::~MarksRenderer() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

Marks MarksRenderer::Collect(const World& world) {
  Marks marks;
  for (const Object* root : world.Roots()) CollectFrom(*root, marks);
  return marks;
}

void MarksRenderer::Draw(const Marks& marks, const glm::mat4& viewProjection) {
  // The list is rebuilt on each call, but clear keeps its capacity, so a steady number of marks
  // stops allocating.
  lines_.clear();
  for (const Marks::Mark& mark : marks.All()) AddMark(mark);
  if (lines_.empty() || !program_.Valid()) return;
  program_.Use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  // Without the depth test, marks behind walls stay visible. It is left off and blending left on
  // afterwards, so later drawing must set the state it needs.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines_.size() * sizeof(Vertex)), lines_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines_.size()));
  glBindVertexArray(0);
}

// GL_LINES takes vertices in pairs, so both ends must go in together.
void MarksRenderer::AddLine(Vector3 from, Vector3 to, Color color) {
  lines_.push_back({from, color});
  lines_.push_back({to, color});
}

void MarksRenderer::AddMark(const Marks::Mark& mark) {
  switch (mark.shape) {
    case Marks::Shape::Line: AddLine(mark.from, mark.to, mark.color); break;
    case Marks::Shape::Sphere:
    case Marks::Shape::WireSphere: {
      // A sphere keeps its radius in to.x, not an end point; its three circles of 32 lines add 192
      // vertices.
      const float radius = mark.to.x;
      const Vector3 axes[3][2] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}}};
      for (const auto& plane : axes) {
        for (int segment = 0; segment < kCircleSegments; ++segment) {
          const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(segment) / kCircleSegments;
          // The last segment ends at 32/32 of a turn, where the first began, which closes the
          // circle.
          const float b = 2 * std::numbers::pi_v<float> * static_cast<float>(segment + 1) / kCircleSegments;
          AddLine(mark.from + radius * (std::cos(a) * plane[0] + std::sin(a) * plane[1]),
                  mark.from + radius * (std::cos(b) * plane[0] + std::sin(b) * plane[1]), mark.color);
        }
      }
      break;
    }
    case Marks::Shape::WireBox: {
      // For a box, from is the centre and to the full size along each axis.
      const Vector3 half = mark.to * 0.5f;
      for (int axis = 0; axis < 3; ++axis) {
        // The four edges along this axis, at the corners of the other two.
        for (float u : {-1.0f, 1.0f}) {
          for (float v : {-1.0f, 1.0f}) {
            // With size (2, 4, 6), axis 0, u = -1 and v = 1, corner is (0, -2, 3) and along is (1,
            // 0, 0), so the edge runs from (-1, -2, 3) to (1, -2, 3) around the centre.
            Vector3 corner(0);
            corner[(axis + 1) % 3] = u * half[(axis + 1) % 3];
            corner[(axis + 2) % 3] = v * half[(axis + 2) % 3];
            Vector3 along(0);
            along[axis] = half[axis];
            AddLine(mark.from + corner - along, mark.from + corner + along, mark.color);
          }
        }
      }
      break;
    }
    case Marks::Shape::Label: break;
  }
}

}  // namespace Waystrike::Engine
