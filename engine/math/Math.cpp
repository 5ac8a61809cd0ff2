// Space helpers on glm: Euler angles, look rotation, rotate toward, slerp, angles, rounding and
// clamped sums and products.
#include "engine/math/Math.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Trig.hpp"

namespace Waystrike::Engine::Math {
namespace {

int ClampToInt(long long value) {
  return static_cast<int>(
      std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // fmod of a tiny negative can round back up to exactly 360, and -0 would read back as "-0".
  return wrapped >= 360.0f || wrapped == 0 ? 0.0f : wrapped;
}

/// Radians between two directions of any length; atan2 keeps small angles exact where acos of
/// a dot product near 1 loses them.
float RadiansBetween(Vector3 a, Vector3 b) { return Trig::Atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)); }

// The same bits on every platform: glm's own would use the C library's sine and cosine.
Quaternion AngleAxis(float radians, Vector3 axis) {
  const float sine = Trig::Sin(radians * 0.5f);
  return Quaternion(Trig::Cos(radians * 0.5f), axis.x * sine, axis.y * sine, axis.z * sine);
}

/// Along the shorter arc, as glm::slerp, with the engine's trigonometry.
Quaternion SlerpShorter(Quaternion from, Quaternion to, float t) {
  float cosine = glm::dot(from, to);
  if (cosine < 0) {
    to = -to;
    cosine = -cosine;
  }
  if (cosine > 1 - std::numeric_limits<float>::epsilon()) {
    return Quaternion(glm::mix(from.w, to.w, t), glm::mix(from.x, to.x, t), glm::mix(from.y, to.y, t),
                      glm::mix(from.z, to.z, t));
  }
  const float angle = Trig::Acos(cosine);
  return (Trig::Sin((1 - t) * angle) * from + Trig::Sin(t * angle) * to) / Trig::Sin(angle);
}

/// With world up a look rotation is a yaw after a pitch, and each half angle follows from its
/// angle's cosine and sine with one square root, without building a matrix (enemies turn every
/// frame). `flat` is the direction's length seen from above, `length` its whole length.
Quaternion LookAlongWorldUp(Vector3 forward, float flat, float length) {
  // (cos, sin) of half the yaw is along (1 + cos, sin), or equally (sin, 1 - cos) when facing
  // back, where the first would cancel.
  Vector2 yaw = forward.z >= 0 ? Vector2(flat + forward.z, forward.x)
                               : Vector2(std::abs(forward.x), std::copysign(flat - forward.z, forward.x));
  yaw /= std::sqrt(glm::dot(yaw, yaw));
  // The pitch's cosine is never negative, so its first form always holds; up is a negative pitch.
  Vector2 pitch(length + flat, -forward.y);
  pitch /= std::sqrt(glm::dot(pitch, pitch));
  return Quaternion(yaw.x * pitch.x, yaw.x * pitch.y, yaw.y * pitch.x, -yaw.y * pitch.y);
}

}  // namespace

Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

Quaternion FromEuler(Vector3 degrees) {
  const Vector3 r = glm::radians(degrees);
  const Quaternion yaw = AngleAxis(r.y, Vector3(0, 1, 0));
  const Quaternion pitch = AngleAxis(r.x, Vector3(1, 0, 0));
  const Quaternion roll = AngleAxis(r.z, Vector3(0, 0, 1));
  return glm::normalize(yaw * pitch * roll);
}

Vector3 ToEuler(Quaternion rotation) {
  // In double precision, rounded once: a rotation made from whole degrees reads back as them.
  // R = Ry·Rx·Rz; glm stores columns first, so m[column][row].
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
  // Yaw from where the forward axis points, seen from above. Looking straight up or down it
  // is undefined: the roll folds into it.
  const bool vertical = std::hypot(m[2][0], m[2][2]) < 1e-6;
  const double yaw = vertical ? Trig::Atan2(-m[0][2], m[0][0]) : Trig::Atan2(m[2][0], m[2][2]);
  // Undoing the yaw leaves Rx·Rz, whose elements give pitch and roll at full precision even
  // close to the vertical, where an arcsine of the pitch element would not.
  const glm::dquat unyaw(Trig::Cos(-yaw * 0.5), 0, Trig::Sin(-yaw * 0.5), 0);
  const glm::dmat3 rest = glm::mat3_cast(unyaw) * m;
  const double pitch = Trig::Atan2(-rest[2][1], rest[2][2]);
  const double roll = Trig::Atan2(-rest[1][0], rest[0][0]);
  const auto degrees = [](double radians) { return WrapDegrees(static_cast<float>(glm::degrees(radians))); };
  return {degrees(pitch), degrees(yaw), degrees(roll)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  // Squared lengths: the same tests without a square root each (enemies turn every frame).
  constexpr float kEpsilonSquared = kEpsilon * kEpsilon;
  const float lengthSquared = glm::dot(forward, forward);
  if (lengthSquared < kEpsilonSquared) return Identity();
  const float flatSquared = forward.x * forward.x + forward.z * forward.z;
  if (up == Vector3(0, 1, 0) && flatSquared >= kEpsilonSquared * lengthSquared) {
    return LookAlongWorldUp(forward, std::sqrt(flatSquared), std::sqrt(lengthSquared));
  }
  const Vector3 z = glm::normalize(forward);
  Vector3 x = glm::cross(up, z);
  if (glm::dot(x, x) < kEpsilonSquared) {
    // Forward is parallel to up: any right axis perpendicular to forward will do.
    x = glm::cross(std::abs(z.z) < 0.9f ? Vector3(0, 0, 1) : Vector3(1, 0, 0), z);
  }
  x = glm::normalize(x);
  const Vector3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
  return glm::normalize(SlerpShorter(from, to, Clamp01(t)));
}

float Angle(Quaternion a, Quaternion b) {
  // The rotation from a to b turns by twice the angle whose sine is its vector part's length.
  const Quaternion between = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
  const float sine = glm::length(Vector3(between.x, between.y, between.z));
  return glm::degrees(2.0f * Trig::Atan2(sine, std::abs(between.w)));
}

float Angle(Vector3 a, Vector3 b) {
  if (glm::length(a) < kEpsilon || glm::length(b) < kEpsilon) return 0;
  return glm::degrees(RadiansBetween(a, b));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle < kEpsilon) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Slerp(Vector3 from, Vector3 to, float t) {
  t = Clamp01(t);
  const float lengthFrom = glm::length(from);
  const float lengthTo = glm::length(to);
  const float length = lengthFrom + (lengthTo - lengthFrom) * t;
  if (lengthFrom < kEpsilon || lengthTo < kEpsilon) return Lerp(from, to, t);
  const Vector3 a = from / lengthFrom;
  const Vector3 b = to / lengthTo;
  const float angle = RadiansBetween(a, b);
  if (angle < kEpsilon) return a * length;
  Vector3 axis = glm::cross(a, b);
  if (glm::length(axis) < kEpsilon) {
    // Opposite arrows: turn about any axis perpendicular to them.
    axis = glm::cross(a, std::abs(a.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0));
  }
  return AngleAxis(angle * t, glm::normalize(axis)) * a * length;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  const Vector3 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDelta || distance < kEpsilon) return target;
  return current + delta / distance * maxDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }

Color Lerp(Color a, Color b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

int RoundToInt(float value) { return static_cast<int>(std::lround(value)); }

int RoundHalfToEven(float value) {
  if (std::isnan(value)) return 0;
  // The default rounding mode rounds halves to even.
  const double rounded = std::nearbyint(static_cast<double>(value));
  return static_cast<int>(std::clamp(rounded, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

int AddClamped(int a, int b) { return ClampToInt(static_cast<long long>(a) + b); }

int MultiplyClamped(int a, int b) { return ClampToInt(static_cast<long long>(a) * b); }

Vector3 Rotate(Quaternion rotation, Vector3 v) { return rotation * v; }

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(Quaternion q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace Waystrike::Engine::Math
