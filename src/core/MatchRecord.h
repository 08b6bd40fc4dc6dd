#pragma once
// An interrupted match as text, to keep between runs: the options, the board, every
// knowledge layer, the seat to move, the turns to sit out, the last move, the flags, the
// turns passed without a move and the computer's planned move, one field a line, in a numbered format ended by a check
// line. Reading accepts only a whole, unchanged record of this format that describes a match that can go on; anything
// else is refused with the reason, and nothing is half read.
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
