#include "engine/math/NumberText.hpp"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Waystrike::Engine::NumberText {
namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

/// Moves `at` past a run of digits; true when there was at least one.
bool SkipDigits(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at > start;
}

/// Optional minus, digits with an optional point (at least one digit), optional exponent.
bool IsDecimal(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  bool digits = SkipDigits(text, at);
  if (at < text.size() && text[at] == '.') {
    ++at;
    digits = SkipDigits(text, at) || digits;
  }
  if (!digits) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    if (!SkipDigits(text, at)) return false;
  }
  return at == text.size();
}

/// `parse` is strtof or strtod: each rounds once, to its own type.
template <class Number>
std::optional<Number> Read(std::string_view text, Number (*parse)(const char*, char**)) {
  if (!IsDecimal(text)) return std::nullopt;
  const std::string copy(text);  // the C functions need the terminating zero
  errno = 0;
  const Number value = parse(copy.c_str(), nullptr);
  if (errno == ERANGE) return std::nullopt;
  return value;
}

}  // namespace

std::optional<float> ReadFloat(std::string_view text) { return Read<float>(text, std::strtof); }

std::optional<double> ReadDouble(std::string_view text) { return Read<double>(text, std::strtod); }

double ShortestDouble(float value) {
  if (value == 0) return 0.0;
  if (!std::isfinite(value)) return value;
  return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

}  // namespace Waystrike::Engine::NumberText
