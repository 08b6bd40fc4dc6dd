#pragma once
// What is kept from match to match: for each layout and cup count, the matches finished, and
// how each ended (won by people, won by a computer of each level, no winner). Values only:
// counting a finished match, and the text they are kept as between runs (a numbered format
// ended by the same check line as the saved match). Reading refuses anything but a whole,
// unchanged text of this format.
#include <optional>
#include <string>

#include "core/Match.h"

namespace wc::statistics {

inline constexpr int kFormat = 1;
// The computer levels a match can be won by: 1 Easy, 2 Normal, 3 Hard, 4 Expert.
inline constexpr int kLevels = 4;
inline constexpr int kLayouts = 3;
inline constexpr int kCupCounts = 2;

struct Row {
  int finished = 0;
  int people = 0;                 // won by people
  int byLevel[kLevels + 1] = {};  // [level]: won by a computer of that level; slot 0 unused
  int noWinner = 0;
  friend bool operator==(const Row&, const Row&) = default;
};

struct Statistics {
  Row row[kLayouts + 1][kCupCounts + 1];  // [layout][cups], as MatchOptions has them; slot 0 unused
  friend bool operator==(const Statistics&, const Statistics&) = default;
};

// The row of a layout and a cup count; nullptr for values outside the options' ranges.
Row* rowOf(Statistics& s, MatchLayout layout, CupCount cups);
const Row* rowOf(const Statistics& s, MatchLayout layout, CupCount cups);

// One more finished match: won (by the seat to move, a person's or a computer's by the mind of
// its player) or with no winner. A match that has not ended, or options out of range, count
// nowhere.
void count(Statistics& s, const MatchOptions& o, const Match& m);

// The fields by the names scenarios use, in the order the text and the screen list them.
inline constexpr int kFieldCount = 3 + kLevels;
inline constexpr const char* kFieldNames[kFieldCount] = {"finished", "people", "easy",    "normal",
                                                         "hard",     "expert", "nowinner"};
// Field i of a row (0 to kFieldCount - 1), or by name; nullptr for any other.
int fieldAt(const Row& r, int i);
const int* field(const Row& r, const std::string& name);

std::string write(const Statistics& s);
// The statistics a text holds, or why it does not ("damaged", "truncated", "written by
// another version").
std::optional<Statistics> read(const std::string& text, std::string& why);

}  // namespace wc::statistics
