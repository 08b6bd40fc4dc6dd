#pragma once
#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

// "Setting 1": how many cups each seat has and the layout of the match.
class MatchOptionsScreen : public ComponentOf<MatchOptionsScreen> {
 public:
  explicit MatchOptionsScreen(MatchOptions& o) : options_(o) {}

  void start() override;
  void chooseCups(CupCount cups);
  void chooseLayout(MatchLayout layout);

 private:
  MatchOptions& options_;
};

}  // namespace wc
