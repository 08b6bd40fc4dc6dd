#pragma once
// The players screen's small board: each seat in play as a bar on its side of the board,
// in the colour chosen for its player with the player's shape, following the colour arrows
// as they are pressed.
#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

class BoardMap : public ComponentOf<BoardMap> {
 public:
  explicit BoardMap(const MatchOptions& o) : options_(o) {}

  GameObject* side[kSeats + 1] = {};   // [seat]: "Map side 1" ... "Map side 4"
  GameObject* shape[kSeats + 1] = {};  // [seat]: the shape on its bar

  void update() override;

 private:
  const MatchOptions& options_;
};

}  // namespace wc
