// A level's local high-score table: the ten best scores with three initials each, best first,
// kept in the stored settings (numbers only) under "HighScores.<level>.": "count", then for
// each place from 1 "<n>.score" and "<n>.initials" (the letters as one number, A = 0 ... Z = 25,
// first letter the most significant in base 26).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Waystrike::Engine {
class Settings;
}

namespace Waystrike {

struct HighScore {
  int score = 0;
  std::string initials;  ///< three letters A to Z
};

class HighScoreTable {
 public:
  static constexpr int kPlaces = 10;
  static constexpr int kLetters = 3;
  /// Settings hold single-precision numbers: whole numbers are exact up to 2^24; a higher score
  /// is kept as that.
  static constexpr int kHighestScore = 1 << 24;

  /// The table stored for `level`. Stored entries that are not sound (a count or score that is
  /// not a whole number in range, initials that are not three letters, places out of order)
  /// are left out with one warning naming the key, and the table is written back without them;
  /// no other setting is touched.
  static HighScoreTable Load(Engine::Settings& settings, std::string_view level);

  /// The place (0 = first) a score would take: below every equal score already there, so the
  /// first to reach a score keeps it; none when it would fall past the tenth place.
  std::optional<int> PlaceFor(int score) const;
  /// Puts the score in its place and drops what falls past the tenth; the place, or none.
  std::optional<int> Insert(int score, std::string_view initials);
  void Store(Engine::Settings& settings, std::string_view level) const;

  const std::vector<HighScore>& Entries() const { return entries_; }

  /// "AAA" ... "ZZZ": three capitals.
  static bool SoundInitials(std::string_view initials);

 private:
  std::vector<HighScore> entries_;
};

}  // namespace Waystrike
