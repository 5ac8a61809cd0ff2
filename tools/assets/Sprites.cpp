// The demo's sprites. Each is drawn at the size the levels declare; colours are the sprites'
// own, so the levels show them with a white image colour.
#include <cmath>
#include <numbers>

#include "tools/assets/DemoAssets.hpp"
#include "tools/assets/Picture.hpp"

namespace Waystrike::Tools {

namespace {

using namespace Shapes;

constexpr Paint kWhite{1, 1, 1, 1};
constexpr Paint kShadow{0, 0, 0, 0.55f};

// Draws either four corner brackets or a ring with ticks, then the same red dot over both.
Picture Crosshair(bool brackets) {
  Picture p(48, 48);
  const Point c{24, 24};
  if (brackets) {
    for (int k = 0; k < 4; ++k) {
      // k counts top left, top right, bottom left, bottom right. For k = 0 the corner is {9, 9}
      // and its arms run inward to {16, 9} and {9, 16}.
      const float sx = k % 2 == 0 ? -1.0f : 1.0f, sy = k < 2 ? -1.0f : 1.0f;
      const Point corner{c.x + sx * 15, c.y + sy * 15};
      const Shape bracket = Union(Segment(corner, {corner.x - sx * 7, corner.y}, 1.6f),
                                  Segment(corner, {corner.x, corner.y - sy * 7}, 1.6f));
      // The outline straddles the edge and the white fill then covers its inner half, leaving 1.2
      // pixels of shadow around the mark. Swapping the two fills would darken the white.
      p.Fill(Outline(bracket, 1.2f), kShadow);
      p.Fill(bracket, kWhite);
    }
  } else {
    const Shape ticks = Union(Union(Segment({24, 2}, {24, 12}, 1.4f), Segment({24, 36}, {24, 46}, 1.4f)),
                              Union(Segment({2, 24}, {12, 24}, 1.4f), Segment({36, 24}, {46, 24}, 1.4f)));
    const Shape sight = Union(Ring(c, 14, 1.3f), ticks);
    p.Fill(Outline(sight, 1.2f), kShadow);
    p.Fill(sight, kWhite);
  }
  p.Fill(Circle(c, 2.2f), {1, 0.25f, 0.2f, 1});
  return p;
}

/// A heart in a player's colour: its outline, body and shine.
Picture Heart(Paint outline, Paint body, Paint shine) {
  Picture p(32, 32);
  // One joined shape, so the outline runs round the whole heart and not through the places where
  // the lobes meet the triangle.
  const Shape heart = Union(Union(Circle({10.5f, 11}, 7), Circle({21.5f, 11}, 7)),
                            Polygon({{4, 14}, {28, 14}, {16, 28}}));
  p.Fill(Outline(heart, 1.3f), outline);
  p.FillShaded(heart, body, 0.7f);
  p.Fill(Circle({11, 9}, 2.5f), shine);
  return p;
}

// Every measure but the casing's corner is a fraction of the width or height, so one drawing
// serves both ammunition sizes.
Picture Bullet(int width, int height, Paint tip) {
  Picture p(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const Shape casing = Box({w / 2, h * 0.66f}, {w * 0.36f, h * 0.32f}, 1);
  // The box bridges the round tip and the casing: at height 32 it spans 10.2 to 14.1, while the
  // casing starts at 10.9 and is painted over there.
  const Shape head = Union(Circle({w / 2, h * 0.3f}, w * 0.34f), Box({w / 2, h * 0.38f}, {w * 0.34f, h * 0.06f}));
  p.FillShaded(casing, {0.95f, 0.75f, 0.3f, 1}, 0.65f);
  p.FillShaded(head, tip, 0.7f);
  return p;
}

Picture Medkit() {
  Picture p(48, 48);
  p.FillShaded(Box({24, 26}, {20, 16}, 4), {0.95f, 0.95f, 0.95f, 1}, 0.8f);
  p.Fill(Box({24, 9}, {7, 3}, 1.5f), {0.5f, 0.5f, 0.55f, 1});
  p.Fill(Union(Box({24, 26}, {4, 11}), Box({24, 26}, {11, 4})), {0.85f, 0.1f, 0.12f, 1});
  return p;
}

Picture Grenade() {
  Picture p(48, 48);
  p.FillShaded(Circle({24, 28}, 15), {0.3f, 0.45f, 0.2f, 1}, 0.6f);
  // The ribs fall at y = 20, 28 and 36, evenly about the body's centre.
  for (int k = -1; k <= 1; ++k) p.Fill(Segment({10, 28.0f + 8 * k}, {38, 28.0f + 8 * k}, 0.8f), {0.15f, 0.25f, 0.1f, 1});
  p.Fill(Box({24, 11}, {5, 4}, 1), {0.6f, 0.6f, 0.62f, 1});
  p.Fill(Ring({33, 9}, 4.5f, 1.2f), {0.75f, 0.75f, 0.8f, 1});
  return p;
}

Picture StarIcon() {
  Picture p(48, 48);
  // Centred a pixel low: the top tip is at y = 4, and its outline still fits in the picture.
  const Shape star = Star({24, 25}, 5, 9, 21);
  p.Fill(Outline(star, 1.5f), {0.45f, 0.3f, 0, 1});
  p.FillShaded(star, {1, 0.85f, 0.15f, 1}, 0.7f);
  return p;
}

Picture Rank(int stars, Paint metal) {
  Picture p(96, 96);
  p.Fill(Polygon({{30, 0}, {44, 0}, {40, 40}, {26, 40}}), {0.2f, 0.3f, 0.7f, 1});
  p.Fill(Polygon({{52, 0}, {66, 0}, {70, 40}, {56, 40}}), {0.75f, 0.15f, 0.2f, 1});
  // The disc starts at y = 24 and is painted after the ribbons, so it hides their lower ends at y
  // = 40.
  p.FillShaded(Circle({48, 58}, 34), metal, 0.6f);
  p.Fill(Ring({48, 58}, 28, 1.5f), {1, 1, 1, 0.35f});
  const float spread = 15;
  for (int k = 0; k < stars; ++k) {
    // Keeps the row centred for any count: one star sits at 48, four at 25.5, 40.5, 55.5 and 70.5.
    const float x = 48 + (static_cast<float>(k) - (stars - 1) / 2.0f) * spread;
    p.Fill(Star({x, 60}, 5, 3.5f, 8), {1, 1, 1, 0.95f});
  }
  return p;
}

Picture Arrow() {
  Picture p(64, 64);
  const Shape arrow = Polygon({{32, 4}, {60, 32}, {44, 32}, {44, 60}, {20, 60}, {20, 32}, {4, 32}});
  p.Fill(Outline(arrow, 2.5f), {0.05f, 0.2f, 0.1f, 1});
  p.FillShaded(arrow, {0.3f, 1, 0.45f, 1}, 0.6f);
  return p;
}

// The seed fixes the picture, but so does the order of the dice calls: angle, distance, then
// radius for each drop.
Picture Splash(unsigned long long seed) {
  Picture p(320, 320);
  Dice dice(seed);
  p.Fill(Circle({160, 160}, 70), {0.8f, 0.05f, 0.05f, 0.9f});
  for (int k = 0; k < 24; ++k) {
    const double angle = 2 * std::numbers::pi * dice.Next();
    const float distance = 60 + 90 * dice.Next();
    // Drops shrink as they fly: the radius is at most about 20 at distance 60 and 8.6 at 150, so
    // even the farthest stays within the 160 pixels to the edge.
    const float radius = 6 + 22 * dice.Next() * (1 - distance / 170);
    const Point at{160 + distance * static_cast<float>(std::cos(angle)), 160 + distance * static_cast<float>(std::sin(angle))};
    // Drop and tail are filled as one shape, because two fills of this translucent paint would
    // show a darker patch where they overlap.
    p.Fill(Union(Circle(at, radius), Segment({160, 160}, at, radius * 0.45f)), {0.75f, 0.04f, 0.04f, 0.85f});
  }
  return p;
}

Picture Claw() {
  Picture p(320, 320);
  for (int k = 0; k < 3; ++k) {
    // The slashes are shifted by -55, 0 and 55, which keeps their corners between x = 15 and x =
    // 315.
    const float offset = static_cast<float>(k - 1) * 55;
    const Shape slash = Polygon({{70 + offset, 40}, {90 + offset, 36}, {260 + offset, 270}, {245 + offset, 285}});
    p.Fill(slash, {0.7f, 0.02f, 0.05f, 0.9f});
  }
  return p;
}

Picture Button() {
  Picture p(192, 56);
  const Shape body = Box({96, 28}, {94, 26}, 10);
  p.FillShaded(body, {0.3f, 0.42f, 0.6f, 1}, 0.55f);
  // This box is 2 pixels smaller on each side than the body, so the pale rim lies wholly on it,
  // from 0.8 to 3.2 pixels inside its edge.
  p.Fill(Outline(Box({96, 28}, {92, 24}, 9), 1.2f), {0.8f, 0.9f, 1, 0.6f});
  return p;
}

GeneratedFile Sprite(const char* name, const Picture& picture) {
  return {std::string("sprites/") + name + ".png", picture.Png()};
}

}  // namespace

// Draws and encodes every sprite anew on each call; the seeds and sizes are constants, so the
// pixels come out alike.
std::vector<GeneratedFile> DemoSprites() {
  return {
      Sprite("crosshair", Crosshair(false)),
      Sprite("crosshair-rifle", Crosshair(true)),
      Sprite("heart", Heart({0.3f, 0, 0.05f, 1}, {0.95f, 0.2f, 0.25f, 1}, {1, 0.7f, 0.7f, 0.8f})),
      Sprite("heart-p2", Heart({0, 0.1f, 0.3f, 1}, {0.3f, 0.62f, 1, 1}, {0.75f, 0.9f, 1, 0.8f})),
      Sprite("ammo-pistol", Bullet(12, 32, {0.8f, 0.45f, 0.2f, 1})),
      Sprite("rifleAmmo", Bullet(10, 36, {0.55f, 0.6f, 0.65f, 1})),
      Sprite("medkitIcon", Medkit()),
      Sprite("grenadeIcon", Grenade()),
      Sprite("starIcon", StarIcon()),
      Sprite("rankNone", Rank(0, {0.35f, 0.35f, 0.4f, 1})),
      Sprite("rankBronze", Rank(1, {0.72f, 0.45f, 0.25f, 1})),
      Sprite("rankSilver", Rank(2, {0.75f, 0.77f, 0.8f, 1})),
      Sprite("rankGold", Rank(3, {0.95f, 0.78f, 0.25f, 1})),
      Sprite("rankPlatinum", Rank(4, {0.6f, 0.4f, 0.95f, 1})),
      Sprite("arrow", Arrow()),
      Sprite("splash", Splash(7)),
      Sprite("claw", Claw()),
      Sprite("button", Button()),
  };
}

}  // namespace Waystrike::Tools
