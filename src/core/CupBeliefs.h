#pragma once
// What an Expert computer seat keeps from turn to turn, as plain values in the match: for
// every cup on the board, how strongly the public play so far speaks against each seat owning
// it, and how its owner is likely to hold it in its own memory. The computer player works it
// out from public events only (src/ai/OwnerBeliefs); the match and its record just keep it.
#include <cstdint>

#include "core/BoardRules.h"

namespace wc {

struct CupBeliefs {
  // [x][y][k - 1]: the evidence against seat k owning the cup on (x, y), in steps of half a
  // bit (each step divides the odds by the square root of two); kRuledOut or more: it is not
  // seat k's. All 0: nothing known, every seat as likely.
  std::uint8_t against[8][8][kSeats] = {};
  // [x][y]: how likely the owner is to hold the cup, in percent, as doubted once, as unsure
  // and as given up (it no longer moves it); the rest, as surely its own.
  std::uint8_t doubted[8][8] = {};
  std::uint8_t unsure[8][8] = {};
  std::uint8_t givenUp[8][8] = {};

  // The public positions (the board as everybody sees it, the seat to move) the seat has
  // lately faced at its turns, and how often each: a seat that is not behind does not go round
  // in circles, since the same position coming back too often ends the match with no winner.
  static constexpr int kRecent = 16;
  std::uint32_t facedKey[kRecent] = {};
  std::uint8_t facedTimes[kRecent] = {};
  // Its own turns in a row in which it brought none of its own cups nearer its goal line: a
  // seat that waits too long for the others to open the way ends up waiting for ever.
  std::uint8_t stalled = 0;

  static constexpr int kRuledOut = 60;
  friend bool operator==(const CupBeliefs&, const CupBeliefs&) = default;
};

}  // namespace wc
