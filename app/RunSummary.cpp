// The run summary. The game's types are found by name, so the command needs no change when
// they gain fields: a controller reports the end of the game with "isGameOver", and victory by
// showing its "victoryCanvas"; a player reports its "score", "health", "shotCount" and "hitCount".
#include "app/RunSummary.hpp"

#include <nlohmann/json.hpp>

#include "app/StateDump.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::App {

using namespace Engine;

namespace {

std::vector<const Component*> ComponentsNamed(const World& world, std::string_view typeName) {
  std::vector<const Component*> found;
  const TypeInfo* type = Registry::Find(typeName);
  if (type == nullptr) return found;
  for (const Component* component : world.CreatedComponents()) {
    if (component != nullptr && component->Type().IsA(*type)) found.push_back(component);
  }
  return found;
}

/// The field's value, when the component has a field of that name and kind.
const void* FieldOf(const Component& component, std::string_view name, FieldKind kind) {
  const FieldInfo* field = component.Type().FindField(name);
  if (field == nullptr || field->type->kind != kind) return nullptr;
  return field->access(const_cast<Component*>(&component));
}

std::string Outcome(const World& world, const std::string& controllerType) {
  std::string outcome = "running";
  for (const Component* controller : ComponentsNamed(world, controllerType)) {
    auto* over = static_cast<const bool*>(FieldOf(*controller, "isGameOver", FieldKind::Bool));
    if (over == nullptr || !*over) continue;
    auto* canvas = static_cast<const Ref<Object>*>(FieldOf(*controller, "victoryCanvas", FieldKind::ObjectRef));
    outcome = canvas && *canvas && (*canvas)->ActiveInHierarchy() ? "victory" : "game over";
  }
  return outcome;
}

}  // namespace

Json Summarize(const World& world, std::uint64_t frames, const SummaryTypes& types) {
  ScenePaths paths(world);
  Json players = Json::array();
  for (const Component* player : ComponentsNamed(world, types.player)) {
    Json figures = {{"path", paths.PathOf(&player->GetObject())}};
    constexpr std::pair<std::string_view, std::string_view> kFigures[] = {
        {"score", "score"}, {"health", "health"}, {"shots", "shotCount"}, {"hits", "hitCount"}};
    for (const auto& [key, fieldName] : kFigures) {
      if (const FieldInfo* field = player->Type().FindField(fieldName)) {
        figures[std::string(key)] =
            WriteValue(*field->type, field->access(const_cast<Component*>(player)), paths.Writer());
      }
    }
    players.push_back(std::move(figures));
  }
  return {{"summary",
           {{"scene", world.ActiveSceneName()},
            {"frames", frames},
            {"outcome", Outcome(world, types.controller)},
            {"players", std::move(players)}}}};
}

}  // namespace Waystrike::App
