// Reading, ordering and storing one level's high-score table.
#include "presentation/HighScoreTable.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/settings/Settings.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

constexpr int kLetterCount = 26;
// 26 * 26 * 26 = 17576, so valid codes run from 0 to 17575.
constexpr int kCodes = kLetterCount * kLetterCount * kLetterCount;

std::string Key(std::string_view level, std::string_view field) { return fmt::format("HighScores.{}.{}", level, field); }
// Places count from 1 here: level "Canyon", place 2 and "score" give "HighScores.Canyon.2.score".
std::string Key(std::string_view level, int place, std::string_view field) {
  return fmt::format("HighScores.{}.{}.{}", level, place, field);
}

/// The stored number as a whole number from 0 to `highest`, or none.
std::optional<int> WholeNumber(const Settings& settings, const std::string& key, int highest) {
  if (!settings.HasKey(key)) return std::nullopt;
  // The fallback of -1 lies outside the accepted range, so it is refused like any bad value.
  const float value = settings.GetFloat(key, -1);
  // Written as a negated range test so that NaN, which fails both comparisons, is refused; 2.5 is
  // refused by the floor test.
  if (!(value >= 0 && value <= static_cast<float>(highest)) || std::floor(value) != value) return std::nullopt;
  return static_cast<int>(value);
}

// Expects capitals only. "BAC" gives (1 * 26 + 0) * 26 + 2 = 678.
int Code(std::string_view initials) {
  int code = 0;
  for (char letter : initials) code = code * kLetterCount + (letter - 'A');
  return code;
}

// Undoes Code() from the last letter back: 678 leaves 2 (C), then 26 leaves 0 (A), then 1 (B). The
// code must be below kCodes, or its leading part is lost.
std::string Letters(int code) {
  std::string initials(HighScoreTable::kLetters, 'A');
  for (int at = HighScoreTable::kLetters - 1; at >= 0; --at, code /= kLetterCount) {
    initials[at] = static_cast<char>('A' + code % kLetterCount);
  }
  return initials;
}

}  // namespace

bool HighScoreTable::SoundInitials(std::string_view initials) {
  return initials.size() == kLetters && std::all_of(initials.begin(), initials.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

HighScoreTable HighScoreTable::Load(Settings& settings, std::string_view level) {
  HighScoreTable table;
  const std::string countKey = Key(level, "count");
  // No count means nothing was stored yet, so the empty table comes back without a warning or a
  // write.
  if (!settings.HasKey(countKey)) return table;
  std::vector<std::string> refused;
  const std::optional<int> count = WholeNumber(settings, countKey, kPlaces);
  // An unusable count reads as 0 places, so the table is stored back empty.
  if (!count) refused.push_back(countKey);
  for (int place = 1; place <= count.value_or(0); ++place) {
    const std::optional<int> score = WholeNumber(settings, Key(level, place, "score"), kHighestScore);
    const std::optional<int> code = WholeNumber(settings, Key(level, place, "initials"), kCodes - 1);
    // Compared with the last entry kept, not the last place read: of 500, 700, 300 the 700 is
    // refused and 300 follows 500. Equal scores are in order.
    const bool inOrder = table.entries_.empty() || (score && *score <= table.entries_.back().score);
    if (!score || !code || !inOrder) {
      refused.push_back(Key(level, place, !score || !inOrder ? "score" : "initials"));
      continue;
    }
    table.entries_.push_back({*score, Letters(*code)});
  }
  if (refused.empty()) return table;
  Log::Warning("the high scores of \"{}\" had entries that cannot be used ({}); they were left out", level,
               fmt::join(refused, ", "));
  // Writing back renumbers the kept entries without gaps, so the next load has nothing to refuse.
  table.Store(settings, level);
  return table;
}

std::optional<int> HighScoreTable::PlaceFor(int score) const {
  // Relies on entries sorted from high to low and finds the first one below `score`: 500 into
  // {900, 500, 500, 300} gives place 3.
  const auto at = std::upper_bound(entries_.begin(), entries_.end(), score,
                                   [](int value, const HighScore& entry) { return value > entry.score; });
  const int place = static_cast<int>(at - entries_.begin());
  if (place >= kPlaces) return std::nullopt;
  return place;
}

std::optional<int> HighScoreTable::Insert(int score, std::string_view initials) {
  // Clamped before the search, so the place fits the value that is stored.
  score = std::clamp(score, 0, kHighestScore);
  const std::optional<int> place = PlaceFor(score);
  if (!place || !SoundInitials(initials)) return std::nullopt;
  entries_.insert(entries_.begin() + *place, {score, std::string(initials)});
  // The new entry sits at index 9 or lower, so only an older one can drop out.
  if (entries_.size() > kPlaces) entries_.resize(kPlaces);
  return place;
}

// Keys of places beyond the count are not erased; Load reads no further than the count.
void HighScoreTable::Store(Settings& settings, std::string_view level) const {
  settings.SetFloat(Key(level, "count"), static_cast<float>(entries_.size()));
  for (int place = 1; place <= static_cast<int>(entries_.size()); ++place) {
    const HighScore& entry = entries_[place - 1];
    settings.SetFloat(Key(level, place, "score"), static_cast<float>(entry.score));
    settings.SetFloat(Key(level, place, "initials"), static_cast<float>(Code(entry.initials)));
  }
}

}  // namespace Waystrike
