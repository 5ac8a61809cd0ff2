// The bot's aim. An unskilled bot misses by up to kWorstError pixels, reacts after up to
// kWorstReaction seconds and moves its hand slowly; each scales down with the skill.
#include "app/BotAim.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Waystrike::App {

using namespace Engine;

namespace {

constexpr float kWorstError = 90;       // pixels: the typical miss at skill 0
constexpr float kFastestReaction = 0.12f;  // seconds at skill 1
constexpr float kWorstReaction = 1.4f;     // seconds added at skill 0
constexpr float kSlowHand = 900;           // pixels per second at skill 0
constexpr float kFastHand = 6000;          // at skill 1

}  // namespace

BotAim::BotAim(double skill, std::uint64_t seed)
    : skill_(std::clamp(skill, 0.0, 1.0)), state_(seed ^ 0x5eed0b07c0ffee11ull) {
  Acquire();
}

double BotAim::Next() {
  state_ += 0x9e3779b97f4a7c15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

void BotAim::Acquire() {
  const float clumsiness = static_cast<float>(1 - skill_);
  reaction_ = (kFastestReaction + kWorstReaction * clumsiness) * static_cast<float>(0.7 + 0.6 * Next());
  waited_ = 0;
  DrawError();
}

bool BotAim::Reacted(float frameTime) {
  waited_ += frameTime;
  return waited_ >= reaction_;
}

void BotAim::Fired() { DrawError(); }

void BotAim::DrawError() {
  // A normal draw (Box-Muller) of spread kWorstError × (1 - skill) in each direction.
  const double spread = kWorstError * (1 - skill_);
  const double radius = spread * std::sqrt(-2 * std::log(1 - Next()));
  const double angle = 2 * std::numbers::pi * Next();
  error_ = Vector2(static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle)));
}

float BotAim::HandSpeed() const { return kSlowHand + (kFastHand - kSlowHand) * static_cast<float>(skill_); }

}  // namespace Waystrike::App
