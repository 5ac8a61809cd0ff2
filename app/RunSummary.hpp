// The last line of a run: scene, frames, outcome and each player's figures. The outcome is the
// controller's; the players' figures are read through the registry, by field name.
#pragma once

#include <cstdint>
#include <string>

#include "app/ValueWriter.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::App {

class Bot;

/// { "summary": { "scene", "frames", "outcome": "victory" | "game over" | "running", "players": [...] } }
/// `playerType` names the component type whose figures are listed.
Json Summarize(const Engine::World& world, std::uint64_t frames, const std::string& playerType = "WSKPlayer");
/// The summary line of `run` and `play --bot`, with the bot's report when a bot played.
Json SummaryOf(const Engine::World& world, std::uint64_t frames, const Bot* bot);

}  // namespace Waystrike::App
