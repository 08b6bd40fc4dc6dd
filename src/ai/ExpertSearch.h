#pragma once
// The Expert's look ahead: the position as it pictures it (every cup where everybody sees it,
// each with its likeliest owner and how that owner holds it), the moves a seat has, what a move
// does, how far each seat is from finishing, and the moves it expects of the other seats.
#include <cstdint>

#include "ai/ComputerPlayer.h"
#include "ai/OwnerBeliefs.h"

namespace wc::ai::expert {

inline constexpr int kMaxCups = 4 * 6;
inline constexpr std::int8_t kFree = -1;     // an empty cell
inline constexpr std::int8_t kBlocked = -2;  // a corner or a locked cup
inline constexpr double kWon = 1000.0;       // the value of a position its seat has won

struct Cup {
  std::int8_t x = 0, y = 0;
  std::int8_t owner = 0;  // the likeliest owner
  bool revealed = false;  // shown in another seat's goal line: its owner must move it next
  bool locked = false;
  float ownerChance[kSeats + 1] = {};
  float hold[4] = {1, 0, 0, 0};  // how its owner holds it (see Hold)
};

struct Position {
  std::int8_t at[8][8];  // the cup on each cell, kFree or kBlocked
  Cup cup[kMaxCups];
  int cups = 0;
  int sitOut[kSeats + 1] = {};
  bool won[kSeats + 1] = {};
};

struct Move {
  std::int8_t cup = -1;
  Cell to;
  bool valid() const { return cup >= 0; }
};

// What the search knows of the match around the position.
struct Table {
  const MatchOptions* options = nullptr;
  int self = 0;
  int levels[kSeats + 1] = {};
};

// The position as `view`'s seat pictures it; `pendingFrom` names the cell a cup just left whose
// owner the seat's layer still keeps there (the countdown before the knowledge transfer).
Position picture(const SeatView& view, const Cell* pendingFrom = nullptr, const Cell* pendingTo = nullptr);

// The cells the cup on (x, y) can reach when `seat` moves it, at most 64, in `out`.
int reach(const Position& p, int seat, int x, int y, Cell* out);
// The moves `seat` may make: only its revealed cups when it has one; `ownOnly`: only the cups
// it owns (by the picture), else every cup that is not locked or revealed.
int moves(const Position& p, int seat, bool ownOnly, Move* out, int most);
// Carries a move out on the picture: a cup reaching the mover's goal line is locked if the
// mover owns it and revealed otherwise.
void apply(Position& p, int seat, Move m);
// Marks the win of `seat` (and its partner) when its last lock filled its goal line.
void markWins(Position& p, const Table& t, int seat);

// How far seat k is from finishing, in moves: its cups' ways to free cells of its goal line
// (fitted one to one), its lost turns and the cups its owner has given up.
double distance(const Position& p, const Table& t, int k);
// The position from the seat's side: how much sooner it (and its partner) finishes than the
// quickest of the others; kWon when it has won, -kWon when another has.
double evaluate(const Position& p, const Table& t);
// The move seat k is expected to make: a computer of the rules' levels by its ranking over the
// cups it owns; anybody else by the most progress of its own.
Move expectedMove(const Position& p, const Table& t, int k);
// Plays the expected moves of the seats from `first` on until it is `t.self`'s turn again,
// then values the position by the best the self's next move can make of it; with `depth` 2,
// its best few next moves are followed through another round instead. `faced`, when given,
// receives the public key of the position the self faces after the first round. A win the
// self can make is worth more than kWon, the more the sooner it comes.
double afterReplies(Position p, const Table& t, int first, std::uint32_t* faced = nullptr, int depth = 1);

// The chance that a move of another's cup c is challenged, and the cup as its owner holds it
// if nobody challenges (a computer that let it pass doubts it more).
double challengeChance(const Position& p, const Table& t, int c);
void letPass(Position& p, const Table& t, int c);

// The public position in one number: the board as everybody sees it and the seat to move.
std::uint32_t publicKey(const Position& p, int seatToMove);

// The seat after `seat` in turn order.
int nextSeat(const Table& t, int seat);

}  // namespace wc::ai::expert
