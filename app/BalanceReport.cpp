#include "app/BalanceReport.hpp"

#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>

namespace Waystrike::App {

namespace {

double Number(const Json& value) { return value.is_number() ? value.get<double>() : 0.0; }

std::string Percent(double part, double whole) {
  return whole > 0 ? fmt::format("{:.0f} %", 100 * part / whole) : "-";
}

}  // namespace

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
  run.waypoint = waypoint.is_string() ? waypoint.get<std::string>() : "(none)";
  const Json branches = bot.value("branches", Json::object());
  for (const auto& [crossroads, branch] : branches.items()) {
    if (branch.is_string()) run.branches.emplace_back(crossroads, branch.get<std::string>());
  }
  return run;
}

void WriteBalanceReport(std::ostream& out, const std::string& scene, double skill, const std::vector<BalanceRun>& runs) {
  double wins = 0, score = 0, shots = 0, hits = 0;
  std::map<std::string, int> losses;
  std::map<std::pair<std::string, std::string>, int> branches;
  for (const BalanceRun& run : runs) {
    wins += run.outcome == "victory" ? 1 : 0;
    score += run.score;
    shots += run.shots;
    hits += run.hits;
    for (const auto& taken : run.branches) ++branches[taken];
    if (run.outcome != "victory") ++losses[run.outcome == "running" ? run.waypoint + " (unfinished)" : run.waypoint];
  }
  const double count = static_cast<double>(runs.size());
  out << fmt::format("{}: the bot at skill {} in {} runs (seeds {} to {})\n\n", scene, skill, runs.size(),
                     runs.empty() ? 0 : runs.front().seed, runs.empty() ? 0 : runs.back().seed);
  out << "| runs | wins | win rate | mean score | accuracy |\n|---:|---:|---:|---:|---:|\n";
  out << fmt::format("| {} | {} | {} | {:.0f} | {} |\n\n", runs.size(), wins, Percent(wins, count),
                     count > 0 ? score / count : 0.0, Percent(hits, shots));
  out << "| lost at waypoint | runs |\n|---|---:|\n";
  for (const auto& [waypoint, lost] : losses) out << fmt::format("| {} | {} |\n", waypoint, lost);
  if (losses.empty()) out << "| (none) | 0 |\n";
  out << "\n| crossroads | branch | runs |\n|---|---|---:|\n";
  for (const auto& [taken, count] : branches) out << fmt::format("| {} | {} | {} |\n", taken.first, taken.second, count);
  if (branches.empty()) out << "| (none) | | 0 |\n";
}

}  // namespace Waystrike::App
