#pragma once
// The board's geometry, in one place: cells and scene positions, corners and goal lines.
#include <cstdint>

#include "platform/Vec.h"

namespace wc {

// A cell: column x and row y, 0 to 7, (0, 0) bottom left.
struct Cell {
  int x = 0, y = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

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

// Whether (x, y) lies in seat s's goal line: seat 1 the bottom row, seat 2 the left
// column, seat 3 the top row, seat 4 the right column.
inline bool inGoalLine(int seat, int x, int y) {
  switch (seat) {
    case 1: return y == 0;
    case 2: return x == 0;
    case 3: return y == 7;
    case 4: return x == 7;
    default: return false;
  }
}

// The teammate of a seat in the two-team layout (seats 1 and 2, seats 3 and 4).
inline int teammate(int seat) {
  switch (seat) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 4;
    case 4: return 3;
    default: return 0;
  }
}

// How many cups a seat has for a `cups` option (1: three, 2: six); 0 for anything else,
// with which no goal line ever counts as full.
inline int cupCount(int cupsOption) { return cupsOption == 1 ? 3 : cupsOption == 2 ? 6 : 0; }

// The number of locked cups (code 7) in seat s's goal line on a board indexed [x][y].
inline int lockedInGoal(const int (&board)[8][8], int seat) {
  int n = 0;
  for (int i = 0; i < 8; ++i) {
    int x = 0, y = 0;
    switch (seat) {
      case 1: x = i; y = 0; break;
      case 2: x = 0; y = i; break;
      case 3: x = i; y = 7; break;
      case 4: x = 7; y = i; break;
      default: return 0;
    }
    if (board[x][y] == 7) ++n;
  }
  return n;
}

// The win test after seat s locked a cup: its goal line full, and in the two-team layout
// its teammate's goal line full as well.
inline bool hasWon(const int (&board)[8][8], int seat, int cupsOption, int layout) {
  int c = cupCount(cupsOption);
  if (c == 0 || lockedInGoal(board, seat) != c) return false;
  if (layout == 2) return lockedInGoal(board, teammate(seat)) == c;
  return true;
}

// The eight directions in the fixed order moves are tried in. A seat may use five of
// them: never the three that point back towards its own starting line.
struct Direction {
  int dx, dy;
};
inline constexpr Direction kDirections[8] = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1}, {0, -1}, {0, 1}, {1, 0}, {-1, 0}};
inline bool directionAllowed(int seat, Direction d) {
  switch (seat) {
    case 1: return d.dy <= 0 && !(d.dx == 0 && d.dy == 0);
    case 2: return d.dx <= 0 && !(d.dx == 0 && d.dy == 0);
    case 3: return d.dy >= 0 && !(d.dx == 0 && d.dy == 0);
    case 4: return d.dx >= 0 && !(d.dx == 0 && d.dy == 0);
    default: return false;
  }
}

}  // namespace rules
}  // namespace wc
