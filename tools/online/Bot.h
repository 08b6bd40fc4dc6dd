#pragma once
// A scripted player of the protocol, for the server's tests and the load test: from each
// public state it decides what its person would do next, legal and random. On its turn it
// selects a cup it may move and touches one of its targets; it challenges an open move
// now and then and confirms with the seat the server picked for it. It knows only what
// the state says.
#include <cstdint>
#include <optional>
#include <random>
#include <set>

#include "online/Protocol.h"

namespace wc::online {

class Bot {
 public:
  explicit Bot(std::uint64_t seed, int challengePercent = 25) : rng_(seed), challengePercent_(challengePercent) {}
  // What to send after `s`, if anything.
  std::optional<ClientMessage> next(const PublicState& s);

 private:
  bool mine(const PublicState& s, int seat) const;
  std::mt19937_64 rng_;
  int challengePercent_;
  // The last move it thought about challenging, and the cups it found stuck this turn.
  std::optional<PublicMove> considered_;
  std::set<std::pair<int, int>> stuck_;
  int stuckTurn_ = -1;
  std::uint64_t turns_ = 0;
};

}  // namespace wc::online
