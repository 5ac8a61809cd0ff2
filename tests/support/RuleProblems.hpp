// What the level checker's content rules report about one component: the fields at fault, and
// the fields they note.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.hpp"

namespace Waystrike::Testing {

inline Engine::RuleReport RuleReportOf(const Engine::Component& component) {
  Engine::RuleReport report;
  for (const auto& rule : component.Type().rules) rule(component, report);
  return report;
}

inline std::vector<std::string> FieldsOf(const std::vector<Engine::RuleReport::Problem>& findings) {
  std::vector<std::string> fields;
  for (const Engine::RuleReport::Problem& finding : findings) fields.push_back(finding.field);
  return fields;
}

inline std::vector<std::string> RuleProblems(const Engine::Component& component) {
  return FieldsOf(RuleReportOf(component).Problems());
}

/// The fields (or entries) the rules note as unusual but working.
inline std::vector<std::string> RuleNotes(const Engine::Component& component) {
  return FieldsOf(RuleReportOf(component).Notes());
}

}  // namespace Waystrike::Testing
