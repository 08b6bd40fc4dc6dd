#pragma once
#include <optional>

#include "core/MatchRecord.h"
#include "platform/Engine.h"

namespace wc {

// "Continue match" on the menu: shown above Play, in the tagline's place, while the store
// holds a match that can go on; it opens the match where it stood.
class ContinueOffer : public ComponentOf<ContinueOffer> {
 public:
  ContinueOffer(Match& m, MatchOptions& o) : match_(m), options_(o) {}

  GameObject* button = nullptr;   // "Button continue"
  GameObject* tagline = nullptr;  // "Text tagline"

  void start() override;
  void resume();

 private:
  Match& match_;
  MatchOptions& options_;
  std::optional<matchrecord::Saved> saved_;  // read when the menu opened
};

}  // namespace wc
