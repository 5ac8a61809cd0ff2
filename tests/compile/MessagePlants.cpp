// Declared messages checked by the compiler: this file compiles as it stands, and each planted
// fault (WAYSTRIKE_PLANT, set by tests/compile/CMakeLists.txt) must stop it with the check's own
// words. The plants are the faults a typed message is there to catch.
#include "engine/scene/Message.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/TypeBuilder.hpp"
#include "interface/Messages.hpp"

namespace Waystrike::Testing {

class Healer : public Engine::Component {
  WAYSTRIKE_COMPONENT(Healer, Engine::Component) {
#if WAYSTRIKE_PLANT == 3
    type.Operation(Messages::ChangeHealth, &Healer::Rename);  // a text receiver of a number
#elif WAYSTRIKE_PLANT == 4
    type.Operation(Messages::Pickup, &Healer::Picked);  // a receiver that drops the declared player
#else
    type.Operation(Messages::ChangeHealth, &Healer::Heal);
#endif
  }

 public:
  void Heal(int change) { health += change; }
  void Rename(std::string_view name) { label = name; }
  void Picked() {}
  int health = 0;
  std::string_view label;
};

void Strike(Engine::Object& target, float damage) {
#if WAYSTRIKE_PLANT == 1
  SendMessage(target, Messages::ChangeHealth, static_cast<int>(-damage));  // a whole number where a decimal is declared
#elif WAYSTRIKE_PLANT == 2
  SendMessage(target, Messages::ChangeHealth, Engine::Argument::Float(-damage));  // an unchecked argument
#else
  SendMessage(target, Messages::ChangeHealth, -damage);
#endif
}

// Instantiates the registration, where the receiver is checked.
const Engine::TypeInfo& HealerType() { return Engine::TypeOf<Healer>(); }

}  // namespace Waystrike::Testing
