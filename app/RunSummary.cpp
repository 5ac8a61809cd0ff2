// The run summary. The outcome is the ending the controller started last, from the moment its
// routine starts; a player's figures are its fields "score", "health", "shotCount" and
// "hitCount", found by name, so the command needs no change when the player gains fields.
#include "app/RunSummary.hpp"

#include <nlohmann/json.hpp>

#include "app/Bot.hpp"
#include "app/StateDump.hpp"
#include "core/WSKGameController.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::App {

using namespace Engine;

namespace {

/// The created components of `type` (none for no type).
std::vector<const Component*> ComponentsOf(const World& world, const TypeInfo* type) {
  std::vector<const Component*> found;
  if (type == nullptr) return found;
  for (const Component* component : world.CreatedComponents()) {
    if (component != nullptr && component->Type().IsA(*type)) found.push_back(component);
  }
  return found;
}

std::string Outcome(const World& world) {
  std::string outcome = "running";
  for (const Component* component : ComponentsOf(world, &TypeOf<WSKGameController>())) {
    switch (static_cast<const WSKGameController*>(component)->EndingStarted()) {
      case GameEnd::Ending::None: break;
      case GameEnd::Ending::GameOver: outcome = "game over"; break;
      case GameEnd::Ending::Victory: outcome = "victory"; break;
    }
  }
  return outcome;
}

}  // namespace

Json Summarize(const World& world, std::uint64_t frames, const std::string& playerType) {
  ScenePaths paths(world);
  Json players = Json::array();
  for (const Component* player : ComponentsOf(world, Registry::Find(playerType))) {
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
            {"outcome", Outcome(world)},
            {"players", std::move(players)}}}};
}

Json SummaryOf(const Engine::World& world, std::uint64_t frames, const Bot* bot) {
  Json summary = Summarize(world, frames);
  if (bot != nullptr) summary["summary"]["bot"] = bot->Report(world);
  return summary;
}

}  // namespace Waystrike::App
