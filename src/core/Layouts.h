#pragma once
// The three ways a table can sit down to a match, described once: which seats play, who
// plays each seat, whose colour it wears, which side it is on, who moves next, and the
// texts and panels that differ. Everything that depends on the layout asks this table; a
// new layout is a new row here (and a choice on the options screens and the record's range).
#include <span>

#include "core/BoardRules.h"

namespace wc {

// The values are the ones the options screen stores, the saved match writes and scenarios set.
enum class MatchLayout : int { TwoPlayers = 1, TwoTeams = 2, FourPlayers = 3 };
enum class CupCount : int { Three = 1, Six = 2 };

// How many cups a seat has: 3 or 6, and 0 for a value that is neither, with which no goal
// line ever counts as full.
inline int cupsPerSeat(CupCount c) { return c == CupCount::Three ? 3 : c == CupCount::Six ? 6 : 0; }

struct LayoutInfo {
  MatchLayout layout;
  int seatsInPlay;
  bool inPlay[kSeats + 1];
  int player[kSeats + 1];    // the player (a row of the players screen) who plays each seat
  int colourOf[kSeats + 1];  // the player whose colour each seat wears
  int side[kSeats + 1];      // the team of each seat; 0 where every seat plays for itself
  int next[kSeats + 1];      // the seat that moves after each seat ([0]: the first seat)
  int setOut[kSeats];        // the seats in play, in the order their cups are set out
  // The challenge panel: with one other seat the choice is always option 2, else the
  // three other seats in ascending order.
  bool oneChallenger;
  // The order of players whose colours the challenge panel flickers through before it
  // shows the owner, and how long each stays.
  struct Flash {
    int player;
    double seconds;
  };
  Flash flicker[6];
  const char* lostTurnAfter;  // what follows "Player N" in the lost-turn text
};

// The row of a layout; a value outside the three plays as four players.
const LayoutInfo& layoutInfo(MatchLayout l);

}  // namespace wc
