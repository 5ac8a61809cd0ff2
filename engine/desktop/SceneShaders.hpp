// The scene pass's shaders (GLSL without a version line: the window's header gives it, so that
// the same text compiles for desktop GL 3.3 and for WebGL 2 / GLES 3.0).
#pragma once

#include <string_view>

namespace Waystrike::Engine::SceneShaders {

// The texture is laid either by the shape's own coordinates or, with a texture size, on each
// face by its axes in the object's scaled space. Each instance brings its pose and colours
// (GpuMesh's attributes). The model matrix is a turn times a scale, so its inverse transpose,
// which carries normals, is the turn times the inverse scale: the model's own columns applied
// to the normal divided twice by the scale (once where the scale is even, up to length).
inline constexpr std::string_view kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aScaleAndTextureSize;
layout(location = 9) in vec3 aEmission;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
out vec3 vLocal;
out vec3 vLocalNormal;
flat out vec4 vColor;
flat out vec3 vEmission;
flat out float vTextureSize;
void main() {
  vec3 scale = aScaleAndTextureSize.xyz;
  vNormal = mat3(aModel) * (aNormal / (scale * scale));
  vUv = aUv;
  vLocal = aPosition * scale;
  vLocalNormal = aNormal;
  vColor = aColor;
  vEmission = aEmission;
  vTextureSize = aScaleAndTextureSize.w;
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}
)";

// A sun for shape and a sky that is brighter above than below, so that faces turned away from
// the sun still read; a see-through texel is left out; then fog toward the horizon's colour.
inline constexpr std::string_view kFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
in vec3 vLocal;
in vec3 vLocalNormal;
flat in vec4 vColor;
flat in vec3 vEmission;
flat in float vTextureSize;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDistance;
out vec4 fragColor;
vec2 FaceUv() {
  if (vTextureSize <= 0.0) return vUv;
  // As the shapes lay a whole texture: read from outside, up is +Y (+Z on a face turned up or down).
  vec3 n = vLocalNormal;
  vec3 side = abs(n);
  vec3 p = vLocal / vTextureSize;
  if (side.x >= side.y && side.x >= side.z) return vec2(p.z * sign(n.x), -p.y);
  if (side.y >= side.z) return vec2(p.x * sign(n.y), -p.z);
  return vec2(-p.x * sign(n.z), -p.y);
}
void main() {
  vec4 base = vColor * texture(uTexture, FaceUv());
  if (base.a < 0.02) discard;
  vec3 normal = normalize(vNormal);
  float sun = max(dot(normal, uToLight), 0.0);
  float sky = mix(0.3, 0.5, normal.y * 0.5 + 0.5);
  vec3 lit = base.rgb * (sky + 0.65 * sun) + vEmission;
  if (uFogDistance > 0.0) {
    float haze = 1.0 - exp2(-distance(vWorld, uEye) / uFogDistance);
    lit = mix(lit, uFogColor, haze);
  }
  fragColor = vec4(lit, base.a);
}
)";

// The sky behind everything: one triangle over the screen at the far plane, drawn after the
// solid things so that only the pixels they leave are shaded. Each pixel is coloured by the
// height of its view ray (interpolated from the corners: the basis maps a corner to its ray),
// from the horizon's colour up to the sky's, with a glow around the sun.
inline constexpr std::string_view kSkyVertex = R"(
uniform mat3 uRayBasis;
out vec3 vRay;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vRay = uRayBasis * vec3(corner, 1.0);
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

inline constexpr std::string_view kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uToLight;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
  vec3 ray = normalize(vRay);
  float up = clamp(ray.y, 0.0, 1.0);
  vec3 sky = mix(uHorizon, uZenith, up * (2.0 - up));
  float sun = max(dot(ray, uToLight), 0.0);
  sun *= sun;
  sun *= sun;
  sun *= sun;
  sky += vec3(0.35, 0.31, 0.25) * sun * sun * sun;
  if (ray.y < 0.0) sky = uHorizon * mix(1.0, 0.75, clamp(-ray.y * 4.0, 0.0, 1.0));
  fragColor = vec4(sky, 1.0);
}
)";

}  // namespace Waystrike::Engine::SceneShaders
