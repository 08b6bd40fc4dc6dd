#pragma once
// Steering the running game scene's turn from a test through the match driver: give a seat
// the board, pass the turn, let a computer seat move, start a countdown. Each sets the
// match's phase as the turn machine would have it and lets the driver run what is due now.
#include <cstdint>

#include "core/MatchDriver.h"
#include "core/TurnMachine.h"
#include "platform/Engine.h"
#include "scenes/Program.h"

namespace wc::testing {

inline MatchDriver* matchDriver() {
  GameObject* o = engine().find("Match script");
  return o ? o->get<MatchDriver>() : nullptr;
}

// The scene clock's time, which the driver runs the machine on.
inline std::int64_t sceneNow() { return engine().sceneClock().nowMicros(); }

// The computer players' chance from the engine's random source, as the driver draws it, so
// a test scripts it with the headless driver's queue.
struct EngineDraws final : Draws {
  int draw() override { return engine().randomRange(0, 100); }
};

// The match was changed by hand: the driver runs what is due now and redraws.
inline void refreshMatch() {
  if (MatchDriver* d = matchDriver()) d->refresh();
}

// `phase` is due now.
inline void dueNow(Phase phase, int step = 0) {
  currentMatch().phase = phase;
  currentMatch().due = sceneNow();
  currentMatch().step = step;
  refreshMatch();
}

// Seat `seat` has the board, as a person.
inline void giveBoard(int seat) {
  currentMatch().seatToMove = seat;
  currentMatch().phase = Phase::PersonToMove;
  refreshMatch();
}

// The turn passes at once, without a countdown.
inline void passTurnNow() {
  currentMatch().skipCountdown = true;
  dueNow(Phase::TurnPass);
}

// The last move's countdown starts now ("Challenge?\n4").
inline void countdownNow() {
  currentMatch().skipCountdown = false;
  dueNow(Phase::TurnPass);
}

// The board locked and nothing else going on: no step due, no wait object, a selection that
// stands stays shown (the phase a hand-made position that stalls the turn has).
inline void lockBoard() {
  currentMatch().phase = Phase::Stalled;
  refreshMatch();
}

// The computer seats' look at the last move, as the countdown has it at 2.0 s.
inline void computersLookNow() {
  EngineDraws draws;
  turn::computersLook(currentMatch(), matchOptions(), draws);
}

// Seat `seat`, played by the computer at its level, moves now; the turn goes on from its move.
inline void computerMovesNow(int seat) {
  currentMatch().seatToMove = seat;
  dueNow(Phase::ComputerThinking);
}

}  // namespace wc::testing
