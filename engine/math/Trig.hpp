// Trigonometry that gives the same bits on every platform. The C libraries' sinf, cosf and
// atan2f differ in their last digits from one system to another (the web build's from the
// native one), and a replayed level drifts apart with them; these use only the operations that
// IEEE 754 rounds exactly everywhere (+ - * / and square root), in double precision, and round
// once to float. Results are within about one unit in the float's last place. Sin, Cos and Tan
// keep that accuracy for |radians| below 2^20; beyond it they still agree across platforms.
#pragma once

namespace Waystrike::Engine::Trig {

float Sin(float radians);
float Cos(float radians);
float Tan(float radians);
/// The angle of (x, y) in radians, in [-pi, pi], with the signs of zeros as std::atan2 has them.
float Atan2(float y, float x);
/// In double precision, within a few units in the double's last place.
double Sin(double radians);
double Cos(double radians);
double Atan2(double y, double x);
/// In [0, pi] for `cosine` in [-1, 1]; NaN outside it.
float Acos(float cosine);

}  // namespace Waystrike::Engine::Trig
