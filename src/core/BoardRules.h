#pragma once
// The board's geometry, in one place: cells and scene positions, cell codes, corners, and
// each seat's goal line, start line and forward directions.
#include <cstdint>

#include "platform/Vec.h"

namespace wc {

// A cell: column x and row y, 0 to 7, (0, 0) bottom left.
struct Cell {
  int x = 0, y = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A board or a knowledge layer, indexed [x][y].
using Grid = int[8][8];

// Seats are numbered 1 to 4 everywhere; arrays by seat or player have a slot 0 nobody uses.
inline constexpr int kSeats = 4;
inline bool isSeat(int s) { return s >= 1 && s <= kSeats; }

// What a cell of the board holds.
namespace cellcode {
inline constexpr int kEmpty = 0;
// 1 to 4: a hidden cup of that seat.
inline constexpr int kLocked = 7;     // a cup locked in its owner's goal line for good
inline constexpr int kCorner = 9;     // out of play
inline constexpr int kRevealed = 10;  // added to the owner's seat: a cup shown in another's goal line
// A person's reach search marks empty cells on the board while it runs.
inline constexpr int kLandingMark = 5;   // a jump landing not yet searched from
inline constexpr int kSearchedMark = 6;  // a jump landing already searched from
// Whether a code stands for a cup: hidden, locked or revealed.
inline bool holdsCup(int code) { return (code >= 1 && code <= 4) || code == kLocked || (code >= 11 && code <= 14); }
}  // namespace cellcode

namespace rules {

// The scene coordinate of column or row k: (k * 675 - 2700) / 1000 with the product and
// the difference in integers and the division in single precision, so every cup, marker
// and disc of a cell stands at exactly the same float.
inline float cellCoord(int k) {
  return static_cast<float>(static_cast<std::int64_t>(k) * 675 - 2700) / 1000.0f;  // 64 bits: any k fits
}
inline Vec3 cellToPosition(Cell c, float depth) { return Vec3{cellCoord(c.x), cellCoord(c.y), depth}; }

// The column of a scene x coordinate. The +1 (in thousandths) keeps a value a hair below
// a column's centre, such as 0.67499995, in that column.
// A position far off the board (or not a number) counts as just off it, so the whole-number
// conversion below never sees a value an int cannot hold.
inline int indexOfScaled(float scaled) {
  constexpr float kFar = 1e6f;
  if (!(scaled > -kFar)) return -1;
  if (scaled > kFar) return 8;
  return (static_cast<int>(scaled) + 2700) / 675;
}
inline int columnOf(float x) { return indexOfScaled(x * 1000.0f + 1.0f); }
inline int rowOf(float y) { return indexOfScaled(y * 1000.0f); }
inline Cell positionToCell(Vec3 p) { return Cell{columnOf(p.x), rowOf(p.y)}; }

inline bool onBoard(int x, int y) { return x >= 0 && x < 8 && y >= 0 && y < 8; }
inline bool isCorner(int x, int y) { return (x == 0 || x == 7) && (y == 0 || y == 7); }

struct Direction {
  int dx, dy;
};
// The eight directions in the fixed order moves are tried in (and neighbours visited in).
inline constexpr Direction kDirections[8] = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1}, {0, -1}, {0, 1}, {1, 0}, {-1, 0}};

// How a seat sits at the board. Seat 1 plays from the top row down, seat 2 from the right
// column leftwards, seat 3 from the bottom row up, seat 4 from the left column rightwards.
struct SeatGeometry {
  bool alongRows;        // its lines are rows (seats 1 and 3) or columns (seats 2 and 4)
  int goalLine;          // the row or column it brings its cups to
  int startLine;         // the row or column its cups start on
  int threeCupsFrom;     // with three cups, the first of the three cells along its start line
  Direction forward[5];  // the five directions it may move in, in the order of kDirections
};
inline constexpr SeatGeometry kSeatGeometry[kSeats + 1] = {
    {},
    {true, 0, 7, 3, {{1, -1}, {-1, -1}, {0, -1}, {1, 0}, {-1, 0}}},
    {false, 0, 7, 2, {{-1, -1}, {-1, 1}, {0, -1}, {0, 1}, {-1, 0}}},
    {true, 7, 0, 2, {{1, 1}, {-1, 1}, {0, 1}, {1, 0}, {-1, 0}}},
    {false, 7, 0, 3, {{1, -1}, {1, 1}, {0, -1}, {0, 1}, {1, 0}}},
};

// The cell at position `along` of a seat's line `line` (a row or a column).
inline Cell onLine(const SeatGeometry& g, int line, int along) {
  return g.alongRows ? Cell{along, line} : Cell{line, along};
}
// The coordinate of (x, y) across the seat's lines (its axis of advance), and along them.
inline int across(const SeatGeometry& g, int x, int y) { return g.alongRows ? y : x; }
inline int along(const SeatGeometry& g, int x, int y) { return g.alongRows ? x : y; }

// Whether (x, y) lies in seat s's goal line.
inline bool inGoalLine(int seat, int x, int y) {
  return isSeat(seat) && across(kSeatGeometry[seat], x, y) == kSeatGeometry[seat].goalLine;
}

// The number of locked cups in seat s's goal line.
inline int lockedInGoal(const Grid& board, int seat) {
  if (!isSeat(seat)) return 0;
  const SeatGeometry& g = kSeatGeometry[seat];
  int n = 0;
  for (int i = 0; i < 8; ++i) {
    const Cell c = onLine(g, g.goalLine, i);
    if (board[c.x][c.y] == cellcode::kLocked) ++n;
  }
  return n;
}

// Whether seat s may move in direction d: never back or diagonally back.
inline bool directionAllowed(int seat, Direction d) {
  if (!isSeat(seat)) return false;
  for (Direction f : kSeatGeometry[seat].forward)
    if (f.dx == d.dx && f.dy == d.dy) return true;
  return false;
}

}  // namespace rules
}  // namespace wc
