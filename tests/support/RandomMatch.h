#pragma once
// Whole matches driven by random input on the headless backend: touches on cells, cups
// and markers, presses of whatever buttons are shown, hovers and waits, with computer
// seats mixed in, over every layout, cup count and level. An input is a byte string (a
// header, then three bytes per action), so a seed, a libFuzzer input and a shrunk case
// are all the same thing and replay exactly.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wc::fuzz {

struct Config {
  int layout = 1;              // matchOptions().layout
  int cups = 1;                // matchOptions().cups
  int minds[4] = {};           // Player_1_mind .. Player_4_mind (0 human, 1-4 levels)
  int colors[4] = {};          // colour indices 0-12 of the colours screen
  std::uint32_t drawSeed = 0;  // the game's own draws: a seeded generator
};

enum class Op : std::uint8_t {
  TouchCell,    // a touch on the centre of cell a % 64, nudged by b
  TouchCup,     // a touch on the a-th cup object
  TouchMarker,  // a touch on the a-th target marker (or the selection marker)
  PlayMove,     // a person's whole move: a cup it may move (a), then a marker (b)
  Press,        // a press of the a-th button that is shown
  Hover,        // the pointer over cell a % 64, or out of the window
  Wait,         // virtual time: scale a % 4, amount b
  CanvasTap,    // a tap anywhere on the canvas (a, b scaled to 1080 x 1920)
  WaitForTurn,  // wait (at most a minute) until a person may act or the match is won
  Count
};

struct Action {
  Op op = Op::Wait;
  std::uint8_t a = 0, b = 0;
};

struct Input {
  Config config;
  std::vector<Action> actions;
};

constexpr std::size_t kHeaderBytes = 14;

Input decode(const std::uint8_t* data, std::size_t size);
std::vector<std::uint8_t> encode(const Input& in);
// A random input with a mix of actions that lets most matches reach a winner.
Input generate(std::uint64_t seed, std::size_t maxActions = 600);

std::string describe(const Action& a);
std::string describe(const Input& in);  // config and one action per line
std::string toHex(const std::vector<std::uint8_t>& bytes);
// The bytes of a hex text; nullopt for an odd length or anything but hex digits.
std::optional<std::vector<std::uint8_t>> fromHex(const std::string& hex);

struct Outcome {
  bool failed = false;
  std::string fault;         // the broken invariants and the state
  std::size_t failedAt = 0;  // index of the action during which it broke
  int matches = 0;           // match starts (first, play again, back from the menu)
  int won = 0;               // matches that reached a winner
  std::uint64_t moves = 0;
  std::uint64_t frames = 0;
  double virtualSeconds = 0;
};

struct RunOptions {
  double drainSeconds = 20;             // time left to run after the last action
  std::uint64_t frameBudget = 2000000;  // more frames than this is a hang
};

// Plays one input from program start and checks the invariants after every frame.
Outcome run(const Input& in, const RunOptions& options = {});

// The first fault's kind (its text without numbers), to keep a shrink on the same fault.
std::string faultKind(const std::string& fault);

// Deletes actions while `stillFails` holds for the smaller input; returns the smallest found.
template <class Pred>
Input shrink(Input in, Pred stillFails) {
  for (std::size_t chunk = in.actions.size() / 2; chunk >= 1; chunk /= 2) {
    bool progress = true;
    while (progress) {
      progress = false;
      for (std::size_t at = 0; at + chunk <= in.actions.size();) {
        Input smaller = in;
        smaller.actions.erase(smaller.actions.begin() + at, smaller.actions.begin() + at + chunk);
        if (stillFails(smaller)) {
          in = std::move(smaller);
          progress = true;
        } else {
          at += chunk;
        }
      }
    }
    if (chunk == 1) break;
  }
  return in;
}

}  // namespace wc::fuzz
