// Button labels by pad family. SDL names the buttons by place, after the Xbox pad (a is the
// bottom face button); Nintendo's pads are read by label already (SDL's default), so their face
// buttons keep SDL's names.
#include "engine/desktop/PadLabels.hpp"

#include <algorithm>
#include <cctype>
#include <map>

namespace Waystrike::Engine {
namespace {

using Labels = std::map<std::string_view, std::string_view>;

// Each table lists only the buttons whose printed label differs from SDL's name in capitals;
// PadButtonLabel makes up the rest. The tables are static, so the returned reference stays valid
// after the call.
const Labels& LabelsOf(SDL_GameControllerType type) {
  static const Labels xbox360 = {{"leftshoulder", "LB"}, {"rightshoulder", "RB"}, {"lefttrigger", "LT"},
                                 {"righttrigger", "RT"}, {"back", "BACK"},        {"start", "START"}};
  static const Labels xboxOne = {{"leftshoulder", "LB"}, {"rightshoulder", "RB"}, {"lefttrigger", "LT"},
                                 {"righttrigger", "RT"}, {"back", "VIEW"},        {"start", "MENU"}};
  static const Labels playStation = {{"a", "CROSS"},       {"b", "CIRCLE"},      {"x", "SQUARE"},
                                     {"y", "TRIANGLE"},    {"leftshoulder", "L1"}, {"rightshoulder", "R1"},
                                     {"lefttrigger", "L2"}, {"righttrigger", "R2"}, {"back", "SHARE"},
                                     {"start", "OPTIONS"}};
  // Differs from the later PlayStation table only in back and start.
  static const Labels playStation3 = {{"a", "CROSS"},       {"b", "CIRCLE"},      {"x", "SQUARE"},
                                      {"y", "TRIANGLE"},    {"leftshoulder", "L1"}, {"rightshoulder", "R1"},
                                      {"lefttrigger", "L2"}, {"righttrigger", "R2"}, {"back", "SELECT"},
                                      {"start", "START"}};
  // No face buttons here: "a" is not found and so reads "A".
  static const Labels nintendo = {{"leftshoulder", "L"}, {"rightshoulder", "R"}, {"lefttrigger", "ZL"},
                                  {"righttrigger", "ZR"}, {"back", "-"},         {"start", "+"}};
  switch (type) {
    case SDL_CONTROLLER_TYPE_PS3: return playStation3;
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5: return playStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO: return nintendo;
    case SDL_CONTROLLER_TYPE_XBOX360: return xbox360;
    // Every type not named above gets these labels, unknown pads included.
    default: return xboxOne;
  }
}

}  // namespace

std::string PadButtonLabel(SDL_GameControllerType type, std::string_view button) {
  const Labels& labels = LabelsOf(type);
  // The match is exact and case-sensitive, so names must come in SDL's lower-case spelling. On a
  // PS5 pad "a" gives "CROSS"; on an Xbox pad it is not in the table and falls through to the
  // capitals below.
  if (const auto found = labels.find(button); found != labels.end()) return std::string(found->second);
  std::string label(button);
  // Taking the character as unsigned char matters: std::toupper is undefined for negative values
  // other than EOF, which a plain char can hold.
  std::transform(label.begin(), label.end(), label.begin(), [](unsigned char c) { return std::toupper(c); });
  return label;
}

}  // namespace Waystrike::Engine
