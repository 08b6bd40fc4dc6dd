#pragma once
// "Match summary" over the lower part of the board once the match is over and its end buttons
// are shown: who won or why nobody did, and per player the moves made, the challenges won of
// those made and the turns sat out, then the match's length ("Text summary"). The end buttons
// stay where they are, below it. Only shows what the match counted.
#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

class MatchSummary : public ComponentOf<MatchSummary> {
 public:
  explicit MatchSummary(const MatchOptions& o) : options_(o) {}

  GameObject* panel = nullptr;  // "Match summary"
  Text* title = nullptr;        // "Text summary title"
  Text* lines = nullptr;        // "Text summary"

  void start() override;
  void show(const Match& m);

 private:
  const MatchOptions& options_;
  bool shown_ = false;
};

}  // namespace wc
