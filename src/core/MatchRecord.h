#pragma once
// An interrupted match as text, to keep between runs: the options, the board, every
// knowledge layer, the seat to move, the turns to sit out, the last move, the flags, the
// turns passed without a move, the computer's planned move, the way the last move went, the
// positions turns started from since the last lock, each Expert seat's reading of the play,
// what each player has done (moves, challenges made and won, turns sat out) and the match's
// length,
// one field a line, in a numbered format ended by a check line. The flags say where the turn
// stands: at the start of the seat to move's turn once the turn has advanced, else just
// after the last move (its countdown to come, or the turn passing at once when it is skipped).
// Reading accepts only a whole, unchanged record of this format that describes a match that
// can arise in play and go on; anything else is refused with the reason, and nothing is half
// read. A record without the last move's way (as earlier versions wrote) reads as the straight
// way; one without the positions or the readings, with none seen and the Expert reading
// afresh; one without the players' tally and the length, as a match with nothing counted yet.
#include <optional>
#include <string>

#include "core/Match.h"

namespace wc::matchrecord {

inline constexpr int kFormat = 1;

struct Saved {
  MatchOptions options;
  Match match;
};

// The record of a match, check line included.
std::string write(const MatchOptions& o, const Match& m);

// A record read back, or why it was refused ("damaged", "truncated", "written by another
// version", "inconsistent: ..."): `why` is set only on refusal.
std::optional<Saved> read(const std::string& text, std::string& why);

// The text with its check line put right (or added): how a record ends, and how a test
// makes a record whose check passes but whose content does not.
std::string seal(const std::string& text);

}  // namespace wc::matchrecord
