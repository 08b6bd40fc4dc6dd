/*
 * Puts one batch of events and the match they led to into spoken lines. Hints and moves come
 * straight from the events; the challenge panel, the owner and the status line come from comparing
 * the match with what the previous call remembered, so an unchanged one adds nothing.
 */
#include "core/MatchAnnouncer.h"

#include "core/MatchTexts.h"
#include "lang/Translate.h"

namespace wc {

namespace {
bool countdownGoesOn(const std::string& status) {
  for (int i = 1; i < 4; ++i)
    if (status == texts::kCountdown[i]) return true;
  return false;
}
}  // namespace

std::vector<std::string> MatchAnnouncer::texts(const turn::Events& events, const Match& m) {
  using Kind = turn::Event::Kind;
  std::vector<std::string> out;
  for (const turn::Event& ev : events) {
    if (ev.kind == Kind::Hint) {
      out.push_back(lang::translated(ev.text));
    } else if (ev.kind == Kind::Moved) {
      const std::vector<Cell> path = ev.path.size() >= 2 ? ev.path : std::vector<Cell>{ev.from, ev.to};
      out.push_back(texts::movedText(options_, ev.mover, path));
      if (ev.goal) {
        // The board already stands as the events left it, so a goal move's outcome is read from
        // its target cell.
        const int code = m.board[ev.to.x][ev.to.y];
        if (code == cellcode::kLocked)
          out.push_back(texts::lockedText(options_, ev.mover, ev.to));
        else if (code > cellcode::kRevealed)
          out.push_back(texts::revealedText(options_, code - cellcode::kRevealed, ev.to));
      }
    }
  }
  const ChallengeState& ch = m.challenge;
  if (ch.shown && !panel_)
    out.push_back(texts::challengedText(options_, ch.mover, ch.byComputer ? m.challengerSeat : 0));
  panel_ = ch.shown;
  const bool owner = ch.shown && ch.owner == ChallengeState::Owner::Seat && ch.ownerTextShown;
  if (owner && !owner_) out.push_back(texts::ownerText(options_, ch.ownerWho));
  owner_ = owner;
  if (m.status != status_) {
    // Remembered even for a countdown step that goes unsaid, so the next call compares with the
    // latest status.
    status_ = m.status;
    // In the words the line shows; a reader takes its line break for a space.
    if (!status_.empty() && !countdownGoesOn(status_)) out.push_back(lang::translated(status_));
  }
  return out;
}

}  // namespace wc
