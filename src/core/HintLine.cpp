/*
 * Picks the reason a locked board ignored a touch and shows it until its timer runs out or a newer
 * hint replaces it.
 */
#include "core/HintLine.h"

#include "core/Seats.h"
#include "core/TurnFlow.h"

namespace wc {

void HintLine::start() {
  text_ = gameObject()->get<Text>();
  if (text_) text_->setText("");
}

void HintLine::show(const char* text) {
  if (!text_) return;
  text_->setText(text);
  startSequence(clearLater(++shown_));
}

Sequence HintLine::clearLater(std::uint64_t shown) {
  co_await wait(kSeconds);
  // With first hints at 0 and 1.5 seconds, the earlier timer wakes at 2 holding 1, finds 2 and
  // leaves the newer text.
  if (shown == shown_ && text_) text_->setText("");
}

void HintLine::lockedTouch(std::optional<Cell> cup) {
  if (panel && panel->activeInHierarchy()) return;
  // The bounds test must precede the board lookup; a locked cup's reason outranks the countdown.
  if (cup && rules::onBoard(cup->x, cup->y) && match_.board[cup->x][cup->y] == cellcode::kLocked)
    show(hint::kLocked);
  else if (countdownRunning)
    show(hint::kCountdown);
  else if (seats::seatMind(options_, match_.seatToMove) >= 1)
    show(hint::kComputer);
  else
    show(hint::kWait);
}

std::string HintLine::loserText(const MatchOptions& o, int seat) {
  return turnflow::playerText(o, seat, " loses a turn");
}

}  // namespace wc
