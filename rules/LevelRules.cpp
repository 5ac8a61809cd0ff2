// The level rules in one pass, in the order a level maker mends them: route, enemies,
// interface, models, placement.
#include "rules/LevelRules.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "rules/EnemyRules.hpp"
#include "rules/InterfaceRules.hpp"
#include "rules/ModelRules.hpp"
#include "rules/PlacementRules.hpp"
#include "rules/RouteRules.hpp"
#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"

namespace Waystrike::Rules {

using namespace Engine;

namespace {

// Lists a parent before its children and each branch in full before the next, so the objects stand
// in hierarchy order. Switched-off objects are included.
void AddTree(const Object& object, std::vector<const Object*>& into) {
  into.push_back(&object);
  for (const Object* child : object.Children()) AddTree(*child, into);
}

}  // namespace

LevelView::LevelView(const World& world) {
  for (const Object* root : world.Roots()) AddTree(*root, objects);
  const std::vector<const WSKGameController*> controllers = All<WSKGameController>();
  // With several controllers the first one found is used; with none the pointer is null, which
  // CheckLevel tests before it runs the rules that need it.
  controller = controllers.empty() ? nullptr : controllers.front();
  waypoints = All<WSKWaypoint>();
}

void Findings::Add(Finding finding) {
  // A finding is dropped when component, field and message all match an earlier one, so the same
  // fault reached by two ways is listed once, at its first place.
  const bool known = std::any_of(all_.begin(), all_.end(), [&](const Finding& each) {
    return each.component == finding.component && each.field == finding.field && each.message == finding.message;
  });
  if (!known) all_.push_back(std::move(finding));
}

std::string Quoted(const Object& object) { return fmt::format("\"{}\"", object.Name()); }

std::vector<Finding> CheckLevel(const World& world, const ContentFolder& folder) {
  const LevelView level(world);
  Findings findings;
  CheckModels(level, folder, findings);
  // CheckInterface dereferences the controller without a test, so this guard must stay in front of
  // it. A level without one still gets its models checked.
  if (level.controller != nullptr) {
    CheckRoute(level, findings);
    CheckEnemies(level, findings);
    CheckInterface(level, findings);
    CheckPlacement(level, findings);
  }
  return findings.All();
}

}  // namespace Waystrike::Rules
