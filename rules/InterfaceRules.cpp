// Interface rules. The players find their parts under "PlayerInterface" of the game canvas
// unless a field names them; a part missing there is skipped silently at run time.
#include "rules/InterfaceRules.hpp"

#include <fmt/format.h>

#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "player/WSKPlayer.hpp"

namespace Waystrike::Rules {

using namespace Engine;

namespace {

using PlayerField = Ref<Object> WSKPlayer::*;

struct Part {
  std::string_view path;      ///< under the player interface
  PlayerField field;          ///< the player's field that names the first step instead, or null
  std::string_view without;   ///< what the player misses without it
  bool needed;                ///< an error when missing, else a note
};

constexpr Part kPlayerParts[] = {
    {"Crosshair", &WSKPlayer::crosshair, "nothing shows where the player aims", true},
    {"HealthGrid", &WSKPlayer::healthGrid, "the hearts never appear", true},
    {"HealthGrid/Health", &WSKPlayer::healthGrid, "the grid has no heart to copy, so the hearts never appear", true},
    {"HealthGrid/Health/HealthIcon", &WSKPlayer::healthGrid, "the hearts play no gain and loss clips", false},
    {"AmmoGrid", &WSKPlayer::ammoGrid, "the rounds left never show", true},
    {"AmmoGrid/Ammo", &WSKPlayer::ammoGrid, "the grid has no round to copy, so the rounds never show", true},
    {"AmmoGrid/Ammo/AmmoIcon", &WSKPlayer::ammoGrid, "the rounds show no weapon's icon", false},
};

struct CanvasPart {
  std::string_view path;
  std::string_view without;
};

constexpr CanvasPart kCanvasParts[] = {
    {"TextScore", "player 1's score never shows"},
    {"HurtEffect", "a hit shows no red flash"},
};

/// The object a part's path names: through the player's field for its first step when the
/// field is set, else under the interface.
const Object* Resolve(const WSKPlayer& player, const Object& interface, const Part& part) {
  if (part.field == nullptr || !(player.*part.field)) return interface.FindChild(part.path);
  const Object& named = *(player.*part.field).Get();
  const std::size_t slash = part.path.find('/');
  return slash == std::string_view::npos ? &named : named.FindChild(part.path.substr(slash + 1));
}

void CheckPlayer(const WSKPlayer& player, const Object& canvas, Findings& findings) {
  const Object* interface = player.playerInterface ? player.playerInterface.Get() : canvas.FindChild("PlayerInterface");
  if (interface == nullptr) {
    findings.Error(player, "playerInterface",
                   fmt::format("unset, and the game canvas {} has no child \"PlayerInterface\": no crosshair, hearts "
                               "or rounds ever show",
                               Quoted(canvas)));
    return;
  }
  std::string missing = "\n";  // below a part that is missing, nothing more is said
  for (const Part& part : kPlayerParts) {
    if (part.path.starts_with(missing)) continue;
    if (Resolve(player, *interface, part) != nullptr) continue;
    missing = std::string(part.path) + "/";
    std::string message = fmt::format("{} has no \"{}\": {}", Quoted(*interface), part.path, part.without);
    if (part.needed) {
      findings.Error(player, "playerInterface", std::move(message));
    } else {
      findings.Note(player, "playerInterface", std::move(message));
    }
  }
}

bool AnyCover(const LevelView& level) {
  for (const WSKWaypoint* waypoint : level.waypoints) {
    if (waypoint->NamesCover()) return true;
  }
  return false;
}

void CheckCanvas(const LevelView& level, const Object& canvas, Findings& findings) {
  const WSKGameController& controller = *level.controller;
  for (const CanvasPart& part : kCanvasParts) {
    if (canvas.FindChild(part.path) == nullptr) {
      findings.Note(controller, "gameCanvas", fmt::format("{} has no \"{}\": {}", Quoted(canvas), part.path, part.without));
    }
  }
  if (AnyCover(level) && canvas.FindChild("ButtonHide") == nullptr) {
    findings.Note(controller, "gameCanvas",
                  fmt::format("{} has no \"ButtonHide\": a waypoint offers cover, but no button shows it", Quoted(canvas)));
  }
  for (const WSKPlayer* player : {controller.playerObject.Get(), controller.player2Object.Get()}) {
    if (player != nullptr) CheckPlayer(*player, canvas, findings);
  }
}

}  // namespace

void CheckInterface(const LevelView& level, Findings& findings) {
  const WSKGameController& controller = *level.controller;
  if (const Object* canvas = controller.gameCanvas.Get()) {
    CheckCanvas(level, *canvas, findings);
  } else {
    findings.Error(controller, "gameCanvas",
                   "no game canvas: the players' crosshairs, hearts, rounds and score never show");
  }
  const std::pair<const Ref<Object>&, std::string_view> screens[] = {
      {controller.victoryCanvas, "victoryCanvas"}, {controller.gameOverCanvas, "gameOverCanvas"}};
  for (const auto& [screen, field] : screens) {
    if (!screen) findings.Note(controller, std::string(field), "unset: the level ends with no screen to say how, and no way on");
  }
}

}  // namespace Waystrike::Rules
