// An end screen as the final score fills it: the statistics labels with their captions under
// "Base/Stats", the rank icon "Base/RankIcon" with the designer's sprite and its name "Base/RankName".
#pragma once

#include <string>

#include "engine/scene/Object.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace Waystrike::Testing {

/// Builds the screen with `make(name, parent)`, which makes an object (staged or live).
template <class Make>
Engine::Object& MakeEndScreen(Make make, const std::string& name) {
  Engine::Object& screen = make(name, nullptr);
  Engine::Object& base = make("Base", &screen);
  Engine::Object& stats = make("Stats", &base);
  for (const char* label : {"TextAccuracy", "TextHealth", "TextCompletion", "TextScore"}) {
    // The caption is the label's name without "Text": "Accuracy".
    make(label, &stats).template AddComponent<Engine::Text>().text = std::string(label).substr(4);
  }
  make("RankIcon", &base).template AddComponent<Engine::Image>();
  make("RankName", &base).template AddComponent<Engine::Text>().text = "(designer's)";
  return screen;
}

/// The text of the label at `path` under `screen`, or "(missing)".
inline std::string LabelText(const Engine::Object& screen, const std::string& path) {
  const Engine::Object* label = screen.FindChild(path);
  const Engine::Text* text = label ? label->GetComponent<Engine::Text>() : nullptr;
  return text ? text->text : "(missing)";
}

}  // namespace Waystrike::Testing
