#include "core/Changingscript.h"

#include <string>

#include "ai/AIscript.h"
#include "core/BoardRules.h"
#include "core/Movescript.h"
#include "core/Seats.h"
#include "core/SetBoardscript.h"
#include "core/greenscript.h"
#include "core/turnscript.h"
#include "menus/Settingsscript.h"

namespace wc {

namespace {

// The next seat in play: 1, 3, 1, ... with two players; 1, 2, 3, 4, 1, ... otherwise.
void advanceTurn() {
  int& turn = turnscript::turn;
  ++turn;
  if (turn == 5)
    turn = 1;
  else if (Settingsscript::board_setup == 1) {
    if (turn == 2) turn = 3;
    else if (turn == 4) turn = 1;
  }
}

// Every seat's knowledge of the last moved cup travels with it. A record whose source is
// a corner is no move at all (empty, or taken back by a challenge): the corners keep their
// 9 in every layer.
void transferKnowledge() {
  const int* rec = greenscript::lost_turn;
  if (rules::isCorner(rec[1], rec[2])) return;
  for (int i = 0; i < 4; ++i) {
    auto& layer = SetBoardscript::ai_board[i];
    int v = layer[rec[1]][rec[2]];
    if (v != 0) {
      layer[rec[3]][rec[4]] = v;
      layer[rec[1]][rec[2]] = 0;
    }
  }
}

std::string playerName(int seat) {
  return "Player " + std::to_string(seats::playerNumber(seat, Settingsscript::board_setup));
}
std::string turnText(int seat) { return playerName(seat) + "'s\nTurn"; }
std::string lostTurnText(int seat) {
  return playerName(seat) + (Settingsscript::board_setup == 2 ? "'s\nLost a Turn" : "\nLost a Turn");
}
std::string winnerText(int seat) { return playerName(seat) + "\nWon"; }

bool seatInPlay(int seat) {
  if (seat < 1 || seat > 4) return false;
  return Settingsscript::board_setup != 1 || seat == 1 || seat == 3;
}

}  // namespace

void Changingscript::start() {
  Engine& e = engine();
  AI = e.find("AI script")->get<AIscript>();
  main = e.find("Text Status")->get<Text>();
  if (turnscript::won)
    startSequence(winner());
  else
    startSequence(challenge_wait());
}

Sequence Changingscript::winner() {
  SetBoardscript::button_challenge->setActive(false);
  main->setText(winnerText(turnscript::turn));
  co_await wait(1.2);
  SetBoardscript::button_play->setActive(true);
  SetBoardscript::button_exit->setActive(true);
}

Sequence Changingscript::challenge_wait() {
  AIscript* ai = AI;
  if (!SetBoardscript::skip) {
    AIscript::AI_checked = false;
    if (turnscript::move_open) SetBoardscript::button_challenge->setActive(true);
    main->setText("Challenge?\n4");
    co_await wait(0.8);
    main->setText("Challenge?\n3");
    co_await wait(0.8);
    main->setText("Challenge?\n2");
    co_await wait(0.4);
    ai->AI_check();
    co_await wait(0.4);
    main->setText("Challenge?\n1");
    co_await wait(0.8);
  }
  if (!AIscript::AI_checked) ai->AI_check();

  SetBoardscript::skip = false;
  advanceTurn();
  turnscript::advanced = true;
  transferKnowledge();
  main->setText(turnText(turnscript::turn));

  if (turnscript::lost_turn[turnscript::turn] != 0) {
    startSequence(lost_turn());
    co_return;
  }
  self = engine().find("Wait script(Clone)");
  co_await wait(0.8);
  startSequence(turn_check());
}

Sequence Changingscript::lost_turn() {
  main->setText(lostTurnText(turnscript::turn));
  co_await wait(3.0);
  --turnscript::lost_turn[turnscript::turn];
  advanceTurn();
  if (turnscript::lost_turn[turnscript::turn] != 0) {
    startSequence(lost_turn());
    co_return;
  }
  main->setText(turnText(turnscript::turn));
  Movescript::pause = false;
  self = engine().find("Wait script(Clone)");
  startSequence(turn_check());
}

Sequence Changingscript::turn_check() {
  Engine& e = engine();
  const int seat = turnscript::turn;
  if (!seatInPlay(seat)) {
    e.destroy(self);
    co_return;
  }
  if (seats::seatMind(seat, Settingsscript::board_setup) >= 1) {
    Movescript::pause = true;
    co_await wait(0.8);
    AI->AI();
    e.destroy(self);
    co_return;
  }
  if (Movescript::forcedCupStuck(seat)) {
    // The only cup this person may move cannot move: pass the turn on at once, as after
    // a move that cannot be challenged, instead of waiting for a move that cannot come.
    Movescript::pause = true;
    SetBoardscript::skip = true;
    e.instantiate(AI->Move_wait, {0, 175, 0});
    e.destroy(self);
    co_return;
  }
  Movescript::pause = false;
  e.destroy(self);
}

}  // namespace wc
