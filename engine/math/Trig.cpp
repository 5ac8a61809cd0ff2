#include "engine/math/Trig.hpp"

#include <cmath>
#include <limits>

namespace Waystrike::Engine::Trig {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kSixthPi = 5.23598775598298815658e-01;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi/2 in two parts: the first has 33 significant bits, so k times it is exact for |k| < 2^20.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kTanTwelfthPi = 2.67949192431122706473e-01;

/// Taylor series on [-pi/4, pi/4]; the first term left out is below 1e-16.
double SinKernel(double r) {
  if (r == 0) return r;  // keeps the sign of zero
  const double r2 = r * r;
  double sum = -1.0 / 1307674368000.0;  // -1/15!
  sum = sum * r2 + 1.0 / 6227020800.0;
  sum = sum * r2 - 1.0 / 39916800.0;
  sum = sum * r2 + 1.0 / 362880.0;
  sum = sum * r2 - 1.0 / 5040.0;
  sum = sum * r2 + 1.0 / 120.0;
  sum = sum * r2 - 1.0 / 6.0;
  return r + r * r2 * sum;
}

double CosKernel(double r) {
  const double r2 = r * r;
  double sum = 1.0 / 20922789888000.0;  // 1/16!
  sum = sum * r2 - 1.0 / 87178291200.0;
  sum = sum * r2 + 1.0 / 479001600.0;
  sum = sum * r2 - 1.0 / 3628800.0;
  sum = sum * r2 + 1.0 / 40320.0;
  sum = sum * r2 - 1.0 / 720.0;
  sum = sum * r2 + 1.0 / 24.0;
  sum = sum * r2 - 0.5;
  return 1.0 + r2 * sum;
}

struct SineCosine {
  double sine;
  double cosine;
};

/// Reduced to r in [-pi/4, pi/4] and the quarter turns k: x = r + k pi/2.
SineCosine SinCos(double x) {
  if (!std::isfinite(x)) return {kNaN, kNaN};
  const double k = std::floor(x * kTwoOverPi + 0.5);
  const double r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
  const double s = SinKernel(r), c = CosKernel(r);
  switch (static_cast<long long>(std::fmod(k, 4.0) + 4.0) % 4) {
    case 0: return {s, c};
    case 1: return {c, -s};
    case 2: return {-s, -c};
    default: return {-c, s};
  }
}

/// Taylor series on [-tan(pi/12), tan(pi/12)]; the first term left out is below 1e-17.
double AtanKernel(double u) {
  const double u2 = u * u;
  double sum = 0;
  for (int n = 29; n >= 3; n -= 2) sum = sum * u2 + ((n / 2) % 2 == 0 ? 1.0 : -1.0) / n;
  return u + u * u2 * sum;
}

/// atan of t >= 0.
double AtanOfPositive(double t) {
  if (t > 1) return kHalfPi - AtanOfPositive(1 / t);
  if (t > kTanTwelfthPi) {
    const double root3 = std::sqrt(3.0);
    return kSixthPi + AtanKernel((t * root3 - 1) / (root3 + t));
  }
  return AtanKernel(t);
}

}  // namespace

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return kNaN;
  if (y == 0) return std::signbit(x) ? std::copysign(kPi, y) : y;
  if (std::isinf(x) || std::isinf(y)) return std::atan2(y, x);  // exact multiples of pi/4
  const double angle = x == 0 ? kHalfPi : AtanOfPositive(std::abs(y / x));
  return std::copysign(x < 0 ? kPi - angle : angle, y);
}

double Sin(double radians) { return SinCos(radians).sine; }

double Cos(double radians) { return SinCos(radians).cosine; }

float Sin(float radians) { return static_cast<float>(SinCos(radians).sine); }

float Cos(float radians) { return static_cast<float>(SinCos(radians).cosine); }

float Tan(float radians) {
  const SineCosine both = SinCos(radians);
  return static_cast<float>(both.sine / both.cosine);
}

float Atan2(float y, float x) { return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x))); }

float Acos(float cosine) {
  if (!(std::abs(cosine) <= 1)) return static_cast<float>(kNaN);
  const double c = cosine;
  return static_cast<float>(Atan2(std::sqrt((1 - c) * (1 + c)), c));
}

}  // namespace Waystrike::Engine::Trig
