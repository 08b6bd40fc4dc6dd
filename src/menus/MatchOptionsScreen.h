#pragma once
#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

// "Setting 1": how many cups each seat has and the layout of the match.
class MatchOptionsScreen : public ComponentOf<MatchOptionsScreen> {
 public:
  explicit MatchOptionsScreen(MatchOptions& o) : options_(o) {}

  void start() override;
  void chooseCups(int cups);      // 1 three cups, 2 six
  void chooseLayout(int layout);  // 1 two players, 2 two teams, 3 four players

 private:
  MatchOptions& options_;
};

}  // namespace wc
