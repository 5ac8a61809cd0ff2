// Route rules. Travel follows the run-time rules of core/RouteTravel: a waypoint with enemies
// leaves by its first next waypoint, a crossroads offers every branch only with an arrow
// template, and a route ends where no next waypoint is listed.
#include "rules/RouteRules.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "core/WSKWaypointArrow.hpp"

namespace Waystrike::Rules {

using namespace Engine;

namespace {

using StopSet = std::unordered_set<const WSKWaypoint*>;

// An unset first entry ends the route only at a stop with enemies. Without enemies the same entry
// means the view never leaves, which CheckStuck reports instead. The empty test comes first, so
// index 0 exists when it is read.
bool IsEnd(const WSKWaypoint& waypoint) {
  return waypoint.nextWaypoint.empty() || (!waypoint.enemies.empty() && !waypoint.nextWaypoint[0]);
}

/// The waypoints from which some way on reaches an end.
StopSet ReachingAnEnd(const std::vector<const WSKWaypoint*>& reached, const WSKGameController& controller) {
  // Grows the set backwards from the ends until a pass adds nothing. For A to B to C with C an
  // end, visited in that order, the passes add C, then B, then A, and a fourth stops the loop.
  StopSet reaching;
  for (bool grew = true; grew;) {
    grew = false;
    for (const WSKWaypoint* stop : reached) {
      if (reaching.contains(stop)) continue;
      const std::vector<const WSKWaypoint*> next = NextStops(*stop, controller);
      if (IsEnd(*stop) || std::any_of(next.begin(), next.end(), [&](auto* n) { return reaching.contains(n); })) {
        // The stop is known to be absent here, so the insert succeeds and sets the flag to true.
        // Stops already in the set skip this line and cannot set it back to false.
        grew = reaching.insert(stop).second;
      }
    }
  }
  return reaching;
}

/// The index of `next` in the waypoint's list, for the entry's pointer.
std::string EntryOf(const WSKWaypoint& waypoint, const WSKWaypoint& next) {
  // If the same waypoint is listed twice, the first entry is named.
  for (std::size_t i = 0; i < waypoint.nextWaypoint.size(); ++i) {
    if (waypoint.nextWaypoint[i].Get() == &next) return fmt::format("nextWaypoint/{}", i);
  }
  return "nextWaypoint";
}

/// Depth-first from the first stop: every link back to a stop still on the path closes a loop.
class LoopFinder {
 public:
  // Keeps references to all three arguments, so they must outlive the finder. CheckRoute uses it
  // as a temporary within one statement.
  LoopFinder(const WSKGameController& controller, const StopSet& reaching, Findings& findings)
      : controller_(controller), reaching_(reaching), findings_(findings) {}

  // Recurses one level for each stop on the current path. A stop is entered only while unseen, so
  // loops cannot make the recursion endless and each link is looked at once.
  void Visit(const WSKWaypoint& stop) {
    state_[&stop] = kOnPath;
    for (const WSKWaypoint* next : NextStops(stop, controller_)) {
      // Looking up a stop for the first time inserts 0, which is why kUnseen has to be 0.
      const int seen = state_[next];
      if (seen == kOnPath) {
        Report(stop, *next);
      } else if (seen == kUnseen) {
        Visit(*next);
      }
    }
    // Takes the stop off the path. When A branches to B and C and both lead to D, D is done by the
    // time C reaches it, so the branches joining again is not taken for a loop.
    state_[&stop] = kDone;
  }

 private:
  static constexpr int kUnseen = 0, kOnPath = 1, kDone = 2;

  void Report(const WSKWaypoint& from, const WSKWaypoint& back) {
    const std::string field = EntryOf(from, back);
    // Testing one stop is enough: `back` lies on the path to `from` and `from` leads to it, so
    // each reaches the other, and either both can reach an end or neither can.
    if (!reaching_.contains(&back)) {
      findings_.Error(from, field,
                      fmt::format("leads back to {}: the loop has no way out, so the level runs until the frame limit",
                                  Quoted(back.GetObject())));
    } else {
      findings_.Note(from, field,
                     fmt::format("leads back to {}: the route loops, and its stops' enemies and arrows come again",
                                 Quoted(back.GetObject())));
    }
  }

  const WSKGameController& controller_;
  const StopSet& reaching_;
  Findings& findings_;
  std::unordered_map<const WSKWaypoint*, int> state_;
};

/// The stop where the route is complete: the last child of the route's folder.
const Object* LastStop(const WSKWaypoint& first) {
  // The order of the folder's children decides which stop is last, not the links between
  // waypoints, so reordering the folder changes what CheckEnds accepts. A first waypoint without a
  // parent counts as the last stop itself.
  const Object* route = first.GetObject().Parent();
  return route == nullptr || route->Children().empty() ? &first.GetObject() : route->Children().back();
}

// Only an end on the last stop's object is accepted. On a route with two branches, both have to
// come to that object, or the shorter one is reported.
void CheckEnds(const std::vector<const WSKWaypoint*>& reached, const WSKWaypoint& first, Findings& findings) {
  const Object* last = LastStop(first);
  for (const WSKWaypoint* stop : reached) {
    if (!IsEnd(*stop) || &stop->GetObject() == last) continue;
    findings.Error(*stop, "nextWaypoint",
                   fmt::format("the route ends here, before its last stop {}: a branch that does not lead back "
                               "wins the level early with the completion short of 100%",
                               Quoted(*last)));
  }
}

// First the stops that have no way on without being ends, for example one without enemies whose
// single entry is unset. Then the crossroads whose further branches are not offered, which are
// notes because the view still moves on by the first entry if it is set.
void CheckStuck(const std::vector<const WSKWaypoint*>& reached, const WSKGameController& controller,
                Findings& findings) {
  for (const WSKWaypoint* stop : reached) {
    if (IsEnd(*stop) || !NextStops(*stop, controller).empty()) continue;
    findings.Error(*stop, "nextWaypoint", "the next waypoint is unset: the view never leaves this stop");
  }
  for (const WSKWaypoint* stop : reached) {
    if (stop->nextWaypoint.size() >= 2 && stop->enemies.empty() && !controller.waypointArrow) {
      findings.Note(*stop, "nextWaypoint",
                    "a crossroads, but the controller has no waypointArrow: the view always takes the first branch");
    } else if (stop->nextWaypoint.size() >= 2 && !stop->enemies.empty()) {
      findings.Note(*stop, "nextWaypoint",
                    "a crossroads with enemies offers no arrows: the view takes the first branch once they are done");
    }
  }
}

// The level's full list is compared with the reached stops, so a waypoint linked only from another
// unreached one is noted as well. The empty field name puts the finding on the whole component.
void CheckUnreached(const LevelView& level, const std::vector<const WSKWaypoint*>& reached, Findings& findings) {
  for (const WSKWaypoint* waypoint : level.waypoints) {
    if (std::find(reached.begin(), reached.end(), waypoint) != reached.end()) continue;
    findings.Note(*waypoint, "",
                  waypoint->enemies.empty()
                      ? std::string("no waypoint of the route leads here: it is never reached")
                      : fmt::format("no waypoint of the route leads here: it is never reached, so its {} "
                                    "enemy entries never appear",
                                    waypoint->enemies.size()));
  }
}

}  // namespace

// Counts entries, not set ones: a list of one set and one unset entry is still a crossroads, and
// NextStops then drops the unset one.
bool OffersArrows(const WSKWaypoint& waypoint, const WSKGameController& controller) {
  return waypoint.enemies.empty() && waypoint.nextWaypoint.size() >= 2 && controller.waypointArrow;
}

// For the entries B, unset, B, C a stop offering arrows gives B and C, each once. Otherwise only
// the first entry counts: unset then C gives nothing, even though C is set.
std::vector<const WSKWaypoint*> NextStops(const WSKWaypoint& waypoint, const WSKGameController& controller) {
  std::vector<const WSKWaypoint*> next;
  if (OffersArrows(waypoint, controller)) {
    for (const Ref<WSKWaypoint>& branch : waypoint.nextWaypoint) {
      if (branch && std::find(next.begin(), next.end(), branch.Get()) == next.end()) next.push_back(branch.Get());
    }
  } else if (!waypoint.nextWaypoint.empty() && waypoint.nextWaypoint[0]) {
    next.push_back(waypoint.nextWaypoint[0].Get());
  }
  return next;
}

// Breadth-first, with one vector serving as both the queue and the record of stops seen. The loop
// goes by index because adding a stop may move the vector's storage, which would invalidate
// iterators. An unset first waypoint gives an empty list.
std::vector<const WSKWaypoint*> ReachedStops(const WSKGameController& controller) {
  std::vector<const WSKWaypoint*> reached;
  if (const WSKWaypoint* first = controller.currentWaypoint.Get()) reached.push_back(first);
  for (std::size_t i = 0; i < reached.size(); ++i) {
    for (const WSKWaypoint* next : NextStops(*reached[i], controller)) {
      if (std::find(reached.begin(), reached.end(), next) == reached.end()) reached.push_back(next);
    }
  }
  return reached;
}

// The level must have a controller. The reached stops are worked out once and shared by the
// checks.
void CheckRoute(const LevelView& level, Findings& findings) {
  const WSKGameController& controller = *level.controller;
  const WSKWaypoint* first = controller.currentWaypoint.Get();
  if (first == nullptr) {
    findings.Error(controller, "currentWaypoint",
                   "no first waypoint: the route never starts, and the level runs until the frame limit");
    // Everything below starts from the first waypoint. Going on without one would dereference null
    // in the calls below.
    return;
  }
  const std::vector<const WSKWaypoint*> reached = ReachedStops(controller);
  // Must be ready before the loop search, which uses it to tell a loop with a way out (a note)
  // from one without (an error).
  const StopSet reaching = ReachingAnEnd(reached, controller);
  CheckEnds(reached, *first, findings);
  CheckStuck(reached, controller, findings);
  LoopFinder(controller, reaching, findings).Visit(*first);
  CheckUnreached(level, reached, findings);
}

}  // namespace Waystrike::Rules
