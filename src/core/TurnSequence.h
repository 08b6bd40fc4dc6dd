#pragma once
#include <string>

#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

class ChallengePanel;
class ComputerPlayer;
class HintLine;
class MatchSetup;
class MoveShow;

// On the wait object that every move creates: the challenge countdown, the turn advance,
// lost turns, the computer's turn, or the end of the match.
class TurnSequence : public ComponentOf<TurnSequence> {
 public:
  TurnSequence(Match& m, const MatchOptions& o) : match_(m), options_(o) {}

  GameObject* waitTemplate = nullptr;  // the wait object itself, for the next move
  MatchSetup* setup = nullptr;         // for the challenge and end-of-match buttons
  ComputerPlayer* computer = nullptr;
  ChallengePanel* challengePanel = nullptr;  // opened when a computer seat challenges
  HintLine* hint = nullptr;                  // told while the countdown runs
  MoveShow* moveShow = nullptr;              // its trace goes when the match ends

  void start() override;

 private:
  // The end of the match, won or with no winner: the saved match removed, the status text,
  // then the play-again and exit buttons; the board stays locked and the wait object stays.
  Sequence showMatchOver(std::string text);
  // The countdown and the turn advance, then the start of the seat to move's turn: its
  // turn text, then lost turns, or the board given to it after a moment. A turn read back
  // from the store has only the start.
  Sequence countdown(bool restoredTurn);
  // After the countdown: the computers' look if it has not happened, the turn advance, the
  // knowledge carried with the moved cup, and the save.
  void passTurnOn();
  Sequence sitOutTurn();
  // Writes the match to the store, as it stands at the start of a turn.
  void saveAtTurnStart();
  // After the turn has passed: a computer seat locks the board, waits and moves; a person
  // gets the board. Either way the wait object found when the turn passed then goes.
  Sequence giveBoardToSeat(GameObject* waitObject);
  // The computer seats look at the last move; one that challenges opens the panel.
  void letComputersConsiderChallenge();
  // One number of the countdown on the status line, with its tick.
  void countdownStep(const char* text);
  void markCountdown(bool running);

  Match& match_;
  const MatchOptions& options_;
  Text* status_ = nullptr;  // "Text Status"
};

}  // namespace wc
