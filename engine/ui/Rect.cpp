/*
 * Resolves anchors, size and pivot into an object's local position and its rectangle. An object's
 * area depends on its parent's, so AreaOf and ParentArea call each other up the hierarchy until a
 * screen canvas, an object without a Rect or the root ends the climb. Place goes the other way: it
 * is handed the parent's area, moves the object and returns the area for its children. It also
 * remembers its last result, which lets it tell a move made by other code from a change of the
 * fields.
 */
#include "engine/ui/Rect.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"

namespace Waystrike::Engine {
namespace {

bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

const Canvas* ScreenCanvas(const Object& object) {
  const auto* canvas = object.GetComponent<Canvas>();
  return canvas != nullptr && canvas->CoversScreen() ? canvas : nullptr;
}

}  // namespace

bool RectArea::Contains(Vector2 point) const {
  return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

void Rect::Describe(TypeBuilder<Rect>& type) {
  type.WAYSTRIKE_FIELD(anchorMin)
      .WAYSTRIKE_FIELD(anchorMax)
      .WAYSTRIKE_FIELD(anchoredPosition)
      .WAYSTRIKE_FIELD(size)
      .WAYSTRIKE_FIELD(pivot);
}

void Rect::SetAnchoredPosition(Vector2 position) {
  if (!IsFinite(position)) {
    Log::Error("Rect on \"{}\": anchored position ({}, {}) refused, it must be finite", GetObject().Path(),
               position.x, position.y);
    return;
  }
  // The field is written before placing, so Place sees a new anchored position and moves the
  // object to it.
  anchoredPosition = position;
  Place(ParentArea());
}

std::array<Vector3, 4> Rect::WorldCorners() const {
  // The local area has the pivot at the origin, so transforming its corners applies the object's
  // position, rotation and scale around the pivot.
  RectArea area = LocalArea(ParentArea());
  const Object& object = GetObject();
  return {object.TransformPoint({area.min.x, area.min.y, 0}), object.TransformPoint({area.max.x, area.min.y, 0}),
          object.TransformPoint({area.max.x, area.max.y, 0}), object.TransformPoint({area.min.x, area.max.y, 0})};
}

RectArea Rect::ScreenRect() const {
  std::array<Vector3, 4> corners = WorldCorners();
  // Starts from a real corner; an empty box at the origin would stretch the result to include (0,
  // 0).
  RectArea box{Vector2(corners[0]), Vector2(corners[0])};
  for (const Vector3& corner : corners) {
    box.min = glm::min(box.min, Vector2(corner));
    box.max = glm::max(box.max, Vector2(corner));
  }
  return box;
}

bool Rect::Covers(Vector2 pixel) const {
  // One trip into local space is cheaper than four corners out of it, and exact when turned.
  Vector3 local = GetObject().InverseTransformPoint({pixel, 0});
  return LocalArea(ParentArea()).Contains(Vector2(local));
}

RectArea Rect::AreaOf(const Object& object) {
  if (const Canvas* canvas = ScreenCanvas(object)) {
    const Vector2 screen = object.GetWorld().ScreenSize();
    // Pixels divided by the scale give canvas units: 1920 x 1080 at a scale of 1.5 is 1280 x 720.
    return {{0, 0}, screen / canvas->ScaleFor(screen)};
  }
  if (const auto* rect = object.GetComponent<Rect>()) return rect->LocalArea(rect->ParentArea());
  // Children of a plain object thus get an empty parent area, and their anchors all fall on its
  // origin.
  return {};
}

RectArea Rect::Place(const RectArea& parentArea) {
  Object& object = GetObject();
  // A canvas is placed by its own rules (the layout holds screen canvases, world ones stay put).
  if (object.GetComponent<Canvas>() != nullptr) return AreaOf(object);
  // Bad values leave the object where it is and yield an empty area.
  if (!CheckFinite()) return {};
  Vector2 anchor = AnchorPoint(parentArea);
  Vector3 local = object.LocalPosition();
  // Only a change of position counts: a clip that scales or turns the element leaves it anchored.
  bool movedByOthers = placed_ && local != placedPosition_ && anchoredPosition == placedAnchoredPosition_;
  if (movedByOthers) {
    anchoredPosition = Vector2(local) - anchor;
  } else if (Vector3 wanted(anchor + anchoredPosition, local.z); wanted != local) {
    object.SetLocalPosition(wanted);
  }
  placed_ = true;
  // Recorded on both paths, so an adopted move is the new baseline and is not taken for another
  // move next time.
  placedPosition_ = object.LocalPosition();
  placedAnchoredPosition_ = anchoredPosition;
  return LocalArea(parentArea);
}

void Rect::OnCreated() { Place(ParentArea()); }

void Rect::OnValueChanged() { Place(ParentArea()); }

RectArea Rect::ParentArea() const {
  const Object* parent = GetObject().Parent();
  // A root object is measured against the raw screen in pixels, with no canvas scale.
  return parent != nullptr ? AreaOf(*parent) : RectArea{{0, 0}, GetWorld().ScreenSize()};
}

RectArea Rect::LocalArea(const RectArea& parentArea) const {
  // In an 800 x 600 parent, anchors 0 to 1 and a size of (-20, -20) give 780 x 580; a centred
  // pivot puts that at (-390, -290)..(390, 290).
  Vector2 extent = (anchorMax - anchorMin) * parentArea.Size() + size;
  Vector2 min = -pivot * extent;
  return {min, min + extent};
}

Vector2 Rect::AnchorPoint(const RectArea& parentArea) const {
  // The parent's minimum is added because its area is relative to its own pivot and often starts
  // below zero.
  Vector2 boxMin = parentArea.min + anchorMin * parentArea.Size();
  Vector2 boxMax = parentArea.min + anchorMax * parentArea.Size();
  return boxMin + pivot * (boxMax - boxMin);
}

bool Rect::CheckFinite() {
  if (IsFinite(anchorMin) && IsFinite(anchorMax) && IsFinite(anchoredPosition) && IsFinite(size) && IsFinite(pivot)) {
    reportedBadValue_ = false;
    return true;
  }
  if (!reportedBadValue_) {
    const std::array<std::pair<const char*, Vector2>, 5> values{{{"anchorMin", anchorMin},
                                                                 {"anchorMax", anchorMax},
                                                                 {"anchoredPosition", anchoredPosition},
                                                                 {"size", size},
                                                                 {"pivot", pivot}}};
    // The search is sure to find an entry, since this point is reached only when one of these five
    // values is not finite. Only the first is named in the log.
    const auto& [field, value] = *std::find_if(values.begin(), values.end(),
                                               [](const auto& entry) { return !IsFinite(entry.second); });
    Log::Error("Rect on \"{}\": {} ({}, {}) is not finite; the element is not laid out", GetObject().Path(), field,
               value.x, value.y);
  }
  reportedBadValue_ = true;
  return false;
}

WAYSTRIKE_REGISTER(Rect)

}  // namespace Waystrike::Engine
