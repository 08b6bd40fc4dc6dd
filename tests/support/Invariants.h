#pragma once
// The match invariants, checked between two frames of the game scene: what must hold
// whatever anybody touched, pressed or waited for. Every test that plays a match calls
// `check()` (or steps with `Stepper`, which checks after every frame).
#include <cstdint>
#include <string>
#include <vector>

namespace wc::headless {
class Driver;
}

namespace wc::invariants {

struct Options {
  bool board = true;     // cups per seat, corners, codes, search marks
  bool layers = true;    // corners and codes of layers 0-3; after the turn advance, occupancy as the board
  bool scene = true;     // cup, marker and disc objects on their cells; one wait object; the selection
  bool progress = true;  // the match can go on
  bool saves = true;     // every saved match reads back
};

struct Report {
  std::vector<std::string> faults;
  bool ok() const { return faults.empty(); }
  // One fault per line, then the board, the layers and the flags.
  std::string str() const;
};

// Checks the current state. Outside the game scene only the board checks apply.
Report check(const Options& options = {});

// The board, the four layers, the record and the flags as text.
std::string dumpState();

// The cells seat `seat` could move a cup from right now (a cup it may select with at least
// one target), by the movement rules, on the current board. Used by the progress check and
// by drivers that want to play a legal move.
std::vector<int> movableCells(int seat);  // each x * 8 + y

// Advances a headless driver on virtual time the way a real frame loop does (a frame
// every 1/60 s while something animates, otherwise straight to the next due wait), and
// checks the invariants after every frame. Stops at the first broken invariant.
class Stepper {
 public:
  explicit Stepper(headless::Driver& d, Options o = {}) : driver_(d), options_(o) {}
  // Returns false (and keeps the report) when an invariant broke.
  bool advance(double seconds);
  // One frame at the current instant (after queued input), then its starts, then a check.
  bool frame();
  bool checkNow();
  const Report& report() const { return report_; }
  std::uint64_t frames() const { return frames_; }
  // How many moves were recorded (the last-move record changed) while stepping.
  std::uint64_t moves() const { return moves_; }

 private:
  void noteRecord();
  // Every record the game writes to the store must read back.
  void checkSave();
  headless::Driver& driver_;
  Options options_;
  Report report_;
  std::uint64_t frames_ = 0;
  std::uint64_t moves_ = 0;
  int lastRecord_[7] = {};
  std::string lastSave_;
};

}  // namespace wc::invariants
