/*
 * Runs the change of turn as a chain of coroutines, where one stage starts the next. start() picks
 * the entry: the match-over display, a restored turn, or the challenge countdown, which leads
 * through passTurnOn to the new turn text. A seat that owes turns goes through sitOutTurn until
 * one that owes none is reached. giveBoardToSeat then hands over the board and destroys the old
 * wait object. The stages share the match state, and seatToMove changes with each advance.
 */
#include "core/TurnSequence.h"

#include "ai/ComputerPlayer.h"
#include "challenge/ChallengePanel.h"
#include "core/HintLine.h"
#include "core/MatchRules.h"
#include "core/MatchSetup.h"
#include "core/MoveShow.h"
#include "core/SavedMatch.h"
#include "core/TurnFlow.h"

namespace wc {

namespace {
void show(GameObject* o, bool shown) {
  if (o) o->setActive(shown);
}
}  // namespace

void TurnSequence::countdownStep(const char* text) {
  status_->setText(text);
  engine().sound().play("tick");
}

void TurnSequence::markCountdown(bool running) {
  if (hint) hint->countdownRunning = running;
}

void TurnSequence::start() {
  status_ = engine().find("Text Status")->get<Text>();
  if (match_.won) {
    // The end of the match is tested before anything advances the turn, so seatToMove still names
    // the winner here.
    startSequence(showMatchOver(turnflow::winnerText(options_, match_.seatToMove)));
  } else if (match_.noWinner) {
    startSequence(showMatchOver("No winner"));
  } else if (match_.restored && match_.advanced) {
    // A match read back from the store goes on at the start of its seat's turn, with the
    // last move still open to challenge if it was.
    match_.restored = false;
    if (match_.moveOpen) show(setup->challengeButton, true);
    startSequence(countdown(true));
  } else {
    match_.restored = false;
    startSequence(countdown(false));
  }
}

void TurnSequence::saveAtTurnStart() {
  // A challenge under way is no turn start: the save stays at the last one.
  if (setup && setup->challengePanel && setup->challengePanel->activeSelf()) return;
  savedmatch::store(options_, match_);
}

Sequence TurnSequence::showMatchOver(std::string text) {
  savedmatch::forget();
  show(setup->challengeButton, false);
  show(setup->pauseButton, false);
  status_->setText(text);
  if (moveShow) moveShow->clearTrace();
  if (match_.won) engine().sound().play("win");
  co_await wait(1.2);
  show(setup->playAgainButton, true);
  show(setup->exitButton, true);
}

void TurnSequence::letComputersConsiderChallenge() {
  if (!computer) return;
  computer->considerChallenge();
  if (match_.computerChallenges && challengePanel) challengePanel->open();
}

Sequence TurnSequence::countdown(bool restoredTurn) {
  if (!restoredTurn && !match_.skipCountdown) {
    match_.challengeChecked = false;
    if (match_.moveOpen) show(setup->challengeButton, true);
    markCountdown(true);
    countdownStep("Challenge?\n4");
    co_await wait(0.8);
    countdownStep("Challenge?\n3");
    co_await wait(0.8);
    countdownStep("Challenge?\n2");
    co_await wait(0.4);
    // The computers look 2.0 seconds in (0.8 + 0.8 + 0.4), halfway through the number 2; the whole
    // countdown lasts 3.2 seconds.
    letComputersConsiderChallenge();
    co_await wait(0.4);
    countdownStep("Challenge?\n1");
    co_await wait(0.8);
    markCountdown(false);
  }
  // A restored turn was advanced before it was saved, so a second advance would pass over its
  // seat.
  if (!restoredTurn) passTurnOn();
  status_->setText(turnflow::turnText(options_, match_.seatToMove));

  if (match_.turnsToSitOut[match_.seatToMove] != 0) {
    startSequence(sitOutTurn());
    co_return;
  }
  // Looked up before the wait and handed on as a pointer, because a passed turn can create another
  // clone of the same name before this one is destroyed.
  GameObject* waitObject = engine().find("Wait script(Clone)");
  co_await wait(0.8);
  startSequence(giveBoardToSeat(waitObject));
}

void TurnSequence::passTurnOn() {
  if (!match_.challengeChecked) letComputersConsiderChallenge();

  match_.skipCountdown = false;
  rules::advanceTurn(match_, options_);
  // Set before the save, because start() reads it in a restored match to choose between resuming
  // the turn and running the countdown.
  match_.advanced = true;
  rules::transferKnowledge(match_);
  saveAtTurnStart();
}

Sequence TurnSequence::sitOutTurn() {
  status_->setText(turnflow::lostTurnText(options_, match_.seatToMove));
  co_await wait(3.0);
  // The debt is paid before the advance changes seatToMove. A seat that owes 2 turns still owes 1
  // afterwards, for its next turn.
  --match_.turnsToSitOut[match_.seatToMove];
  ++match_.turnsWithoutMove;  // a lost turn is a turn in which no cup moved
  rules::advanceTurn(match_, options_);
  saveAtTurnStart();
  if (match_.turnsToSitOut[match_.seatToMove] != 0) {
    startSequence(sitOutTurn());
    co_return;
  }
  status_->setText(turnflow::turnText(options_, match_.seatToMove));
  match_.boardLocked = false;
  startSequence(giveBoardToSeat(engine().find("Wait script(Clone)")));
}

Sequence TurnSequence::giveBoardToSeat(GameObject* waitObject) {
  Engine& e = engine();
  const int seat = match_.seatToMove;
  if (rules::seatInPlay(options_, seat)) {
    const bool byComputer = turnflow::computerByMind(options_, seat);
    if (byComputer) {
      match_.boardLocked = true;
      // After a countdown the computer moves 1.6 seconds after its turn text appears, 0.8 there
      // and 0.8 here; after a lost turn it is only 0.8.
      co_await wait(0.8);
    }
    if (turnflow::letSeatToMovePlay(match_, options_, byComputer, computer, waitTemplate) && hint)
      hint->show(hint::kBoxedIn);
  }
  e.destroy(waitObject);
}

}  // namespace wc
