#pragma once
// The turn machine: a match runs on these functions alone, with no engine and no scene.
// One kind applies what a person does (touch a cell, challenge, pick, confirm, cancel);
// the other runs every timed step that is due at a given time (the countdown's texts every
// 0.8 s, the computers' look at 2.0 s, the turn advance at 3.2 s, the lost turn's 3.0 s, a
// computer's move 0.8 s into its turn, the verdict's waits). Both change the Match and say
// what happened as values, for a scene to show or a server to send. Times are microseconds
// on whatever clock the caller keeps (the scene's stands still during a pause); the chance
// of the computer players comes from `draws`, in the order the rules draw.
//
// What the match looks like at any moment (the status line, the challenge button, the panel,
// the selection, the end) is in the Match itself; the events are what only happens once: a
// sound, a hint, a cup travelling, the trace going, the store to write.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Draws.h"
#include "core/Match.h"
#include "core/Phases.h"

namespace wc::turn {

struct Event {
  enum class Kind : std::uint8_t {
    Sound,         // `text`: select, tick, challenge, reveal, lost, win
    Vibrate,       // a short pulse with the challenge and the reveals
    Hint,          // `text` for the hint line
    Moved,         // a cup went from `from` to `to` along the last move's path; `goal`: it ended in
                   // the mover's goal line, and a disc in the colour of `cup` now stands on it;
                   // `discsGone`: the discs at `from` went with it
    TakenBack,     // the cup at `to` went back to `from`: a challenge took the last move back
    TraceShown,    // the last move's trace, drawn again for a match read back from the store
    TraceCleared,  // the end of the match: no more trace
    Save,          // the match should be written to the store as it stands after these events
    Forget,        // the saved match should go
    Ended,         // the match has just ended, won or with no winner: one more for the statistics
  } kind;
  std::string text{};
  Cell from{}, to{};
  std::vector<Cell> path{};  // Moved: from, every landing, to
  int cup = 0;
  int mover = 0;
  bool goal = false;
  bool discsGone = false;
};
using Events = std::vector<Event>;

// What a person does. A touch names the cell of the cup or marker that was touched; a
// touch on the board between them is `TouchBoard`.
struct Intent {
  enum class Kind : std::uint8_t { TouchCell, TouchBoard, Challenge, Pick, Confirm, Cancel } kind;
  Cell cell{};
  int option = 0;  // Pick: 1 to 3
};

// A new match on the board as set out: seat 2 is "to move", so the first turn pass gives
// seat 3 the board at once.
Events begin(Match& m, const MatchOptions& o, std::int64_t now, Draws& draws);
// A match read back from the store goes on where it was saved: at the start of the seat to
// move's turn, or, when it was saved after a move, with that move's countdown from the start.
Events resume(Match& m, const MatchOptions& o, std::int64_t now, Draws& draws);
// What a person did, at `now`, and every step it made due at once.
Events apply(Match& m, const MatchOptions& o, const Intent& intent, std::int64_t now, Draws& draws);
// Every step due at or before `now`, each at the time it was due.
Events advance(Match& m, const MatchOptions& o, std::int64_t now, Draws& draws);

// The computer seats' look at the last move, as the countdown has it at 2.0 s: each computer
// seat in turn decides, the first that challenges is named in `challengerSeat`, and a doubt
// is written into the doubting seat's own layer. It opens no panel: the countdown does that.
void computersLook(Match& m, const MatchOptions& o, Draws& draws);

// Whether a person may pick an option of the panel that "Button challenge" would open on the
// last move: some option stands for a seat a person plays (never the mover's partner). While
// none does, a press says why and opens nothing, and the button is drawn dimmed.
bool personMayChallenge(const Match& m, const MatchOptions& o);

// When the next step is due; none while the match waits for a person (or has ended).
std::optional<std::int64_t> nextDue(const Match& m);
// The steps a timed phase may still take at one instant before it must wait: bounds
// `advance`, which in play never comes near it.
inline constexpr int kMaxStepsAtOnce = 4096;

}  // namespace wc::turn
