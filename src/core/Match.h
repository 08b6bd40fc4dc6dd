#pragma once
// The state of the game in two values: the options a match is played with, and the match
// itself, with the phase of its turn and when the next step is due. The program keeps one
// of each for its whole run; the rules and the turn machine take them as parameters, so a
// match can be copied, stepped, saved or sent anywhere.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/BoardRules.h"
#include "core/CupBeliefs.h"
#include "core/Layouts.h"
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
// Who plays: 0 a person, 1 Easy, 2 Normal, 3 Hard, 4 Expert.
inline constexpr int kHuman = 0;
inline constexpr int kExpert = 4;  // the highest level

// Chosen on the two settings screens before a match.
struct MatchOptions {
  CupCount cups{};
  MatchLayout layout{};
  // [seat]: the level the computer player plays that seat at (0 a person), written by the
  // players screen from its rows.
  int seatLevel[kSeats + 1] = {};
  // [player]: the players screen's rows.
  int colourIndex[kSeats + 1] = {};  // into the colour table
  Color32 colour[kSeats + 1] = {};
  int mind[kSeats + 1] = {};  // 0 human, 1 Easy, 2 Normal, 3 Hard, 4 Expert
};

// The last move made: the cup code it carried, the seat that made it and the way it went
// (from, every landing of a chain, to). A move taken back by a challenge keeps its target
// and cup but its source becomes (0, 0), a corner.
struct LastMove {
  Cell from;
  Cell to;
  int cup = 0;
  int mover = 0;
  std::vector<Cell> path;
};

// The move a computer seat chose to make, and the way its search found it.
struct PlannedMove {
  Cell from;
  Cell to;
  std::vector<Cell> path;
};

// A person's selected cup: where it stands, the cells it can reach in the order their
// markers are made, and the way to each.
struct Selection {
  Cell cup;
  std::vector<Cell> targets;
  std::vector<std::vector<Cell>> paths;
};

// Why a match ended with no winner.
enum class NoWinnerReason : std::uint8_t {
  None,
  RoundWithoutMove,  // a whole round passed in which no cup could move
  RepeatedPosition,  // the same position came back again and again
};

// What each player did in a match, for the summary at its end: the moves made (a move
// taken back by a challenge counts, it was made), the challenges made (those that reached a
// verdict) and won, and the turns sat out.
struct PlayerTally {
  int moves = 0;
  int challengesMade = 0;
  int challengesWon = 0;
  int turnsSatOut = 0;
};
struct MatchTally {
  PlayerTally player[kSeats + 1];  // [player]: slot 0 unused
  // How long the match has been played, on the match's clock (a pause does not count), and
  // the time of that clock the turn machine last saw: the length grows by every step's time
  // since. A match read back counts on from where it went on.
  std::int64_t lengthMicros = 0;
  std::optional<std::int64_t> clockSeen;
};

// Where a turn stands. Each phase but the waiting ones has a step due at Match::due.
enum class Phase : std::uint8_t {
  TurnPass,          // a move, a pass or the match start has been made: the countdown (or, when it is
                     // skipped, the turn advance) begins now
  Countdown,         // "Challenge?\n4" to "1"; `step` says which step is next
  TurnStart,         // the new seat's turn text is shown; it gets the board at `due`
  SittingOut,        // the seat's lost-turn text is shown; the turn is served at `due`
  ComputerThinking,  // a computer seat has the turn and moves at `due`
  PersonToMove,      // a person has the board (no step due)
  Choosing,          // the challenge panel is open and a person picks who challenges (no step due)
  Verdict,           // the challenge is being resolved; `step` says which step is next
  Over,              // won or no winner; step 0 shows the end buttons at `due`, step 1 is the rest
  Stalled,           // the seat to move is not in the match: nothing goes on (only a hand-made
                     // position reaches it)
};

// The challenge panel as the match has it: who moved, what each option stands for, who may
// pick it, the pick, and what the owner's swatch shows while the verdict is given.
struct ChallengeState {
  bool shown = false;  // the panel is open
  int mover = 0;
  bool byComputer = false;
  int optionSeat[3] = {};  // the seat each option stands for; 0 for an option not offered
  bool openToPerson[3] = {};
  int picked = 0;             // the option shown as picked, 1 to 3; 0 for none
  bool choicesShown = false;  // the options, confirm and cancel
  // The owner's frame and swatch: nothing, a player's colour (the flicker), or a seat's.
  enum class Owner : std::uint8_t { Hidden, Player, Seat } owner = Owner::Hidden;
  int ownerWho = 0;
  bool ownerTextShown = false;  // "The cup belongs to"
  bool loserTextShown = false;  // the verdict
  bool calledOff = false;       // "Challenge called off"
  LastMove ruled;               // the move as it stood when the challenge was made
};

// A position (the board and the seat to move, as rules::positionKey sums them up) and how
// many times it has come up at a turn's start.
struct SeenPosition {
  std::uint64_t key = 0;
  int times = 0;
  friend bool operator==(const SeenPosition&, const SeenPosition&) = default;
};

struct Match {
  Grid board = {};  // the truth about every cell (cell codes)
  // [seat]: what that seat knows. [0] is a spare layer: no rule reads it, the saved match
  // keeps it and scenarios may set it.
  Grid knowledge[kSeats + 1] = {};
  int seatToMove = 0;                  // 1 to 4
  int turnsToSitOut[kSeats + 1] = {};  // [seat]: turns it still loses
  LastMove lastMove;

  // The turn: its phase, when its next step is due (microseconds on the match's clock) and
  // which step that is.
  Phase phase = Phase::Stalled;
  std::int64_t due = 0;
  int step = 0;
  // Counts every change of timeline (a challenge ends a countdown, a move starts one), so a
  // step can tell whether what it called replaced it.
  std::uint64_t timeline = 0;

  std::string status;             // the status line
  bool challengeOffered = false;  // "Button challenge" is shown
  bool endShown = false;          // the end of the match has been shown (the pause button goes)
  bool endButtonsShown = false;   // "Play again" and the menu button

  bool won = false;  // the last move won the match
  // Whether the last move may still be challenged: an ordinary move is open until a verdict
  // rules on it; a goal move and a move that ended a reveal never are.
  bool moveOpen = false;
  // Whether the turn advance that follows the last move has run.
  bool advanced = false;
  bool skipCountdown = false;  // the coming turn pass skips the countdown

  // The computer seats' look at the last move.
  bool computerChallenges = false;         // a computer seat challenges it
  int challengerSeat = 0;                  // that seat, 0 while none
  bool challengeChecked = false;           // the look has happened for this move
  std::optional<PlannedMove> plannedMove;  // the computer's last choice; none if it found none
  // Moves the computer seats make in this order instead of choosing their own, each when its
  // turn comes (a guided match scripts its computer so); never saved.
  std::vector<PlannedMove> scriptedMoves;

  // Turns in a row that passed without a cup moving, lost turns among them; a whole round
  // of them ends the match with no winner.
  int turnsWithoutMove = 0;
  bool noWinner = false;  // the match ended so
  NoWinnerReason noWinnerReason = NoWinnerReason::None;
  // Every position a turn has started from since the last cup was locked (no earlier one can
  // come back: a locked cup never leaves); one that comes up too often ends the match.
  std::vector<SeenPosition> seenPositions;

  MatchTally tally;

  // [seat]: what an Expert computer seat has made of the public play (kept only for seats
  // at that level; [0] unused).
  CupBeliefs beliefs[kSeats + 1] = {};

  std::optional<Selection> selection;
  ChallengeState challenge;

  // Read back from the store: the game scene sets the board out as it stands and goes on
  // from where the match was saved instead of starting a new match.
  bool restored = false;
};

}  // namespace wc
