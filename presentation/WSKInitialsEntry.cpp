// Queued offers, the letters and their keys, and storing the entry.
#include "presentation/WSKInitialsEntry.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/World.hpp"
#include "engine/services/AttractPlay.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Text.hpp"
#include "presentation/HighScoreTable.hpp"
#include "presentation/WSKHighScoreBoard.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

constexpr float kAxisPress = 0.5f;
constexpr Color kChosenLetter{1, 0.85f, 0.3f, 1};
constexpr Color kOtherLetter{1, 1, 1, 1};

// Null when the child is missing or has no Text, so callers can leave that part out.
Text* TextOf(const Object& entry, std::string_view child) {
  const Object* found = entry.FindChild(child);
  return found ? found->GetComponent<Text>() : nullptr;
}

/// +1 or −1 when the axis has just been pushed past half way, else 0.
int Pushed(float now, float before) {
  // Comparing with the frame before makes a held axis count once: 0.2 to 0.7 gives 1, 0.7 to 0.9
  // gives 0.
  if (now > kAxisPress && before <= kAxisPress) return 1;
  if (now < -kAxisPress && before >= -kAxisPress) return -1;
  return 0;
}

}  // namespace

void WSKInitialsEntry::Describe(TypeBuilder<WSKInitialsEntry>& type) {
  type.WAYSTRIKE_FIELD(board)
      .WAYSTRIKE_FIELD(submitButton)
      .WAYSTRIKE_FIELD(horizontalAxis)
      .WAYSTRIKE_FIELD(verticalAxis)
      .WAYSTRIKE_OPERATION(LetterUp)
      .WAYSTRIKE_OPERATION(LetterDown)
      .WAYSTRIKE_OPERATION(Confirm);
}
WAYSTRIKE_REGISTER(WSKInitialsEntry)

void WSKInitialsEntry::Offer(int score, std::string caption) {
  World& world = GetWorld();
  const WSKHighScoreBoard* shown = board.Get();
  if (shown == nullptr || world.Extension<AttractPlay>().Playing()) return;
  // Tested against the table as stored now; Open tests again, since scores queued earlier may fill
  // it.
  if (!HighScoreTable::Load(world.GetSettings(), shown->Level()).PlaceFor(score)) return;
  waiting_.push_back({score, std::move(caption)});
}

void WSKInitialsEntry::Begin() { Open(); }

bool WSKInitialsEntry::Busy() const {
  return GetObject().ActiveSelf() || closedFrame_ == GetWorld().GetTime().FrameCount();
}

// Runs for the first player and again after each Confirm: it sets up the next one in the queue or,
// when none is left, closes.
void WSKInitialsEntry::Open() {
  World& world = GetWorld();
  WSKHighScoreBoard* shown = board.Get();
  // A place taken by the player before may have pushed this score out.
  while (shown != nullptr && !waiting_.empty() &&
         !HighScoreTable::Load(world.GetSettings(), shown->Level()).PlaceFor(waiting_.front().score)) {
    waiting_.pop_front();
  }
  if (shown == nullptr || waiting_.empty()) {
    Close();
    return;
  }
  // Only the first player's turn saves the focus. For the next one the object is still on and the
  // focus already cleared, so saving again would lose what Close has to restore.
  if (!GetObject().ActiveSelf()) {
    GetObject().SetActive(true);
    if (EventSystem* events = EventSystem::Current(world)) {
      focusBefore_ = events->Focused();
      events->SetFocused(nullptr);
    }
  }
  if (Text* caption = TextOf(GetObject(), "Caption")) {
    caption->text = fmt::format("{}: {}\nYOUR INITIALS", waiting_.front().caption, waiting_.front().score);
  }
  initials_ = "AAA";
  cursor_ = 0;
  ShowLetters();
}

void WSKInitialsEntry::Close() {
  World& world = GetWorld();
  if (GetObject().ActiveSelf()) {
    closedFrame_ = world.GetTime().FrameCount();
    if (EventSystem* events = EventSystem::Current(world)) events->SetFocused(focusBefore_.Get());
    GetObject().SetActive(false);
  }
  // Reached also when the entry never opened, so the board shows even if no score made it.
  if (WSKHighScoreBoard* shown = board.Get()) shown->Show(lastPlace_);
}

void WSKInitialsEntry::Confirm() {
  WSKHighScoreBoard* shown = board.Get();
  const std::uint64_t frame = GetWorld().GetTime().FrameCount();
  // Open leaves the object on for the next player, so without the frame test a second confirm in
  // the same frame would store "AAA" for them.
  if (shown == nullptr || waiting_.empty() || !GetObject().ActiveSelf() || confirmedFrame_ == frame) return;
  confirmedFrame_ = frame;
  Settings& settings = GetWorld().GetSettings();
  HighScoreTable table = HighScoreTable::Load(settings, shown->Level());
  // Without a place the result is -1, which marks no line on the board.
  lastPlace_ = table.Insert(waiting_.front().score, initials_).value_or(-1);
  // Stored before Open runs, because Open loads the table afresh to test the next score.
  table.Store(settings, shown->Level());
  waiting_.pop_front();
  Open();
}

void WSKInitialsEntry::Turn(int letter, int step) {
  // The number comes from a button's setting, so one outside the letters is ignored.
  if (letter < 0 || letter >= HighScoreTable::kLetters) return;
  cursor_ = letter;
  // The remainder of a negative number is negative in C++, hence the added 26: "A" turned by -1
  // gives -1, then 25, "Z". "Z" turned by 1 gives 26, then 0, "A".
  initials_[letter] = static_cast<char>('A' + ((initials_[letter] - 'A' + step) % 26 + 26) % 26);
  ShowLetters();
}

void WSKInitialsEntry::ShowLetters() const {
  for (int letter = 0; letter < HighScoreTable::kLetters; ++letter) {
    if (Text* shown = TextOf(GetObject(), fmt::format("Letter{}", letter + 1))) {
      shown->text = std::string(1, initials_[letter]);
      shown->color = letter == cursor_ ? kChosenLetter : kOtherLetter;
    }
  }
}

void WSKInitialsEntry::OnFrame() {
  // Keys come first, so a letter turned in the same frame as the submit press is part of what is
  // stored.
  ReadKeys();
  if (GetWorld().GetInput().GetButtonDown(submitButton)) Confirm();
}

void WSKInitialsEntry::ReadKeys() {
  const Input& input = GetWorld().GetInput();
  const float horizontal = input.GetAxisRaw(horizontalAxis);
  const float vertical = input.GetAxisRaw(verticalAxis);
  // The cursor stops at the first and last letter, while the letters themselves wrap round.
  cursor_ = std::clamp(cursor_ + Pushed(horizontal, lastHorizontal_), 0, HighScoreTable::kLetters - 1);
  if (const int step = Pushed(vertical, lastVertical_); step != 0) Turn(cursor_, step);
  // Kept for the next frame's Pushed, which needs both values to see a new push.
  lastHorizontal_ = horizontal;
  lastVertical_ = vertical;
  ShowLetters();
}

}  // namespace Waystrike
