// Control names for hints: the device's own through the front end's namer, else the binding's.
#include "engine/scene/ControlNames.hpp"

#include <algorithm>
#include <cctype>

namespace Waystrike::Engine {
namespace {

/// The slot of a pad control ("pad1:a" is 1), or -1 for another device's.
int PadSlot(std::string_view control) {
  if (!control.starts_with("pad")) return -1;
  const std::size_t colon = control.find(':');
  // "pad:a" has its colon at 3 and so no digits; without this test the loop would not run and it
  // would pass for slot 0.
  if (colon == std::string_view::npos || colon == 3) return -1;
  int slot = 0;
  for (char c : control.substr(3, colon - 3)) {
    if (c < '0' || c > '9') return -1;
    // Digits build up from the left, so "pad12:a" gives 1, then 1 * 10 + 2 = 12.
    slot = slot * 10 + (c - '0');
  }
  return slot;
}

}  // namespace

void ControlNames::SetPadConnected(int slot, bool connected) {
  if (connected) pads_.insert(slot);
  else pads_.erase(slot);
}

std::string ControlNames::NameOne(std::string_view control) const {
  if (namer_) {
    std::string named = namer_(control);
    if (!named.empty()) return named;
  }
  const std::size_t colon = control.find(':');
  std::string plain(colon == std::string_view::npos ? control : control.substr(colon + 1));
  // The lambda takes an unsigned char because toupper is undefined for the negative values a plain
  // char can hold.
  std::transform(plain.begin(), plain.end(), plain.begin(), [](unsigned char c) { return std::toupper(c); });
  return plain;
}

std::string ControlNames::Name(std::string_view binding) const {
  const std::size_t bar = binding.find('|');
  if (bar == std::string_view::npos) return NameOne(binding);
  return NameOne(binding.substr(0, bar)) + "/" + NameOne(binding.substr(bar + 1));
}

std::string ControlNames::Hint(const InputMap& map, std::string_view name) const {
  const std::vector<std::string>* bindings = map.Find(name);
  if (bindings == nullptr || bindings->empty()) return std::string(name);
  const auto first = [&](const auto& wanted) { return std::find_if(bindings->begin(), bindings->end(), wanted); };
  // The order of the bindings decides, not the slot number. Keys and mouse controls give slot -1,
  // so they match no pad connected under a slot from 0 up.
  auto chosen = first([this](const std::string& binding) { return pads_.contains(PadSlot(binding)); });
  if (chosen == bindings->end()) chosen = first([](const std::string& binding) { return binding.starts_with("key:"); });
  return Name(chosen == bindings->end() ? bindings->front() : *chosen);
}

std::string ControlNames::Fill(const InputMap& map, std::string_view text) const {
  std::string filled;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t open = text.find('{', at);
    // Without a "{" this is npos as well, so the one test below covers both a missing "{" and a
    // missing "}".
    const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
    if (close == std::string_view::npos) {
      filled.append(text.substr(at));
      break;
    }
    // In "Press {Jump}!" open is 6 and close 11: "Press " is copied, the name is the 4 characters
    // from 7, and the scan resumes at 12. The hint itself is not scanned for braces.
    filled.append(text.substr(at, open - at)).append(Hint(map, text.substr(open + 1, close - open - 1)));
    at = close + 1;
  }
  return filled;
}

}  // namespace Waystrike::Engine
