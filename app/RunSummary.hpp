// The last line of a run: scene, frames, outcome and each player's figures, read through the
// registry from the game's controller and player components when the scene has them.
#pragma once

#include <cstdint>
#include <string>

#include "app/ValueWriter.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::App {

/// The component types the summary reads, by name.
struct SummaryTypes {
  std::string controller = "WSKGameController";
  std::string player = "WSKPlayer";
};

/// { "summary": { "scene", "frames", "outcome": "victory" | "game over" | "running", "players": [...] } }
Json Summarize(const Engine::World& world, std::uint64_t frames, const SummaryTypes& types = {});

}  // namespace Waystrike::App
