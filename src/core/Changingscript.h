#pragma once
#include "platform/Engine.h"

namespace wc {

class AIscript;

// On the wait object that every move creates: the challenge countdown, the turn advance,
// lost turns, the computer's turn, or the winner.
class Changingscript : public ComponentOf<Changingscript> {
 public:
  GameObject* self = nullptr;
  Text* main = nullptr;     // "Text Status"
  AIscript* AI = nullptr;   // on "AI script"

  void start() override;
  Sequence winner();
  Sequence challenge_wait();
  Sequence lost_turn();

 private:
  // After the turn has passed: a computer seat locks the board, waits and moves; a person
  // gets the board. Either way the wait object then goes.
  Sequence turn_check();
};

}  // namespace wc
