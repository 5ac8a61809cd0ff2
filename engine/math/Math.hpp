// Vector and rotation types of the engine, and the space helpers every component uses.
// Left-handed: +X right, +Y up, +Z forward; Euler angles in degrees, applied roll, pitch, yaw.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Waystrike::Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

/// An RGBA colour, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

namespace Math {

inline constexpr float kEpsilon = 1e-6f;

Quaternion Identity();
/// Rotation from Euler degrees (x pitch, y yaw, z roll): R = Ry·Rx·Rz.
Quaternion FromEuler(Vector3 degrees);
/// Euler degrees of a rotation, each in [0, 360).
Vector3 ToEuler(Quaternion rotation);
/// Rotation whose forward axis points along `forward`, with up as close to `up` as possible.
Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
/// Spherical interpolation along the shorter arc; `t` is clamped to 0..1.
Quaternion Slerp(Quaternion from, Quaternion to, float t);
/// Turns `from` toward `to` by at most `maxDegrees`.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
/// Angle in degrees between two rotations.
float Angle(Quaternion a, Quaternion b);
/// Angle in degrees between two directions.
float Angle(Vector3 a, Vector3 b);
/// Treats both vectors as arrows from the origin: the direction turns by the fraction `t`
/// (clamped) of the angle between them and the length moves linearly.
Vector3 Slerp(Vector3 from, Vector3 to, float t);
/// Moves `current` toward `target` by at most `maxDelta`, never past it.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);
Vector3 Lerp(Vector3 a, Vector3 b, float t);
Color Lerp(Color a, Color b, float t);
float Clamp01(float value);
/// Rounds to nearest, halves away from zero.
int RoundToInt(float value);
/// Rounds to nearest, halves to the even number, kept inside the range of an int (which a float
/// cannot hold exactly); not a number gives 0.
int RoundHalfToEven(float value);
/// a + b, held at the ends of the int range instead of overflowing (scores, counts).
int AddClamped(int a, int b);
/// a × b, held the same way (kill bonuses).
int MultiplyClamped(int a, int b);
Vector3 Rotate(Quaternion rotation, Vector3 v);
// The unit axes turned by a rotation: `rotation * axis` with the terms that multiply by the
// axis's zeros and ones left out, in the same order, so that a finite rotation gives the same
// bits (the leading 0 + and 1 + stay: they give a zero its sign as the full product does).
// Inline: a projectile turns two of them every frame.
inline Vector3 Forward(Quaternion q) {
  return {0.0f + (q.y * q.w + q.x * q.z) * 2.0f, 0.0f + (q.y * q.z - q.x * q.w) * 2.0f,
          1.0f - (q.x * q.x + q.y * q.y) * 2.0f};
}
inline Vector3 Right(Quaternion q) {
  return {1.0f - (q.y * q.y + q.z * q.z) * 2.0f, 0.0f + (q.z * q.w + q.x * q.y) * 2.0f,
          0.0f + (q.x * q.z - q.y * q.w) * 2.0f};
}
inline Vector3 Up(Quaternion q) {
  return {0.0f + (q.x * q.y - q.z * q.w) * 2.0f, 1.0f - (q.z * q.z + q.x * q.x) * 2.0f,
          0.0f + (q.x * q.w + q.z * q.y) * 2.0f};
}
bool IsFinite(Vector3 v);
bool IsFinite(Quaternion q);

}  // namespace Math
}  // namespace Waystrike::Engine
