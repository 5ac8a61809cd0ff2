// The checker's rules about a level as a whole: what one component's own rules cannot see
// (the route as a graph, who spawns which enemy, the names the players look up, models as the
// window reads them, what the view sees). Each finding names the component and field at fault.
#pragma once

#include <string>
#include <vector>

#include "engine/files/ContentFolder.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike {
class WSKEnemy;
class WSKGameController;
class WSKWaypoint;
}  // namespace Waystrike

namespace Waystrike::Rules {

struct Finding {
  const Engine::Component* component = nullptr;
  /// The field at fault ("" for the component as a whole), a path within it for one entry.
  std::string field;
  std::string message;
  bool note = false;  ///< the level works, but this is unusual
};

/// The findings in the order found; one found again (an attack type two enemies share) is kept once.
class Findings {
 public:
  void Error(const Engine::Component& component, std::string field, std::string message) {
    Add({&component, std::move(field), std::move(message), false});
  }
  void Note(const Engine::Component& component, std::string field, std::string message) {
    Add({&component, std::move(field), std::move(message), true});
  }
  const std::vector<Finding>& All() const { return all_; }

 private:
  void Add(Finding finding);

  std::vector<Finding> all_;
};

/// The parts of a built (staged) level the rules read: every object of the scene, switched on
/// or not, in hierarchy order.
struct LevelView {
  explicit LevelView(const Engine::World& world);

  template <class T>
  std::vector<const T*> All() const {
    std::vector<const T*> found;
    for (const Engine::Object* object : objects) {
      for (const Engine::Component* component : object->Components()) {
        if (const auto* typed = dynamic_cast<const T*>(component)) found.push_back(typed);
      }
    }
    return found;
  }

  std::vector<const Engine::Object*> objects;
  const WSKGameController* controller = nullptr;
  std::vector<const WSKWaypoint*> waypoints;
};

/// Every level rule; none for a file without a game controller (a menu, a template).
std::vector<Finding> CheckLevel(const Engine::World& world, const Engine::ContentFolder& folder);

/// `"id" ("Name")`-free short name of an object for messages: its name in quotes.
std::string Quoted(const Engine::Object& object);

}  // namespace Waystrike::Rules
