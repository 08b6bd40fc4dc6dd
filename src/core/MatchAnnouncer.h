#pragma once
// What a screen reader hears of the match (the page's live region): the status line when it
// changes (of the countdown only its start), each hint, each move with its way, a lock or a
// reveal, the challenge panel opening and the owner it shows. Said from the turn machine's
// events and the match as they leave it, never from what the scene draws.
#include <string>

#include "core/Match.h"
#include "core/TurnMachine.h"

namespace wc {

class MatchAnnouncer {
 public:
  explicit MatchAnnouncer(const MatchOptions& o) : options_(o) {}
  // The texts for one batch of events and the match after them, in the order said, in the
  // language shown.
  std::vector<std::string> texts(const turn::Events& events, const Match& m);

 private:
  const MatchOptions& options_;
  std::string status_;
  bool panel_ = false;
  bool owner_ = false;
};

}  // namespace wc
