/*
 * Turns the runs of one level into Markdown tables. A RouteLog follows each game and keeps the
 * waypoint names in order of arrival, while FromSummary reads the other figures from the game's
 * summary JSON. FromSummary leaves `reached` empty, so WriteTo has to fill it on the run it
 * returned, or the loss table has no arrivals to divide by.
 */
#include "app/BalanceReport.hpp"

#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"

namespace Waystrike::App {

namespace {

// A figure that is missing, null or of another type counts as 0 instead of throwing.
double Number(const Json& value) { return value.is_number() ? value.get<double>() : 0.0; }

std::string Percent(double part, double whole) {
  return whole > 0 ? fmt::format("{:.0f} %", 100 * part / whole) : "-";
}

using Count = std::map<std::string, int>;

void WriteBranches(std::ostream& out, const std::vector<BalanceRun>& runs) {
  std::map<std::string, Count> taken;  // crossroads: branch: runs
  for (const BalanceRun& run : runs) {
    for (const auto& [crossroads, branch] : run.branches) ++taken[crossroads][branch];
  }
  if (taken.empty()) return;
  out << "\n| at crossroads | branch | runs | share |\n|---|---|---:|---:|\n";
  for (const auto& [crossroads, branches] : taken) {
    // The share is of the runs that noted a branch here, not of all runs: 3 left and 1 right give
    // 75 % and 25 %.
    int all = 0;
    for (const auto& [branch, count] : branches) all += count;
    for (const auto& [branch, count] : branches) {
      out << fmt::format("| {} | {} | {} | {} |\n", crossroads, branch, count, Percent(count, all));
    }
  }
}

void WriteLosses(std::ostream& out, const std::vector<BalanceRun>& runs) {
  Count losses, reached;
  for (const BalanceRun& run : runs) {
    // The set drops repeats, so a run that came back to a waypoint counts once as having reached
    // it.
    for (const std::string& waypoint : std::set<std::string>(run.reached.begin(), run.reached.end())) ++reached[waypoint];
    // Every outcome but a victory counts as lost; a game still running gets a row of its own,
    // marked by the suffix.
    if (run.outcome != "victory") ++losses[run.outcome == "running" ? run.waypoint + " (unfinished)" : run.waypoint];
  }
  out << "\n| lost at waypoint | runs | of the runs that reached it |\n|---|---:|---:|\n";
  for (const auto& [waypoint, lost] : losses) {
    // The suffix is cut off to find the arrivals under the plain name; without one, find gives
    // npos and substr keeps the whole name.
    const auto seen = reached.find(waypoint.substr(0, waypoint.find(" (unfinished)")));
    out << fmt::format("| {} | {} | {} |\n", waypoint, lost, Percent(lost, seen == reached.end() ? 0 : seen->second));
  }
  if (losses.empty()) out << "| (none) | 0 | - |\n";
}

}  // namespace

void RouteLog::Follow(const Engine::World& world) {
  const auto* controller = world.FindFirst<WSKGameController>();
  const WSKWaypoint* now = controller ? controller->currentWaypoint.Get() : nullptr;
  // Staying put adds nothing, but a route A, B, A is noted as three arrivals. A moment without a
  // waypoint leaves at_ alone, so coming back to the same one is no new arrival.
  if (now == nullptr || now == at_) return;
  at_ = now;
  reached_.push_back(now->GetObject().Name());
}

void RouteLog::WriteTo(BalanceRun& run) const { run.reached = reached_; }

BalanceRun BalanceRun::FromSummary(const Json& line) {
  const Json& summary = line.at("summary");
  BalanceRun run;
  run.outcome = summary.value("outcome", "running");
  for (const Json& player : summary.value("players", Json::array())) {
    run.score += Number(player.value("score", Json()));
    run.shots += Number(player.value("shots", Json()));
    run.hits += Number(player.value("hits", Json()));
  }
  const Json bot = summary.value("bot", Json::object());
  run.seed = bot.value("seed", std::uint64_t{0});
  const Json waypoint = bot.value("waypoint", Json());
  // Bot::Report writes null when the game has no current waypoint.
  run.waypoint = waypoint.is_string() ? waypoint.get<std::string>() : "(none)";
  const Json branches = bot.value("branches", Json::object());
  for (const auto& [crossroads, branch] : branches.items()) {
    if (branch.is_string()) run.branches.emplace_back(crossroads, branch.get<std::string>());
  }
  return run;
}

void WriteBalanceReport(std::ostream& out, const std::string& scene, double skill, const std::vector<BalanceRun>& runs) {
  double wins = 0, score = 0, shots = 0, hits = 0;
  for (const BalanceRun& run : runs) {
    wins += run.outcome == "victory" ? 1 : 0;
    score += run.score;
    shots += run.shots;
    hits += run.hits;
  }
  const double count = static_cast<double>(runs.size());
  out << fmt::format("{}: the bot at skill {} in {} runs (seeds {} to {})\n\n", scene, skill, runs.size(),
                     runs.empty() ? 0 : runs.front().seed, runs.empty() ? 0 : runs.back().seed);
  out << "| runs | wins | win rate | mean score | accuracy |\n|---:|---:|---:|---:|---:|\n";
  // Accuracy pools the shots of all runs: 10 hits of 10 and 0 of 90 give 10 %, not the mean of 50
  // %.
  out << fmt::format("| {} | {} | {} | {:.0f} | {} |\n", runs.size(), wins, Percent(wins, count),
                     count > 0 ? score / count : 0.0, Percent(hits, shots));
  WriteBranches(out, runs);
  WriteLosses(out, runs);
}

}  // namespace Waystrike::App
