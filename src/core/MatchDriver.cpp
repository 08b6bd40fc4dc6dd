/*
 * Passes what a person does to the turn machine and the machine's events to the scene, the store
 * and the screen reader. A local match moves on in two ways, an intent through act() or a due step
 * in runSteps(), and both end in show(), which plays the events and then draws the match as it
 * stands. With a remote set, intents are only sent on and no timed step is started here.
 */
#include "core/MatchDriver.h"

#include "challenge/ChallengePanel.h"
#include "challenge/PanelLook.h"
#include "core/HintLine.h"
#include "core/MatchSetup.h"
#include "core/MatchSummary.h"
#include "core/MoveShow.h"
#include "core/SavedMatch.h"
#include "core/SavedStatistics.h"

namespace wc {

namespace {
// The computer players draw from the engine's random source.
struct EngineDraws final : Draws {
  int draw() override { return engine().randomRange(0, 100); }
};
}  // namespace

Draws& MatchDriver::drawsNow() {
  // One stateless source serves every driver, and being static it outlives the reference returned.
  static EngineDraws engineDraws;
  return draws ? *draws : engineDraws;
}

void MatchDriver::start() {
  if (remote) {
    showState();
    return;
  }
  Draws& d = drawsNow();
  show(match_.restored ? turn::resume(match_, options_, now(), d) : turn::begin(match_, options_, now(), d));
  schedule();
}

void MatchDriver::touchCell(Cell cell) { act({turn::Intent::Kind::TouchCell, cell}); }
void MatchDriver::touchBoard() { act({turn::Intent::Kind::TouchBoard}); }
void MatchDriver::challenge() { act({turn::Intent::Kind::Challenge}); }
void MatchDriver::pick(int option) { act({turn::Intent::Kind::Pick, {}, option}); }
void MatchDriver::confirm() { act({turn::Intent::Kind::Confirm}); }
void MatchDriver::cancel() { act({turn::Intent::Kind::Cancel}); }

void MatchDriver::act(const turn::Intent& intent) {
  // Asked before the remote branch, so a refused intent is neither applied nor sent.
  if (allows && !allows(intent)) return;
  if (remote) {
    remote->send(intent);
    return;
  }
  // Taken before apply() changes the match. If the same step is still due at the same time
  // afterwards, the running wait is left alone.
  const std::optional<std::int64_t> due = turn::nextDue(match_);
  show(turn::apply(match_, options_, intent, now(), drawsNow()));
  // Only a touch or press that changed what is due waits anew.
  if (turn::nextDue(match_) != due) schedule();
}

void MatchDriver::refresh() {
  if (remote) {
    showState();
    return;
  }
  show(turn::advance(match_, options_, now(), drawsNow()));
  schedule();
}

void MatchDriver::schedule() {
  // Stopped first even when nothing is due, so an outdated wait cannot go on beside a new one.
  stopSequences();
  if (turn::nextDue(match_)) startSequence(runSteps());
}

Sequence MatchDriver::runSteps() {
  // Asked again after each step, since advance() may set another due time; the sequence ends once
  // there is none.
  while (const std::optional<std::int64_t> due = turn::nextDue(match_)) {
    co_await waitUntil(*due);
    show(turn::advance(match_, options_, now(), drawsNow()));
  }
}

void MatchDriver::show(const turn::Events& events) {
  using Kind = turn::Event::Kind;
  Engine& e = engine();
  // Save and Forget cancel each other, so the later one in the batch wins: Save then Forget drops
  // the record, Forget then Save stores the match.
  bool save = false, forget = false, ended = false;
  for (const turn::Event& ev : events) {
    switch (ev.kind) {
      case Kind::Sound: e.sound().play(ev.text.c_str()); break;
      case Kind::Vibrate: e.sound().vibrate(); break;
      case Kind::Hint:
        if (hint) hint->show(ev.text.c_str());
        break;
      case Kind::Moved: {
        // Without pieces the move is still shown, with an empty Moved in place of the cup and
        // disc.
        const MatchSetup::Moved moved =
            pieces ? pieces->moveCup(ev.from, ev.to, ev.cup, ev.goal, ev.discsGone) : MatchSetup::Moved{};
        if (moveShow) moveShow->moved(moved.cup, moved.disc, ev.path, ev.from, ev.to, ev.mover);
        break;
      }
      case Kind::TakenBack: {
        GameObject* cup = pieces ? pieces->takeCupBack(ev.from, ev.to) : nullptr;
        if (moveShow)
          moveShow->takenBack(cup);
        else
          e.sound().play("takeback");
        break;
      }
      case Kind::TraceShown:
        if (moveShow) moveShow->showLastMove(match_.lastMove);
        break;
      case Kind::TraceCleared:
        if (moveShow) moveShow->clearTrace();
        break;
      case Kind::Save:
        save = true;
        forget = false;
        break;
      case Kind::Forget:
        save = false;
        forget = true;
        break;
      case Kind::Ended: ended = true; break;
    }
  }
  // Counted after the loop, so a batch adds to the statistics at most once.
  if (ended && saves) savedstatistics::count(options_, match_);
  // The store gets the match as these events left it.
  if (saves && save)
    savedmatch::store(options_, match_);
  else if (saves && forget)
    savedmatch::forget();
  showState();
  // Runs for a batch without events too, because the announcer also finds changes in the match
  // itself.
  for (const std::string& text : announcer_.texts(events, match_)) e.announce(text);
  if (changed) changed(events);
}

// Draws from the match alone, not from events, so it can be repeated at will; parts the scene has
// not set are skipped.
void MatchDriver::showState() {
  if (status) status->setText(match_.status);
  if (pieces) {
    if (GameObject* b = pieces->challengeButton) {
      b->setActive(match_.challengeOffered);
      // Still shown where it is, but dimmed while nobody here could pick an option.
      if (match_.challengeOffered)
        PanelLook::light(b, pieces->challengeCaption, turn::personMayChallenge(match_, options_));
    }
    if (GameObject* b = pieces->pauseButton) b->setActive(!match_.endShown);
    for (GameObject* b : {pieces->playAgainButton, pieces->exitButton})
      if (b) b->setActive(match_.endButtonsShown);
    pieces->showSelection(match_.selection);
    pieces->showTurnRunning(turn::turnRunning(match_));
  }
  if (panel) panel->show(match_);
  if (summary) summary->show(match_);
}

}  // namespace wc
