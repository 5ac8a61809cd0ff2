// The demo's textures: surfaces laid over the level's shapes (each repeats across its edges),
// and the see-through pictures of its effects (bullet marks, the muzzle flash, trail puffs,
// the slow-motion vignette, the mark that tells a pickup can be shot).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assets/DemoAssets.hpp"
#include "tools/assets/Picture.hpp"

namespace Waystrike::Tools {

namespace {

using namespace Shapes;

constexpr int kSize = 128;

Picture Solid(Paint paint, int size = kSize) {
  Picture p(size, size);
  p.PaintEach([paint](Point) { return paint; });
  return p;
}

/// Grass worn to earth in patches.
Picture Ground() {
  Picture p(kSize, kSize);
  p.PaintEach([](Point) { return Paint{0.36f, 0.45f, 0.24f, 1}; });
  p.Grain(12, 16, 0.25f);
  p.Grain(13, 4, 0.18f);
  p.Grain(14, 2, 0.12f);
  Dice dice(15);
  for (int k = 0; k < 14; ++k) {
    const Point at{dice.Next() * kSize, dice.Next() * kSize};
    p.Fill(Circle(at, 4 + 10 * dice.Next()), {0.45f, 0.36f, 0.24f, 0.35f});
  }
  return p;
}

/// Square paving stones with dark joints.
Picture Paving() {
  Picture p = Solid({0.55f, 0.53f, 0.5f, 1});
  p.Grain(21, 32, 0.12f);
  p.Grain(22, 4, 0.1f);
  for (int k = 0; k <= 4; ++k) {
    const float at = k * 32.0f;
    p.Fill(Box({at, 64}, {1.5f, 64}), {0.25f, 0.24f, 0.22f, 1});
    p.Fill(Box({64, at}, {64, 1.5f}), {0.25f, 0.24f, 0.22f, 1});
  }
  return p;
}

/// Rows of stone blocks, each row set half a block along.
Picture Wall() {
  Picture p = Solid({0.3f, 0.28f, 0.25f, 1});  // the mortar between the blocks
  Dice dice(31);
  for (int row = 0; row < 4; ++row) {
    for (int block = -1; block < 2; ++block) {
      const float x = block * 64.0f + (row % 2) * 32.0f + 32, y = row * 32.0f + 16;
      const float shade = 0.8f + 0.3f * dice.Next();
      p.Fill(Box({x, y}, {30, 14}, 2), {0.6f * shade, 0.56f * shade, 0.5f * shade, 1});
    }
  }
  p.Grain(32, 8, 0.15f);
  p.Grain(33, 2, 0.1f);
  return p;
}

/// Boards inside a frame, braced across: a wooden crate's side.
Picture Crate() {
  Picture p = Solid({0.62f, 0.45f, 0.25f, 1});
  for (int board = 0; board < 5; ++board) p.Fill(Box({64, board * 25.6f}, {64, 0.8f}), {0.3f, 0.2f, 0.1f, 1});
  p.Grain(41, 4, 0.12f);
  const Paint frame{0.5f, 0.35f, 0.18f, 1};
  p.Fill(Segment({16, 112}, {112, 16}, 9), {0.25f, 0.16f, 0.08f, 1});
  p.Fill(Segment({16, 112}, {112, 16}, 7.5f), frame);
  p.Fill(Outline(Box({64, 64}, {56, 56}), 8.5f), {0.25f, 0.16f, 0.08f, 1});
  p.Fill(Outline(Box({64, 64}, {56, 56}), 7), frame);
  for (const Point nail : {Point{10, 10}, Point{118, 10}, Point{10, 118}, Point{118, 118}}) {
    p.Fill(Circle(nail, 2.2f), {0.2f, 0.2f, 0.2f, 1});
  }
  p.Grain(42, 16, 0.1f);
  return p;
}

/// A red drum: two dark bands round it and a flame sign, streaked with wear.
Picture Barrel() {
  Picture p = Solid({0.75f, 0.18f, 0.1f, 1});
  for (const float y : {18.0f, 110.0f}) p.Fill(Box({64, y}, {64, 5}), {0.25f, 0.08f, 0.05f, 1});
  p.Fill(Polygon({{64, 36}, {94, 90}, {34, 90}}), {0.98f, 0.8f, 0.1f, 1});
  p.Fill(Outline(Polygon({{64, 36}, {94, 90}, {34, 90}}), 2), {0.1f, 0.05f, 0.02f, 1});
  p.Fill(Union(Circle({64, 74}, 8), Polygon({{56, 72}, {64, 52}, {72, 72}})), {0.85f, 0.25f, 0.05f, 1});
  p.Grain(51, 16, 0.15f);
  p.Grain(52, 2, 0.1f);
  return p;
}

/// Ribbed sheet metal, grey with rust.
Picture Metal() {
  Picture p(kSize, kSize);
  p.PaintEach([](Point at) {
    const float rib = 0.8f + 0.2f * std::cos(at.x / kSize * 16 * std::numbers::pi_v<float>);
    return Paint{0.5f * rib, 0.53f * rib, 0.56f * rib, 1};
  });
  Dice dice(61);
  for (int k = 0; k < 10; ++k) {
    p.Fill(Circle({dice.Next() * kSize, dice.Next() * kSize}, 3 + 8 * dice.Next()), {0.5f, 0.28f, 0.15f, 0.35f});
  }
  p.Grain(62, 8, 0.12f);
  return p;
}

/// A bullet's mark: a dark hole in a pale, cracked ring, see-through around it.
Picture BulletHole() {
  Picture p(64, 64);
  const Point c{32, 32};
  Dice dice(71);
  for (int k = 0; k < 7; ++k) {
    const double angle = 2 * std::numbers::pi * (k + 0.4 * dice.Next()) / 7;
    const float length = 16 + 12 * dice.Next();
    const Point end{c.x + length * static_cast<float>(std::cos(angle)), c.y + length * static_cast<float>(std::sin(angle))};
    p.Fill(Segment(c, end, 1.1f), {0.12f, 0.1f, 0.08f, 0.8f});
  }
  p.Fill(Circle(c, 13), {0.78f, 0.74f, 0.68f, 0.55f});
  p.Fill(Circle(c, 8), {0.08f, 0.06f, 0.05f, 1});
  p.Fill(Circle(c, 5), {0, 0, 0, 1});
  return p;
}

/// The muzzle flash: a hot core with rays, see-through at the tips.
Picture Flash() {
  Picture p(64, 64);
  p.Fill(Star({32, 32}, 8, 7, 30), {1, 0.65f, 0.15f, 0.6f});
  p.Fill(Star({32, 32}, 5, 6, 20), {1, 0.85f, 0.35f, 0.9f});
  p.Fill(Circle({32, 32}, 7), {1, 1, 0.85f, 1});
  return p;
}

/// A soft round puff that fades to its edge (for trails).
Picture Puff() {
  Picture p(32, 32);
  p.PaintEach([](Point at) {
    const float d = std::hypot(at.x - 16, at.y - 16) / 16;
    return Paint{1, 1, 1, std::clamp(1 - d, 0.0f, 1.0f) * std::clamp(1 - d, 0.0f, 1.0f)};
  });
  return p;
}

/// Dark blue edges around a clear middle: laid over the screen while time runs slow.
Picture Vignette() {
  Picture p(256, 144);
  p.PaintEach([](Point at) {
    const float dx = (at.x - 128) / 128, dy = (at.y - 72) / 72;
    const float edge = std::clamp((std::hypot(dx, dy) - 0.5f) / 0.8f, 0.0f, 1.0f);
    return Paint{0.05f, 0.2f, 0.45f, 0.8f * edge * edge};
  });
  return p;
}

/// A target's ring with four ticks: marks what a shot takes.
Picture ShootHint() {
  Picture p(64, 64);
  const Shape ticks = Union(Union(Segment({32, 2}, {32, 12}, 2), Segment({32, 52}, {32, 62}, 2)),
                            Union(Segment({2, 32}, {12, 32}, 2), Segment({52, 32}, {62, 32}, 2)));
  const Shape mark = Union(Ring({32, 32}, 22, 2.2f), ticks);
  p.Fill(Outline(mark, 1.5f), {0, 0, 0, 0.5f});
  p.Fill(mark, {1, 0.95f, 0.5f, 1});
  return p;
}

GeneratedFile Texture(const char* name, const Picture& picture) {
  return {std::string("textures/") + name + ".png", picture.Png()};
}

}  // namespace

std::vector<GeneratedFile> DemoTextures() {
  return {
      Texture("ground", Ground()),
      Texture("paving", Paving()),
      Texture("wall", Wall()),
      Texture("crate", Crate()),
      Texture("barrel", Barrel()),
      Texture("metal", Metal()),
      Texture("bullet-hole", BulletHole()),
      Texture("flash", Flash()),
      Texture("puff", Puff()),
      Texture("vignette", Vignette()),
      Texture("shoot-hint", ShootHint()),
  };
}

}  // namespace Waystrike::Tools
