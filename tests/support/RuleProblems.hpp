// What the level checker's content rules report about one component: the fields at fault.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.hpp"

namespace Waystrike::Testing {

inline std::vector<std::string> RuleProblems(const Engine::Component& component) {
  Engine::RuleReport report;
  for (const auto& rule : component.Type().rules) rule(component, report);
  std::vector<std::string> fields;
  for (const Engine::RuleReport::Problem& problem : report.Problems()) fields.push_back(problem.field);
  return fields;
}

}  // namespace Waystrike::Testing
