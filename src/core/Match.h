#pragma once
// The state of the game in two objects: the options a match is played with, and the match
// itself. The program keeps one of each for its whole run; the components hold references
// to them and the rules take them as parameters, so a match can be read, set up or saved
// in one place.
#include <optional>
#include <vector>

#include "core/BoardRules.h"
#include "platform/Color.h"

namespace wc {

// What a seat believes about a cell, in its knowledge layer.
namespace knowledge {
inline constexpr int kEmpty = 0;
inline constexpr int kOwn = 1;      // one of its own cups
inline constexpr int kDoubted = 2;  // its own, it thinks, after a mix-up
inline constexpr int kUnsure = 3;   // somebody's, perhaps its own (one more: unsure and looked at)
inline constexpr int kOther = 5;    // somebody else's cup
inline constexpr int kLocked = cellcode::kLocked;
inline constexpr int kCorner = cellcode::kCorner;
inline constexpr int kRevealedOwn = 15;  // its own cup, revealed in another seat's goal line
}  // namespace knowledge

// How many colours the players screen offers; a player's colourIndex is below it.
inline constexpr int kColourChoices = 13;

// Chosen on the two settings screens before a match.
struct MatchOptions {
  int cups = 0;    // 1 three cups a seat, 2 six
  int layout = 0;  // 1 two players, 2 two teams of two, 3 four players
  // [seat]: who plays it as the turn flow reads it: 0 a person, 1 Easy, 2 Normal, 3 Hard.
  int seatLevel[kSeats + 1] = {};
  // [player]: the players screen's rows.
  int colourIndex[kSeats + 1] = {};  // into the colour table
  Color32 colour[kSeats + 1] = {};
  int mind[kSeats + 1] = {};  // 0 human, 1 Easy, 2 Normal, 3 Hard
};

// The last move made: the cup code it carried and the seat that made it. A move taken back
// by a challenge keeps its target and cup but its source becomes (0, 0), a corner.
struct LastMove {
  Cell from;
  Cell to;
  int cup = 0;
  int mover = 0;
};

// The move a computer seat chose to make, and the way its search found it (from, every
// landing of a chain, to), which the scene draws the move along.
struct PlannedMove {
  Cell from;
  Cell to;
  std::vector<Cell> path;
};

struct Match {
  Grid board = {};  // the truth about every cell (cell codes)
  // [seat]: what that seat knows; [0] is a spare layer that no rule reads.
  Grid knowledge[kSeats + 1] = {};
  int seatToMove = 0;                  // 1 to 4
  int turnsToSitOut[kSeats + 1] = {};  // [seat]: turns it still loses
  LastMove lastMove;

  bool won = false;  // the last move won the match
  // Whether the last move may still be challenged: an ordinary move is open until a verdict
  // rules on it; a goal move and a move that ended a reveal never are.
  bool moveOpen = false;
  // Whether the turn advance that follows the last move has run.
  bool advanced = false;
  bool boardLocked = true;     // touches on cups and markers are ignored
  bool skipCountdown = false;  // the next wait object passes the turn without a countdown

  // The computer seats' look at the last move.
  bool computerChallenges = false;         // a computer seat challenges it
  int challengerSeat = 0;                  // that seat, 0 while none
  bool challengeChecked = false;           // the look has happened for this move
  std::optional<PlannedMove> plannedMove;  // the computer's last choice; none if it found none

  // Turns in a row that passed without a cup moving, lost turns among them; a whole round
  // of them ends the match with no winner.
  int turnsWithoutMove = 0;
  bool noWinner = false;  // the match ended so

  // Read back from the store: the game scene sets the board out as it stands and goes on
  // from the start of the seat to move's turn instead of starting a new match.
  bool restored = false;
};

}  // namespace wc
